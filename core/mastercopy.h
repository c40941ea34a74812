#pragma once

#include "core/db/database.h"

#include <QString>
#include <QStringList>

namespace pos::db { class LocalStore; }

namespace pos {

// The copy of the back office's master data into the local tables.
struct MasterCopyMove
{
    QString name;       // "bmsub", "bmbar", ...
    QString source;     // back-office table
    QString targetFile; // "sub.db", ...
};

struct MasterCopyResult
{
    bool skipped = false;        // the terminal is external (CONFIGS.EXTYESNO "YES")
    bool failed = false;         // the whole block failed (back office unreachable)
    QString error;               // message of the whole block's failure
    QStringList done;            // moves that replaced their table
    QStringList failedMoves;     // moves that left their table as it was
    QStringList moveErrors;      // their messages, in the same order
    bool ok() const { return !failed && failedMoves.isEmpty(); }
};

// The eight start-up moves, in their order.
const QList<MasterCopyMove> &masterCopyMoves();
// The ninth move, ITEMINFO to "itinfo.db", run only by the full refresh.
const MasterCopyMove &itemInfoMove();

// Runs the start-up copy: unless extYesNo is exactly "YES", each move in its
// own guard (a failing move leaves its table as it was, the others go on).
// server is opened when needed. Never throws: failures come back as values.
MasterCopyResult copyMasterData(db::Database server, db::LocalStore &local, const QString &extYesNo);
// One move by itself (bminfo for the full refresh); never throws.
MasterCopyResult runMasterMove(db::Database server, db::LocalStore &local, const MasterCopyMove &move);

} // namespace pos
