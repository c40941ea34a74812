/*
 * Replaces local tables with rows read from the back office, one table per move. Both entry points
 * open the two databases and hand their moves to one shared step, which records success or failure
 * under the move's name. Errors are thus kept at two levels: a move that fails is listed and the
 * next one still runs, while a database that cannot be opened ends the whole run.
 */
#include "core/mastercopy.h"

#include "core/db/localstore.h"

namespace pos {

const QList<MasterCopyMove> &masterCopyMoves()
{
    static const QList<MasterCopyMove> moves = {
        {QStringLiteral("bmsub"), QStringLiteral("SUB"), QStringLiteral("sub.db")},
        {QStringLiteral("bmbar"), QStringLiteral("BARCODES"), QStringLiteral("barcodes.db")},
        {QStringLiteral("bmcomp"), QStringLiteral("COMPANY"), QStringLiteral("COMPANY.db")},
        {QStringLiteral("bmcontact"), QStringLiteral("CONTACTLIST"), QStringLiteral("CONTACTLIST.db")},
        {QStringLiteral("bmstock"), QStringLiteral("STOCK"), QStringLiteral("stock.db")},
        {QStringLiteral("bmuser"), QStringLiteral("USER_"), QStringLiteral("user_.db")},
        {QStringLiteral("bmcurr"), QStringLiteral("CURR"), QStringLiteral("curr.db")},
        {QStringLiteral("bmdescr"), QStringLiteral("DETDESCR"), QStringLiteral("detdescr.db")},
    };
    return moves;
}

const MasterCopyMove &itemInfoMove()
{
    static const MasterCopyMove move{QStringLiteral("bminfo"), QStringLiteral("ITEMINFO"), QStringLiteral("itinfo.db")};
    return move;
}

namespace {

// Items switched off in the back office ("NO") stay out of the terminal;
// a NULL YESNO counts as not "NO".
const QString kStockCondition = QStringLiteral("(YESNO IS NULL OR YESNO <> 'NO')");

void runOne(db::Database &server, db::LocalStore &local, const MasterCopyMove &move, MasterCopyResult &result)
{
    try {
        // Only the stock move gets a condition. It tests for NULL separately because in SQL NULL
        // <> 'NO' is not true, and such items would be left out.
        const QString condition = move.name == QLatin1String("bmstock") ? kStockCondition : QString();
        local.replaceFromTable(move.targetFile, server, move.source, condition);
        result.done << move.name;
    } catch (const std::exception &e) {
        // The move's table keeps its previous copy; the other moves go on.
        result.failedMoves << move.name;
        // Added together with the name above, so one index fits both lists.
        result.moveErrors << QString::fromUtf8(e.what());
    }
}

} // namespace

MasterCopyResult copyMasterData(db::Database server, db::LocalStore &local, const QString &extYesNo)
{
    MasterCopyResult result;
    try {
        server.open();
        // Checked after the server is opened, so an external terminal whose back office cannot be
        // reached reports failed, not skipped. The comparison is exact: "yes" does not skip.
        if (extYesNo == QLatin1String("YES")) {
            result.skipped = true;
            return result;
        }
        local.open();
        for (const MasterCopyMove &move : masterCopyMoves())
            runOne(server, local, move, result);
    } catch (const std::exception &e) {
        result.failed = true;
        result.error = QString::fromUtf8(e.what());
    }
    return result;
}

// Takes no external-terminal setting, so skipped stays false here.
MasterCopyResult runMasterMove(db::Database server, db::LocalStore &local, const MasterCopyMove &move)
{
    MasterCopyResult result;
    try {
        server.open();
        local.open();
        runOne(server, local, move, result);
    } catch (const std::exception &e) {
        result.failed = true;
        result.error = QString::fromUtf8(e.what());
    }
    return result;
}

} // namespace pos
