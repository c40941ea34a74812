/*
 * Moves posted invoices and their lines from one database to another, with a transaction open on
 * each side. run() reads two settings and passes them to its overload, which skips the transfer or
 * connects the server and then calls move(). There the invoices already present are sorted out,
 * the rest is appended with the SELECTs built by the helpers, and the source rows are deleted and
 * counted before the first commit. A std::exception on the way ends up as an outcome and a text in
 * TransferResult, which the menu entry turns into a message.
 */
#include "core/transfer.h"

#include "core/db/batchmove.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace pos {

using db::Database;
using db::DbError;
using db::Params;

QString terminalConfig(Database pos, const QString &column)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // A column name cannot be a bound parameter and is pasted into the SQL, so only a plain
    // identifier may pass.
    if (!name.match(column).hasMatch())
        throw DbError(QStringLiteral("\"%1\" is not a settings column.").arg(column));
    const QVariant v = pos.scalar(QStringLiteral("SELECT FIRST 1 %1 FROM CONFIGS ORDER BY ID").arg(column));
    return v.isNull() ? QString() : v.toString();
}

namespace {

// INVOICE columns filled from invoice2 (the same name), and OTHER from
// DISCOUNT: the back office keeps the posted discount there.
const QStringList &invoiceColumns()
{
    // This list feeds both the copy and the comparison with the back office in move(), so a column
    // added here takes part in both and must exist in both tables.
    static const QStringList cols = {
        QStringLiteral("ID"),       QStringLiteral("FDATE"),    QStringLiteral("FIDATE"), QStringLiteral("CURRID"),
        QStringLiteral("CURRVAL"),  QStringLiteral("JOB"),      QStringLiteral("SID"),    QStringLiteral("SITE"),
        QStringLiteral("SSID"),     QStringLiteral("VATSID"),   QStringLiteral("SUBTOTAL"), QStringLiteral("VAT"),
        QStringLiteral("NET"),      QStringLiteral("NETLC"),    QStringLiteral("USER_"),  QStringLiteral("YESNO"),
        QStringLiteral("FTYPE"),    QStringLiteral("STOTAL"),   QStringLiteral("CURRVALLC"),
    };
    return cols;
}

QString invoiceSelect()
{
    // The alias gives the column its name in INVOICE, under which move() looks up the value to
    // compare.
    return QStringLiteral("SELECT %1, DISCOUNT AS OTHER FROM INVOICE2").arg(invoiceColumns().join(QStringLiteral(", ")));
}

// Summed lines: one row per item, price, discount, VAT, site and invoice.
// No ORDER BY: the order of the groups does not matter, and ordering by a
// column outside the grouping is refused by the server.
QString summedSelect()
{
    // Columns outside the grouping need an aggregate, hence MAX for the dates, the job and the
    // like. Two lines alike in every grouped column with QTY 2 and 3 become one row with QTY 5.
    return QStringLiteral(
        "SELECT MID, ITEM, SITE, STTYPE, PACK, PRICE, DISCOUNT, VAT, BARCODE,"
        " SUM(QTY) AS QTY, SUM(FRAC) AS FRAC, SUM(VATAMOUNT) AS VATAMOUNT, SUM(TOTAL) AS TOTAL,"
        " SUM(ALLQTY) AS ALLQTY, MAX(YESNO) AS YESNO, MAX(FDATE) AS FDATE, MAX(JOB) AS JOB,"
        " MAX(SID) AS SID, MAX(CONTACT) AS CONTACT"
        " FROM ITEMS2");
}
QString summedGroup()
{
    // TSITE is grouped but not selected: lines that differ only there stay separate rows.
    return QStringLiteral(" GROUP BY MID, ITEM, SITE, STTYPE, PACK, PRICE, DISCOUNT, VAT, BARCODE, TSITE");
}

QString linesSelect()
{
    return QStringLiteral(
        "SELECT MID, ITEM, SITE, STTYPE, QTY, FRAC, PACK, PRICE, DISCOUNT, VAT, VATAMOUNT, BARCODE,"
        " YESNO, TOTAL, FDATE, FIDATE, ALLQTY, JOB, SID, CONTACT, AUTOCURRFAC FROM ITEMS2");
}

// ":h0, :h1, ..." bound to the held ids.
QString heldMarks(const QStringList &held, Params &params)
{
    // Held ids 12 and 15 give ":h0, :h1", with h0 = 12 and h1 = 15 added to params.
    QStringList marks;
    for (int i = 0; i < held.size(); ++i) {
        const QString p = QStringLiteral("h%1").arg(i);
        marks << QLatin1Char(':') + p;
        params.insert(p, held[i]);
    }
    return marks.join(QStringLiteral(", "));
}

// " WHERE <column> NOT IN (:h0, ...)" over the held ids; lines without an
// invoice id always go (NOT IN alone would drop them).
QString notHeld(const QString &column, const QStringList &held, bool keepNull, Params &params)
{
    // With nothing held there is no condition at all, because an empty "NOT IN ()" is not valid
    // SQL.
    if (held.isEmpty())
        return {};
    const QString in = QStringLiteral("%1 NOT IN (%2)").arg(column, heldMarks(held, params));
    return keepNull ? QStringLiteral(" WHERE (%1 IS NULL OR %2)").arg(column, in) : QStringLiteral(" WHERE ") + in;
}

// " WHERE MID IN (:h0, ...)": the lines of the held invoices.
QString amongHeld(const QStringList &held, Params &params)
{
    // Needs at least one held id for the same reason; move() checks that before calling.
    return QStringLiteral(" WHERE MID IN (%1)").arg(heldMarks(held, params));
}

// Returns the number of rows moved, which move() later weighs against the number of rows deleted.
int append(Database &source, Database &target, const QString &sql, const Params &params, const QString &table)
{
    db::BatchMove move(source, target);
    move.setSourceSql(sql, params);
    move.setTargetTable(table);
    move.setMode(db::BatchMove::Mode::Append);
    return move.execute();
}

} // namespace

TransferToBackOffice::TransferToBackOffice(Database pos, Database server)
    : m_pos(std::move(pos)), m_server(std::move(server))
{
    // A caller may put its own function here before run(); a std::exception from it is reported as
    // Unreachable.
    connectServer = [this] { m_server.open(); };
}

QString TransferToBackOffice::completeMessage() { return QCoreApplication::translate("TransferToBackOffice", "The Transfer Is Complete"); }
QString TransferToBackOffice::errorMessage() { return QCoreApplication::translate("TransferToBackOffice", "Error to transport to server!!!"); }

TransferResult TransferToBackOffice::run()
{
    QString ext, byItem;
    try {
        // A missing or null setting reads as "", which is not "YES": the transfer then goes ahead,
        // with summed lines.
        ext = terminalConfig(m_pos, QStringLiteral("EXTYESNO"));
        byItem = terminalConfig(m_pos, QStringLiteral("BYITEM"));
    } catch (const std::exception &e) {
        TransferResult r;
        r.outcome = TransferResult::Outcome::Failed;
        r.error = QString::fromUtf8(e.what());
        return r;
    }
    return run(ext, byItem);
}

TransferResult TransferToBackOffice::run(const QString &extYesNo, const QString &byItem)
{
    TransferResult r;
    // The untouched result already says Skipped. The comparison is case-sensitive, so "yes" does
    // not skip.
    if (extYesNo == QLatin1String("YES"))
        return r;
    try {
        if (!m_server.isOpen())
            connectServer();
    } catch (const std::exception &e) {
        r.outcome = TransferResult::Outcome::Unreachable;
        r.error = QString::fromUtf8(e.what());
        return r;
    }
    return move(byItem == QLatin1String("YES"));
}

TransferResult TransferToBackOffice::move(bool byItem)
{
    TransferResult r;
    // Tells the handler below on which side of the back office's commit the run broke off.
    bool serverCommitted = false;
    try {
        m_pos.begin();
        m_server.begin();

        // Invoices of an earlier run that stopped after the back office's
        // commit: the back office holds them with the same values.
        QStringList held;
        // Kept until the deletes, where the number of these invoices must equal the number of rows
        // removed.
        const db::Rows invoices = m_pos.query(invoiceSelect() + QStringLiteral(" ORDER BY ID"));
        const QString probe = QStringLiteral("SELECT %1, OTHER FROM INVOICE WHERE ID = :id")
                                  .arg(invoiceColumns().join(QStringLiteral(", ")));
        for (const db::Row &inv : invoices) {
            const db::Rows there = m_server.query(probe, {{QStringLiteral("id"), inv.value(QStringLiteral("ID"))}});
            if (there.isEmpty())
                continue;
            bool same = true;
            // Values are paired by column name, not by position, and the first difference ends the
            // loop.
            for (int i = 0; i < inv.values.size() && same; ++i)
                same = db::detail::sameValue(inv.value(i), there.first().value(inv.names.value(i)));
            if (!same)
                throw DbError(QCoreApplication::translate("TransferToBackOffice", "The back office already holds another invoice %1.")
                                  .arg(inv.value(QStringLiteral("ID")).toString()));
            held << inv.value(QStringLiteral("ID")).toString();
        }
        r.alreadyHeld = held;

        Params invParams;
        r.invoices = append(m_pos, m_server, invoiceSelect() + notHeld(QStringLiteral("ID"), held, false, invParams),
                            invParams, QStringLiteral("INVOICE"));
        Params lineParams;
        // One condition serves both line SELECTs below, so the summed rows and the single rows
        // cover the same lines.
        const QString lineCond = notHeld(QStringLiteral("MID"), held, true, lineParams);
        if (byItem) {
            r.lines = append(m_pos, m_server, linesSelect() + lineCond + QStringLiteral(" ORDER BY ID"), lineParams,
                             QStringLiteral("ITEMS"));
        } else {
            r.summedLines = append(m_pos, m_server, summedSelect() + lineCond + summedGroup(), lineParams,
                                   QStringLiteral("ITEMS"));
            r.lines = append(m_pos, m_server, linesSelect() + lineCond + QStringLiteral(" ORDER BY ID"), lineParams,
                             QStringLiteral("ITEMS2"));
        }

        // A std::exception thrown by onStage is handled like any other failure, so a run can be
        // broken off at a chosen stage.
        if (onStage)
            onStage(TransferStage::Sent);

        // The terminal lets go of exactly what was sent or found held: rows
        // posted meanwhile by another program on this file stay for later.
        int heldLines = 0;
        // Lines of held invoices were not sent now but are deleted too, so they are counted
        // separately.
        if (!held.isEmpty()) {
            Params heldParams;
            heldLines = m_pos.scalar(QStringLiteral("SELECT COUNT(*) FROM ITEMS2") + amongHeld(held, heldParams),
                                     heldParams)
                            .toInt();
        }
        // The deletes have no condition and take whatever rows they see, so the counts reveal a
        // late posting. With 5 invoices, 2 of them held, 3 are sent and 5 must go; with 12 lines,
        // 4 of them held, 8 + 4 must go. The check comes before either commit, while the throw can
        // still undo both sides.
        const int invoicesGone = m_pos.exec(QStringLiteral("DELETE FROM INVOICE2"));
        const int linesGone = m_pos.exec(QStringLiteral("DELETE FROM ITEMS2"));
        if (invoicesGone != int(invoices.size()) || linesGone != r.lines + heldLines)
            throw DbError(QCoreApplication::translate("TransferToBackOffice", "Days were posted on the terminal during the transfer; nothing was "
                                         "transferred. Transfer again."));
        if (onStage)
            onStage(TransferStage::Moved);

        // The order matters: if the terminal committed first, a stop in between would leave the
        // days in neither database.
        m_server.commit();
        serverCommitted = true;
        if (onStage)
            onStage(TransferStage::BackOfficeCommitted);
        m_pos.commit();
        if (onStage)
            onStage(TransferStage::TerminalCommitted);
        r.outcome = TransferResult::Outcome::Done;
    } catch (const std::exception &e) {
        // The counters may still hold rows that are now rolled back, so outcome has to be read
        // before them.
        r.outcome = TransferResult::Outcome::Failed;
        r.error = QString::fromUtf8(e.what());
        if (serverCommitted)
            r.error += QCoreApplication::translate("TransferToBackOffice", " The back office holds the days already; the next transfer completes it.");
        // Each side on its own: a failing rollback must not keep the other open.
        try {
            // Nothing is open here if begin() was never reached or the commit went through; in the
            // latter case only the terminal's deletes are undone.
            if (m_server.inTransaction())
                m_server.rollback();
        } catch (const std::exception &) {
        }
        try {
            if (m_pos.inTransaction())
                m_pos.rollback();
        } catch (const std::exception &) {
        }
    }
    return r;
}

TransferResult TransferToBackOffice::TransferdatetoServer1Click(Prompts &prompts)
{
    const TransferResult r = run();
    switch (r.outcome) {
    case TransferResult::Outcome::Skipped:
        break;
    case TransferResult::Outcome::Unreachable:
        prompts.showMessage(r.error, Prompts::MessageKind::Error);
        break;
    case TransferResult::Outcome::Failed:
        // Only the general message is shown; the detailed text stays in r.error for the caller.
        prompts.showMessage(errorMessage(), Prompts::MessageKind::Error);
        break;
    case TransferResult::Outcome::Done:
        prompts.showMessage(completeMessage());
        break;
    }
    return r;
}

} // namespace pos
