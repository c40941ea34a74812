/*
 * Lets the user pick an account from a card grid over one dataset, narrowed by a typed name. Each
 * change of the search text closes the dataset, swaps one line of its SQL and opens it again.
 * Enter in the edit, Enter on the grid and the OK button share one path, tryAccept(), which keeps
 * the dialog open while there is nothing to pick.
 */
#include "sales/p_closetable.h"

#include "core/db/dataset.h"
#include "core/ui/centeronscreen.h"
#include "ui_p_closetable.h"

#include <QCoreApplication>
#include <QShowEvent>

namespace pos {

namespace {
// Line 2 and 3 of the statement hold the name search.
constexpr int SearchLine = 2;
} // namespace

Tf_closetable::Tf_closetable(db::Database local, const QString &attention, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , ui(std::make_unique<Ui::Tf_closetable>())
    , m_query1(std::make_unique<db::Dataset>(local))
    , m_attention(attention.isEmpty() ? QStringLiteral("POS") : attention)
{
    ui->setupUi(this);
    m_query1->setSql(QStringList{QStringLiteral("select *  from sub"), QStringLiteral("where attention=:myattention"),
                                 QString(), QString(), QStringLiteral("order by sid desc ")});
    m_query1->setReadOnly(true);
    // Runs at each open, so the caller's open and the reopening in Edit1Change both get the
    // terminal's attention.
    m_query1->beforeOpen = [this](db::Dataset &q) { q.setParam(QStringLiteral("myattention"), m_attention); };

    ui->DBCtrlGrid1->setCells(3, 5);
    ui->DBCtrlGrid1->setLines({{QCoreApplication::translate("Tf_closetable", "Acc #"), QStringLiteral("SID")},
                               {QCoreApplication::translate("Tf_closetable", "Account Name"), QStringLiteral("SNAME")}});
    ui->DBCtrlGrid1->setDataSet(m_query1.get());

    connect(ui->Edit1, &QLineEdit::textChanged, this, &Tf_closetable::Edit1Change);
    connect(ui->Edit1, &QLineEdit::returnPressed, this, &Tf_closetable::tryAccept);
    connect(ui->DBCtrlGrid1, &TCardGrid::enterPressed, this, &Tf_closetable::tryAccept);
    connect(ui->btnOk, &QPushButton::clicked, this, &Tf_closetable::tryAccept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

Tf_closetable::~Tf_closetable() = default;

void Tf_closetable::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored; the
    // dialog then stays where the user left it.
    if (!event->spontaneous())
        centerOnScreen(this);
}

void Tf_closetable::Edit1Change(const QString &text)
{
    m_query1->close();
    if (text.isEmpty()) {
        m_query1->setSqlLine(SearchLine, QString());
    } else {
        // The typed text is a parameter; instr() keeps '%' and '_' literal.
        m_query1->setSqlLine(SearchLine, QStringLiteral("and instr(lower(sname), lower(:mysname)) > 0"));
        m_query1->setParam(QStringLiteral("mysname"), text);
    }
    m_query1->open();
}

void Tf_closetable::tryAccept()
{
    if (m_query1->isOpen() && m_query1->recordCount() > 0)
        accept();
}

} // namespace pos
