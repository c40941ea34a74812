#pragma once

#include <QDialog>

#include <memory>

class QLineEdit;
namespace Ui { class Tf_passdlg; }

// The keypad password dialog: borderless, full screen, finger-sized keys.
// The edit takes typing from a keyboard too; the keys never take the focus
// from it, so a keyboard and the keypad can be mixed.
class Tf_passdlg : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_passdlg(QWidget *parent = nullptr);
    ~Tf_passdlg() override;

    QLineEdit *Password() const;
    QString password() const;

    // Shows the dialog full screen and modal; Accepted for OK.
    int exec() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void keyPressed(const QString &caption);

    std::unique_ptr<Ui::Tf_passdlg> ui;
};
