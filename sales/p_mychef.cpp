/*
 * Shows names as touch cards and hands the touched one back through the global ChosenChefName. The
 * grid stands on one of two datasets: Query1, opened at each show and closed in done(), or Query2,
 * whose opening and closing is left to the caller. Both deliver the name in a column DESCR, so
 * cardClick() serves either.
 */
#include "sales/p_mychef.h"

#include "core/db/dataset.h"
#include "core/ui/centeronscreen.h"
#include "sales/pickresults.h"
#include "ui_p_mychef.h"

#include <QShowEvent>

namespace pos {

Tf_mychef::Tf_mychef(db::Database local, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , ui(std::make_unique<Ui::Tf_mychef>())
    , m_query1(std::make_unique<db::Dataset>(local))
    , m_query2(std::make_unique<db::Dataset>(local))
{
    ui->setupUi(this);
    m_query1->setSql(QStringList{QStringLiteral("select * from detdescr.db"), QStringLiteral("where mid=21"),
                                 QStringLiteral("order by descr")});
    m_query1->setReadOnly(true);
    // username is renamed to descr because the grid line and cardClick() read DESCR from whichever
    // list is shown.
    m_query2->setSql(QStringList{QStringLiteral("select username as descr from user_.db"), QString(),
                                 QStringLiteral("order by username")});
    m_query2->setReadOnly(true);

    ui->DBCtrlGrid1->setCells(4, 4);
    ui->DBCtrlGrid1->setLines({{QString(), QStringLiteral("DESCR")}});
    ui->DBCtrlGrid1->setDataSet(m_query1.get());
    connect(ui->DBCtrlGrid1, &TCardGrid::cardClicked, this, &Tf_mychef::cardClick);
    connect(ui->btnOk, &QPushButton::clicked, this, &QDialog::accept);
}

Tf_mychef::~Tf_mychef() = default;

void Tf_mychef::useQuery2()
{
    ui->DBCtrlGrid1->setDataSet(m_query2.get());
}

void Tf_mychef::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    centerOnScreen(this);
    m_query1->open();
}

void Tf_mychef::cardClick(int row)
{
    // Asks the grid rather than a member, so the row number is applied to the list the user
    // touched.
    db::Dataset *list = ui->DBCtrlGrid1->dataSet();
    if (!list || !list->isOpen() || row < 0 || row >= list->recordCount())
        return;
    ChosenChefName = list->valueAt(row, list->fieldIndex(QStringLiteral("DESCR"))).toString();
    accept();
}

// accept(), reject() and closing the window end here, so Query1 is closed on each way out.
void Tf_mychef::done(int result)
{
    m_query1->close(); // Query2 is the caller's to close
    QDialog::done(result);
}

} // namespace pos
