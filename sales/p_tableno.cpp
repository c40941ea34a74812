/*
 * Builds a number in Edit1 from on-screen keys and leaves reading it to the caller. Digit, minus
 * and point keys pass their caption with the present text to keypad::press() and show what it
 * returns; the weight keys replace the whole text. Each show starts again from "0".
 */
#include "sales/p_tableno.h"

#include "core/keypad.h"
#include "core/ui/centeronscreen.h"
#include "ui_p_tableno.h"

#include <QShowEvent>

namespace pos {

Tf_tableno::Tf_tableno(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , ui(std::make_unique<Ui::Tf_tableno>())
{
    ui->setupUi(this);
    for (QPushButton *key : {ui->btn0, ui->btn1, ui->btn2, ui->btn3, ui->btn4, ui->btn5, ui->btn6,
                             ui->btn7, ui->btn8, ui->btn9, ui->btnMinus, ui->btnPoint}) {
        // The caption is read at the click and is itself the key, so changing a button's text
        // changes what it types.
        connect(key, &QPushButton::clicked, this, [this, key] { keyClick(key->text()); });
    }
    // The texts use "." whatever the locale, so the caller's conversion must accept that form.
    const std::pair<QPushButton *, const char *> weights[] = {
        {ui->btn100g, "0.1"}, {ui->btn200g, "0.2"}, {ui->btn300g, "0.3"},
        {ui->btn400g, "0.4"}, {ui->btn500g, "0.5"}};
    for (const auto &[key, text] : weights) {
        const QString value = QString::fromLatin1(text);
        connect(key, &QPushButton::clicked, this, [this, value] { ui->Edit1->setText(value); });
    }
    connect(ui->btnClear, &QPushButton::clicked, ui->Edit1, &QLineEdit::clear);
    connect(ui->btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the edit is OK, Esc is Cancel (QDialog's own).
    ui->btnOk->setDefault(true);
    ui->btnOk->setAutoDefault(true);
}

Tf_tableno::~Tf_tableno() = default;

QLineEdit *Tf_tableno::Edit1() const
{
    return ui->Edit1;
}

void Tf_tableno::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        centerOnScreen(this);
        // A text set by the caller before showing is lost here.
        ui->Edit1->setText(QStringLiteral("0"));
        ui->Edit1->setFocus();
    }
}

void Tf_tableno::keyClick(const QString &caption)
{
    ui->Edit1->setText(keypad::press(ui->Edit1->text(), caption));
}

} // namespace pos
