/*
 * Runs the amount dialog: a valid edit in the number field sends valueChanged to echo, which
 * writes the amount into Label2. OK and Enter accept.
 */
#include "core/ui/p_companye.h"

#include "core/reports/displayformat.h"
#include "core/ui/numericedit.h"
#include "ui_p_companye.h"

#include <QTimer>

Tf_mycompany *f_mycompany = nullptr;

Tf_mycompany::Tf_mycompany(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::Tf_mycompany>())
{
    ui->setupUi(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->RzNumericEdit1, &QLineEdit::returnPressed, this, &QDialog::accept);
    connect(ui->RzNumericEdit1, &NumericEdit::valueChanged, this, &Tf_mycompany::echo);
}

// Defined here, where the Ui class is complete, because unique_ptr needs that to delete it.
Tf_mycompany::~Tf_mycompany() = default;

NumericEdit *Tf_mycompany::RzNumericEdit1() const
{
    return ui->RzNumericEdit1;
}

QLabel *Tf_mycompany::Label2() const
{
    return ui->Label2;
}

pos::Currency Tf_mycompany::amount() const
{
    return ui->RzNumericEdit1->value();
}

void Tf_mycompany::echo(pos::Currency value)
{
    ui->Label2->setText(pos::reports::formatNumber(value, QStringLiteral("#,0;-#,0")));
}

void Tf_mycompany::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // This also resets Label2 through valueChanged. It must come before selectAll, since setting
    // the text drops the selection. Callers read amount before the next showing clears it.
    ui->RzNumericEdit1->setValue(pos::Currency());
    ui->RzNumericEdit1->setFocus();
    ui->RzNumericEdit1->selectAll();
}
