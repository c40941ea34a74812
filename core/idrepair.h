#pragma once

#include "core/db/database.h"
#include "core/prompts.h"
#include "core/settings.h"
#include "core/supervisor.h"

#include <QDate>
#include <QString>

// The id repair and "Empty Pos data": two operations that change the
// terminal's data outside the sale screens.
namespace pos {

// Id repair (Maintenance1Click): after the question, renames the day's ids
// in one transaction (header and posted invoices get a letter more, line
// ids grow by 70000000) so a failed posting can run again, then drops and
// re-creates DOEMPTY.
struct IdRepairResult
{
    bool confirmed = false;
    bool rekeyed = false;   // "The Maintenance is Done." shown
    bool recreated = false; // DOEMPTY created anew
};
// doemptyCreation: the creation text of DOEMPTY; empty takes the one the
// program ships.
IdRepairResult Maintenance1Click(db::Database pos, Prompts &prompts, const QString &doemptyCreation = {});

namespace settings {
// The access code of "Empty Pos data". Empty: the code of the day (see
// emptyPosDataCode); a number: that code.
inline const Setting<QString> emptyPosDataCode{"maintenance/emptyposdatacode", QString()};
} // namespace settings

// The code of the day: day of the month × month + year (26 December 2026:
// 26 × 12 + 2026 = 2338).
qint64 emptyPosDataDayCode(const QDate &day);
// The access code in force on day: the setting's number, else the day's code.
qint64 emptyPosDataCode(const QDate &day);
// "c:\<yyyyMMdd>POSNORVANE.gdb" through the drive mapping.
QString emptyPosDataBackupPath(const QDate &day);

struct EmptyPosDataResult
{
    enum class Outcome {
        NoRight,     // "You dont Have permission!!!"
        Cancelled,   // the code box was cancelled
        NotANumber,  // the conversion error
        WrongCode,   // "Not Correct Bye Bye!!"
        Failed,      // the clean-up rolled back (silently)
        Done,        // "The Delete Operation Is Complete"
    };
    Outcome outcome = Outcome::NoRight;
    bool backedUp = false; // the copy exists (made now or earlier today)
    QString backupPath;
};

// EmptyPosdata1Click: with the logged-in user's UDESIGN and the access code,
// copies the database file to the day's backup name (never overwriting) and
// deletes the posted, archived and note rows and the tickets without lines.
// databaseFile: the terminal database's file.
EmptyPosDataResult EmptyPosdata1Click(db::Database pos, Prompts &prompts, const UsersTable &loggedIn,
                                      const QString &databaseFile, const QDate &today = QDate::currentDate());

} // namespace pos
