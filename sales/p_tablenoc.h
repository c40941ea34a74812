#pragma once

#include <QDialog>

#include <memory>

class QLineEdit;
namespace Ui { class Tf_tablenoC; }

namespace pos {

// The keypad for table numbers: digits, "-" and A to F. The caller decides
// what an empty text or "0" means.
class Tf_tablenoC : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_tablenoC(QWidget *parent = nullptr);
    ~Tf_tablenoC() override;

    QLineEdit *Edit1() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void keyClick(const QString &caption);
    std::unique_ptr<Ui::Tf_tablenoC> ui;
};

} // namespace pos
