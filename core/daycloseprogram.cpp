/*
 * Wires the day close, the transfer, the refreshes and the reports to the data module's
 * connections and datasets. The functions fill hooks with lambdas and pass them on; the called
 * routine decides when each hook runs. The lambdas refer to the data module itself, so what a hook
 * opens, closes or moves there also changes for other users of its datasets. Password checks use a
 * separate users table instead, opened anew on each request.
 */
#include "core/daycloseprogram.h"

#include "core/datamodule/p_posmodule.h"
#include "core/dayclose.h"
#include "core/db/dataset.h"
#include "core/db/firebird.h"
#include "core/idrepair.h"
#include "core/localrefresh.h"
#include "core/paths.h"
#include "core/reports/p_repmodule.h"
#include "core/rightprompt.h"
#include "core/transfer.h"

#include <QCoreApplication>

namespace pos {

using db::Dataset;

namespace {

// A read-only dataset with its own cursor. locatePassword leaves the cursor on the matching row,
// and currentPassword and currentValue then read that user.
class LocalUsers : public UsersTable
{
public:
    explicit LocalUsers(db::Database local) : m_users(local)
    {
        m_users.setTableName(QStringLiteral("user_"));
        m_users.setReadOnly(true);
        m_users.open();
    }

    // Tries the rows in table order, so of two users with the same password the first is found. A
    // null password is skipped and does not match even an empty text.
    bool locatePassword(const QString &pass) override
    {
        // Exact and case-sensitive, whatever the engine's collation.
        for (m_users.first(); !m_users.eof(); m_users.next())
            if (!m_users.field(QStringLiteral("pass")).isNull() && m_users.field(QStringLiteral("pass")).asString() == pass)
                return true;
        return false;
    }
    QString currentPassword() const override
    {
        return m_users.isEmpty() ? QString() : const_cast<Dataset &>(m_users).field(QStringLiteral("pass")).asString();
    }
    // No value means an empty table or an unknown column; a column that exists gives its text.
    std::optional<QString> currentValue(const QString &column) const override
    {
        if (m_users.isEmpty() || !m_users.hasField(column))
            return std::nullopt;
        return const_cast<Dataset &>(m_users).field(column).asString();
    }

private:
    Dataset m_users;
};

// An open dataset is left alone, which keeps its current row and its loaded data.
void ensureOpen(Dataset &ds)
{
    if (!ds.isOpen())
        ds.open();
}

QString extYesNo(Tposmodule &data)
{
    // A setting that cannot be read gives an empty text, so the refresh is not stopped by it.
    try {
        return terminalConfig(data.pos(), QStringLiteral("EXTYESNO"));
    } catch (const std::exception &) {
        return {};
    }
}

} // namespace

std::unique_ptr<UsersTable> openPrivateUsers(Tposmodule &data)
{
    data.local().open();
    return std::make_unique<LocalUsers>(data.local().database());
}

void runTransfer(Tposmodule &data, Prompts &prompts)
{
    TransferToBackOffice transfer(data.pos(), data.server());
    transfer.connectServer = [&data] { data.connectServer(); };
    transfer.TransferdatetoServer1Click(prompts);
}

void runIdRepair(Tposmodule &data, Prompts &prompts)
{
    Maintenance1Click(data.pos(), prompts);
}

// The hooks capture close, data and prompts by reference, which holds because run() finishes
// before this function returns. Hooks not set here keep their defaults. The outcome is not passed
// on to the caller.
void runDayClose(Tposmodule &data, Trepmodule *report, Prompts &prompts, const std::function<void()> &closeMainWindow)
{
    DayClose close(data.pos(), prompts);
    close.currentUser = CurrentUser;
    close.openUsers = [&data] { return openPrivateUsers(data); };
    close.stampHeader = [&data, &close] {
        ensureOpen(data.invoice);
        // Without a header row there is nothing to stamp, and the hook returns quietly.
        if (data.invoice.isEmpty())
            return;
        data.invoice.first();
        data.invoice.edit();
        // Taken from close.today and not from the clock, so the stamp carries the same day as the
        // close, at midnight.
        const QDateTime day(close.today, QTime(0, 0));
        data.invoice.field(QStringLiteral("FTYPE")).setInt(1);
        data.invoice.field(QStringLiteral("FDATE")).setDateTime(day);
        data.invoice.field(QStringLiteral("FIDATE")).setDateTime(day);
        data.invoice.field(QStringLiteral("USER_")).setString(CurrentUser);
        data.invoice.post();
    };
    close.reopenHeader = [&data] {
        data.invoice.close();
        data.invoice.open();
    };
    close.printZed = [report] {
        // Without a report module the Z report is skipped and the close goes on.
        if (!report)
            return;
        report->loadFromFile(QStringLiteral("zed.fr3"));
        report->prepareReport();
        report->setShowPrintDialog(false);
        report->print();
    };
    close.idRepair = [&data, &prompts] { runIdRepair(data, prompts); };
    close.transfer = [&data, &prompts] { runTransfer(data, prompts); };
    // An empty std::function throws when called, so a caller that gives none gets one that does
    // nothing.
    close.closeMainWindow = closeMainWindow ? closeMainWindow : [] {};
    close.run();
}

void runEmptyPosData(Tposmodule &data, Prompts &prompts)
{
    // The backup copies the terminal's own file; a terminal on a server has
    // none here, so the program folder's is taken as the Part's default.
    QString file = paths::programFile(QStringLiteral("POSNORVANE.gdb"));
    const db::FirebirdLocation where = db::parseFirebirdLocation(data.posPath());
    if (!where.isRemote() && !where.path.isEmpty())
        file = where.path;
    EmptyPosdata1Click(data.pos(), prompts, data.users(), file);
}

namespace {

// loggedInUser and locateUser belong together: closing touser loses its current row, and the name
// read before that finds the row again after the reopening.
LocalRefreshHooks refreshHooks(Tposmodule &data)
{
    LocalRefreshHooks h;
    h.reconnectServer = [&data] { data.connectServer(); };
    h.serverName = [&data] { return data.serverPath(); };
    h.closeStockDatasets = [&data] {
        for (Dataset *ds : {&data.stock, &data.locstock, &data.tostock})
            if (ds->isOpen())
                ds->close();
    };
    h.openLocstock = [&data] { ensureOpen(data.locstock); };
    h.closeLocalDatasets = [&data] { data.closeLocalTables(); };
    h.reopenLocalDatasets = [&data] {
        for (Dataset *ds : {&data.locstock, &data.touser, &data.tosub, &data.tocontact, &data.tocurr})
            ensureOpen(*ds);
        // A rate that cannot be read leaves LocalRate as it was and does not stop the reopening.
        try {
            LocalRate = data.rateOfCurrency2();
        } catch (const std::exception &) {
        }
        // Closed first, because ensureOpen would leave an open CONFIGS with the rows it already
        // has.
        data.CONFIGS.close();
        data.CONFIGS.open();
        ensureOpen(data.tocomp);
    };
    h.loggedInUser = [&data] {
        return data.touser.isOpen() && !data.touser.isEmpty() ? data.touser.field(QStringLiteral("username")).asString()
                                                              : QString();
    };
    h.locateUser = [&data](const QString &name) {
        ensureOpen(data.touser);
        data.touser.locate(QStringLiteral("username"), name);
    };
    return h;
}

} // namespace

void runStockRefresh(Tposmodule &data)
{
    StockRefres1Click(data.server(), data.local(), extYesNo(data), refreshHooks(data));
}

void runFullRefresh(Tposmodule &data, Prompts &prompts)
{
    AdvGlassButton9Click(data.server(), data.local(), extYesNo(data), prompts, refreshHooks(data));
}

// The returned hooks keep references to data and prompts and the report pointer, so these must
// outlive the result.
MainReports mainReports(Tposmodule &data, Trepmodule *report, Prompts &prompts)
{
    MainReports r;
    r.report = report;
    r.rightPrompt = [&data, &prompts](const UserRight &right) {
        return RightPrompt([&data] { return openPrivateUsers(data); }, prompts, right);
    };
    r.openTickets = [&data] {
        ensureOpen(data.CURRFAC);
        ensureOpen(data.items);
    };
    r.searchTicket = [&data, &prompts] {
        const std::optional<QString> typed = prompts.askText(QCoreApplication::translate("DayCloseProgram", "Search"), QStringLiteral("AUTONO"));
        // A cancelled question gives no value, and the hook returns false without searching.
        return typed && locateTicketNumber(data.CURRFAC, *typed);
    };
    r.closeTickets = [&data] {
        data.items.close();
        data.CURRFAC.close();
    };
    return r;
}

} // namespace pos
