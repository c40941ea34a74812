#pragma once

#include "core/db/database.h"
#include "core/prompts.h"
#include "core/supervisor.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

// The day close: checks, the password of a user with the day-close right,
// the header stamp, the Z report, the posting (DOEMPTY in one transaction),
// then the transfer, the package export or the FTP exchange, and the end
// of the program. Every step the data module or a screen does is a hook
// with a default over the terminal database, so the whole order runs
// without any window.
namespace pos {

class DayClose
{
public:
    enum class Outcome {
        NoTerminal,    // "Select Pos First !!!"
        OpenTickets,   // "Please Close All Invoices!!!!"
        Cancelled,     // the keypad was not closed with OK
        DateRefused,   // "Check The Date Of System!!!!"
        NoRight,       // no such password, or posclose not "True"
        PostingFailed, // "Error To local Posting Try Again Later !!!", rolled back
        Exported,      // an external terminal: the package export ended the program
        Closed,        // the program ends
    };

    DayClose(db::Database pos, Prompts &prompts);

    // Today's date (tests fix it) and the logged-in user's name.
    QDate today = QDate::currentDate();
    QString currentUser;

    // --- hooks, each with a default over pos ---------------------------
    std::function<bool()> isPosConnected;
    // The main window's own copy of the users table (Tf_posnv.touser).
    std::function<std::unique_ptr<UsersTable>()> openUsers;
    // Step 5: FTYPE 1, FDATE and FIDATE today, USER_ the logged-in user.
    std::function<void()> stampHeader;
    // Step 8: the header dataset reopened for the report.
    std::function<void()> reopenHeader;
    // Step 9: "zed.fr3" printed on its own printer; default none.
    std::function<void()> printZed;
    // Step 10's failure: the id repair (it asks first).
    std::function<void()> idRepair;
    // Steps 11 to 14.
    std::function<void()> transfer;
    std::function<void(const QString &fromDate, const QString &toDate)> exportPackage;
    std::function<void()> ftp;
    std::function<void()> closeMainWindow;
    // Called as the close passes each stage (for tests of interruptions).
    enum class Stage { Stamped, PostingRun, Posted };
    std::function<void(Stage)> onStage;
    // A setting of the CONFIGS row, read after the posting.
    std::function<QString(const QString &column)> config;

    // Runs the whole day close (AdvGlassButton2Click). Never throws.
    Outcome AdvGlassButton2Click();
    Outcome run() { return AdvGlassButton2Click(); }

    // The short date text the export gets.
    static QString dateText(const QDate &day);
    // TRSERVER-style reading: the text begins with T or Y in either case.
    static bool readsYes(const QString &value);

private:
    db::Database m_pos;
    Prompts &m_prompts;
};

} // namespace pos
