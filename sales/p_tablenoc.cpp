/*
 * Builds a table number in Edit1 from digit, minus and letter keys, each press passing the
 * button's caption and the present text through keypad::press(). The dialog neither checks nor
 * converts the text; the caller reads it through Edit1().
 */
#include "sales/p_tablenoc.h"

#include "core/keypad.h"
#include "core/ui/centeronscreen.h"
#include "ui_p_tablenoc.h"

#include <QShowEvent>

namespace pos {

Tf_tablenoC::Tf_tablenoC(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , ui(std::make_unique<Ui::Tf_tablenoC>())
{
    ui->setupUi(this);
    for (QPushButton *key : {ui->btn0, ui->btn1, ui->btn2, ui->btn3, ui->btn4, ui->btn5, ui->btn6,
                             ui->btn7, ui->btn8, ui->btn9, ui->btnMinus, ui->btnA, ui->btnB,
                             ui->btnC, ui->btnD, ui->btnE, ui->btnF}) {
        connect(key, &QPushButton::clicked, this, [this, key] { keyClick(key->text()); });
    }
    connect(ui->btnEmpty, &QPushButton::clicked, ui->Edit1, &QLineEdit::clear);
    connect(ui->btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Makes Enter in the edit accept the dialog.
    ui->btnOk->setDefault(true);
}

Tf_tablenoC::~Tf_tablenoC() = default;

QLineEdit *Tf_tablenoC::Edit1() const
{
    return ui->Edit1;
}

void Tf_tablenoC::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The text is not reset, so what the caller put in, or what the last use left, is still there.
    if (!event->spontaneous()) {
        centerOnScreen(this);
        ui->Edit1->setFocus();
    }
}

void Tf_tablenoC::keyClick(const QString &caption)
{
    ui->Edit1->setText(keypad::press(ui->Edit1->text(), caption));
}

} // namespace pos
