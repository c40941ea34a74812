/*
 * Edits the note text of the current sale line, from cards or by typing. Showing the dialog opens
 * the card list and the notes dataset and loads the line's text into the memo. Cards and Clear go
 * through writeNotes(), which posts to the notes dataset at once but leaves the change held; OK
 * first posts what was typed and then applies the updates. Any other way out drops the held
 * changes in done(), which also closes both datasets.
 */
#include "sales/p_mynotes.h"

#include "core/db/dataset.h"
#include "core/ui/centeronscreen.h"
#include "core/ui/dialogprompts.h"
#include "ui_p_mynotes.h"

#include <QShowEvent>

namespace pos {

Tf_mynotes::Tf_mynotes(db::Database local, db::Dataset &items, db::Dataset &itemsinfo, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , ui(std::make_unique<Ui::Tf_mynotes>())
    , m_query1(std::make_unique<db::Dataset>(local))
    , m_items(items)
    , m_itemsinfo(itemsinfo)
{
    ui->setupUi(this);
    m_query1->setSql(QStringList{QStringLiteral("select * from detdescr.db"), QStringLiteral("where mid=17"),
                                 QStringLiteral("order by descr")});
    m_query1->setReadOnly(true);
    ui->DBCtrlGrid1->setCells(4, 4);
    ui->DBCtrlGrid1->setLines({{QString(), QStringLiteral("DESCR")}});
    ui->DBCtrlGrid1->setDataSet(m_query1.get());

    connect(ui->DBCtrlGrid1, &TCardGrid::cardClicked, this, &Tf_mynotes::cardClick);
    connect(ui->btnClear, &QPushButton::clicked, this, &Tf_mynotes::btnClearClick);
    connect(ui->btnOk, &QPushButton::clicked, this, &Tf_mynotes::btnOkClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

Tf_mynotes::~Tf_mynotes() = default;

// Uses the prompts set by the caller, else makes message boxes on first need and keeps them for
// later messages.
Prompts &Tf_mynotes::prompts()
{
    if (m_prompts)
        return *m_prompts;
    if (!m_ownPrompts)
        m_ownPrompts = std::make_unique<DialogPrompts>(this);
    return *m_ownPrompts;
}

void Tf_mynotes::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    centerOnScreen(this);
    try {
        m_query1->open();
        m_itemsinfo.open();
        ui->DBMemo1->setPlainText(locateNotes() ? m_itemsinfo.value(QStringLiteral("DESCR")).toString() : QString());
    } catch (const db::DbError &e) {
        prompts().showMessage(e.message(), Prompts::MessageKind::Error);
    }
}

// Besides answering, it moves the notes dataset to the row with the line's ID; callers read or
// edit DESCR there right after a true.
bool Tf_mynotes::locateNotes()
{
    if (!m_items.isOpen() || m_items.isEmpty() || !m_itemsinfo.isOpen())
        return false;
    return m_itemsinfo.locate(QStringLiteral("ID"), m_items.value(QStringLiteral("ID")));
}

// Puts the line's notes row in edit (a new row for a line without notes),
// sets its text and posts it to the held changes.
bool Tf_mynotes::writeNotes(const QString &text)
{
    if (!m_items.isOpen() || m_items.isEmpty())
        return false;
    try {
        if (locateNotes()) {
            m_itemsinfo.edit();
        } else {
            const QVariant id = m_items.value(QStringLiteral("ID"));
            m_itemsinfo.append();
            m_itemsinfo.field(QStringLiteral("ID")).setValue(id);
        }
        m_itemsinfo.field(QStringLiteral("DESCR")).setValue(text);
        m_itemsinfo.post();
    } catch (const db::DbError &e) {
        // Takes the dataset out of the failed edit, so that the next attempt can start afresh.
        if (m_itemsinfo.state() == db::Dataset::State::Edit || m_itemsinfo.state() == db::Dataset::State::Insert)
            m_itemsinfo.cancel();
        prompts().showMessage(e.message(), Prompts::MessageKind::Error);
        return false;
    }
    // The memo follows the posted text, so btnOkClick() sees no difference unless the user types
    // more.
    ui->DBMemo1->setPlainText(text);
    return true;
}

void Tf_mynotes::cardClick(int row)
{
    if (!m_query1->isOpen() || row < 0 || row >= m_query1->recordCount())
        return;
    const QString note = m_query1->valueAt(row, m_query1->fieldIndex(QStringLiteral("DESCR"))).toString();
    const QString text = ui->DBMemo1->toPlainText();
    // "no salt" and the card "hot" give two lines, 7 + 1 + 3 = 11 characters; the line break
    // counts towards the limit.
    const QString joined = text.isEmpty() ? note : text + QLatin1Char('\n') + note;
    // The column holds 200 characters: a note that does not fit is not
    // added, rather than failing when the notes are stored.
    if (joined.size() > MaxNotesLength)
        return;
    writeNotes(joined);
}

void Tf_mynotes::btnClearClick()
{
    // One space is stored, not an empty text; a line without a notes row gets one.
    writeNotes(QStringLiteral(" "));
}

void Tf_mynotes::btnOkClick()
{
    // Text typed into the memo is kept as well.
    const QString typed = ui->DBMemo1->toPlainText();
    const bool hasNotes = locateNotes();
    const QString stored = hasNotes ? m_itemsinfo.value(QStringLiteral("DESCR")).toString() : QString();
    // An empty memo on a line without notes must not create a row; emptying existing notes is a
    // change and is written.
    if (typed != stored && !(typed.isEmpty() && !hasNotes)) {
        // Longer text is cut, so 230 typed characters keep the first 200.
        if (!writeNotes(typed.left(MaxNotesLength)))
            return;
    }
    try {
        m_itemsinfo.applyUpdates();
    } catch (const db::DbError &e) {
        // Nothing was stored; the notes stay held so that Ok can be tried again.
        prompts().showMessage(e.message(), Prompts::MessageKind::Error);
        return;
    }
    accept();
}

void Tf_mynotes::done(int result)
{
    // An accepted dialog has applied its updates already. Otherwise an open edit is cancelled
    // first, then the posted but unapplied changes, and both before the dataset is closed.
    if (result != QDialog::Accepted && m_itemsinfo.isOpen()) {
        if (m_itemsinfo.state() == db::Dataset::State::Edit || m_itemsinfo.state() == db::Dataset::State::Insert)
            m_itemsinfo.cancel();
        m_itemsinfo.cancelUpdates();
    }
    m_query1->close();
    m_itemsinfo.close();
    QDialog::done(result);
}

} // namespace pos
