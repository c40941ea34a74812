/*
 * Replaces the terminal's local tables with fresh copies from the back office, either the stock
 * table alone or the whole set. Both ways reconnect to the server, close the local datasets
 * through the caller's hooks, copy, and open the datasets again, so that no dataset should hold a
 * table while it is replaced. A table that fails to copy does not stop the rest of the full
 * refresh; its name is collected in the result. Optional hooks may be empty, and what they throw
 * is swallowed.
 */
#include "core/localrefresh.h"

#include "core/db/localstore.h"
#include "core/mastercopy.h"

#include <QCoreApplication>

namespace pos {

namespace {

// An empty hook is skipped and a failing one is ignored, so the steps after it still run.
template <typename F>
void ignoring(const F &f)
{
    try {
        if (f)
            f();
    } catch (const std::exception &) {
    }
}

// Items switched off in the back office stay out of the terminal.
const QString kStockCondition = QStringLiteral("(YESNO IS NULL OR YESNO <> 'NO')");

// Unlike the other hooks, a failure here reaches the caller: without a server there is nothing to
// copy. The hook, when given, replaces the close and open below entirely.
void reconnect(db::Database &server, const LocalRefreshHooks &hooks)
{
    if (hooks.reconnectServer) {
        hooks.reconnectServer();
        return;
    }
    if (server.isOpen())
        server.close();
    server.open();
}

} // namespace

bool StockRefres1Click(db::Database server, db::LocalStore &local, const QString &extYesNo,
                       const LocalRefreshHooks &hooks)
{
    // The comparison is exact, so "yes" in small letters does not count as an external terminal.
    if (extYesNo == QLatin1String("YES"))
        return false;
    ignoring(hooks.closeStockDatasets);
    bool replaced = false;
    try {
        // If this throws, the copy is skipped and replaced stays false, so the old table is left
        // untouched.
        reconnect(server, hooks);
        local.replaceFromTable(QStringLiteral("stock.db"), server, QStringLiteral("STOCK"), kStockCondition);
        replaced = true;
    } catch (const std::exception &) {
        // The refresh is silent: "stock.db" keeps what it had.
    }
    // Runs after success and failure alike, because the datasets were closed before the attempt.
    ignoring(hooks.openLocstock);
    return replaced;
}

FullRefreshResult AdvGlassButton9Click(db::Database server, db::LocalStore &local, const QString &extYesNo,
                                       Prompts &prompts, const LocalRefreshHooks &hooks)
{
    FullRefreshResult r;
    if (extYesNo == QLatin1String("YES"))
        return r;
    if (!prompts.askYesNo(QCoreApplication::translate("LocalRefresh", "Are You Sure to Refresh  The Stock List?")))
        return r;

    // Read now, while the user's row is still current; closing the datasets loses that position.
    // If it can't be read, the name stays empty.
    QString username;
    try {
        if (hooks.loggedInUser)
            username = hooks.loggedInUser();
    } catch (const std::exception &) {
    }

    try {
        reconnect(server, hooks);
    } catch (const std::exception &) {
        QString name;
        try {
            if (hooks.serverName)
                name = hooks.serverName();
        } catch (const std::exception &) {
        }
        prompts.showMessage(QCoreApplication::translate("LocalRefresh", "No Connection To server ") + name + QCoreApplication::translate("LocalRefresh", " !!!!"),
                            Prompts::MessageKind::Error);
        return r;
    }
    // Set only once the server is reached, so false covers an external terminal, a refusal and a
    // failed connection.
    r.ran = true;

    // Rows with an empty key would break the local copies' keys.
    try {
        // The four deletes share one transaction and take effect together at commit(). If one
        // throws, commit() is not reached and the copies go ahead all the same.
        db::Transaction t(server);
        server.exec(QStringLiteral("delete from stock where item=''"));
        server.exec(QStringLiteral("delete from barcodes where barcode=''"));
        server.exec(QStringLiteral("delete from barcodes where ITEM=''"));
        server.exec(QStringLiteral("delete from iteminfo where sid='' or sid is null "));
        t.commit();
    } catch (const std::exception &) {
    }

    ignoring(hooks.closeLocalDatasets);

    // This list fixes the order of the copies, whatever order the moves come in. A name with no
    // matching move ends up in neither done nor failed.
    const QStringList order = {QStringLiteral("bmstock"), QStringLiteral("bmbar"),     QStringLiteral("bminfo"),
                               QStringLiteral("bmsub"),   QStringLiteral("bmcomp"),    QStringLiteral("bmcontact"),
                               QStringLiteral("bmuser"),  QStringLiteral("bmcurr"),    QStringLiteral("bmdescr")};
    QList<MasterCopyMove> moves = masterCopyMoves();
    moves << itemInfoMove();
    for (const QString &name : order) {
        for (const MasterCopyMove &move : std::as_const(moves)) {
            if (move.name != name)
                continue;
            const MasterCopyResult one = runMasterMove(server, local, move);
            if (one.ok()) {
                r.done << name;
                continue;
            }
            // Three of the moves also get a message at once; a failure of the others is seen only
            // in this list.
            r.failed << name;
            if (name == QLatin1String("bmstock"))
                prompts.showMessage(QCoreApplication::translate("LocalRefresh", "Stock Refresh Error!!"), Prompts::MessageKind::Error);
            else if (name == QLatin1String("bmsub"))
                prompts.showMessage(QCoreApplication::translate("LocalRefresh", "Acc# Refresh Error!!"), Prompts::MessageKind::Error);
            else if (name == QLatin1String("bmuser"))
                prompts.showMessage(QCoreApplication::translate("LocalRefresh", "User List Refresh Error!!"), Prompts::MessageKind::Error);
        }
    }

    ignoring(hooks.reopenLocalDatasets);
    try {
        // Has to follow the reopening, since the row can only be looked up in an open dataset.
        if (hooks.locateUser)
            hooks.locateUser(username);
    } catch (const std::exception &) {
    }
    prompts.showMessage(QCoreApplication::translate("LocalRefresh", "The Refresh Is Complete"));
    return r;
}

} // namespace pos
