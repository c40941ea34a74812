#pragma once

#include <QDialog>
#include <QPointer>

#include <memory>

namespace Ui { class Tf_selbar; }

namespace pos {
namespace db { class Dataset; }

// The pack chooser: the item's five codes, packs and prices side by side;
// the buttons "1" to "5" set SelectedPackIndex and close with OK. Closing
// it any other way leaves SelectedPackIndex as it was.
class Tf_selbar : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_selbar(QWidget *parent = nullptr);
    ~Tf_selbar() override;

    // The item's stock row (the current row of the dataset).
    void setDataSet(db::Dataset *stock);
    db::Dataset *dataSet() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fill();
    void choose(int index);

    std::unique_ptr<Ui::Tf_selbar> ui;
    QPointer<db::Dataset> m_stock;
};

} // namespace pos
