#pragma once

#include <QDialog>

#include <memory>

class QLineEdit;
namespace Ui { class Tf_tableno; }

namespace pos {

// The numeric keypad for quantities and amounts. The caller reads Edit1's
// text after OK and converts it itself.
class Tf_tableno : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_tableno(QWidget *parent = nullptr);
    ~Tf_tableno() override;

    QLineEdit *Edit1() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void keyClick(const QString &caption);
    std::unique_ptr<Ui::Tf_tableno> ui;
};

} // namespace pos
