/*
 * Sets up a one-line input dialog that OK or Enter accepts. Each showing centres it and focuses
 * the field but keeps the old text, so a caller that shows it again must reset RzEdit1 itself.
 */
#include "core/ui/p_myinput.h"

#include "core/ui/p_msgdlg.h"
#include "ui_p_myinput.h"

Tf_myinput::Tf_myinput(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::Tf_myinput>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->RzEdit1, &QLineEdit::returnPressed, this, &QDialog::accept);
}

Tf_myinput::~Tf_myinput() = default;

QLabel *Tf_myinput::mytxt() const
{
    return ui->mytxt;
}

QLineEdit *Tf_myinput::RzEdit1() const
{
    return ui->RzEdit1;
}

void Tf_myinput::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(this);
    ui->RzEdit1->setFocus();
}
