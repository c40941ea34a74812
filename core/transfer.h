#pragma once

#include "core/db/database.h"
#include "core/prompts.h"

#include <QString>
#include <QStringList>

#include <functional>

// The transfer of the posted days (invoice2, items2) from the terminal to
// the back office: the invoices into INVOICE, the lines summed per item
// into ITEMS and one by one into ITEMS2, or (CONFIGS.BYITEM "YES") one by
// one into ITEMS.
//
// Nothing sold is lost or counted twice. The back office commits first and
// the terminal deletes its posted rows in a second commit; a run stopped
// between the two (a failed commit, a killed program) leaves invoices on the
// terminal that the back office already holds. The next run recognises them
// (same id, same values in every transferred column), skips them and their
// lines, and deletes them on the terminal. An invoice id the back office
// holds with other values is a real key violation: the transfer fails and
// both sides stay as they were. A line the back office refuses fails the
// transfer too, so the terminal never deletes a line that did not arrive,
// and so does a day posted on the terminal while the transfer runs.
namespace pos {

enum class TransferStage {
    Sent,                // rows written to the back office, the terminal's not yet deleted
    Moved,               // rows written to the back office, not committed
    BackOfficeCommitted, // the back office holds the days; the terminal still too
    TerminalCommitted,   // the terminal's posted rows are gone
};

struct TransferResult
{
    enum class Outcome {
        Skipped,     // external terminal: nothing done, nothing shown
        Unreachable, // the back office could not be connected
        Failed,      // rolled back on both sides
        Done,
    };
    Outcome outcome = Outcome::Skipped;
    QString error;          // what failed (Unreachable, Failed)
    int invoices = 0;       // invoices written to the back office
    int summedLines = 0;    // summed rows written to ITEMS
    int lines = 0;          // single lines written (ITEMS2, or ITEMS one by one)
    QStringList alreadyHeld; // invoice ids found in the back office from an earlier run
    bool ok() const { return outcome == Outcome::Done; }
};

class TransferToBackOffice
{
public:
    // pos: the terminal database; server: the back office.
    TransferToBackOffice(db::Database pos, db::Database server);

    // Connects the back office when it is not open; default: opens server.
    std::function<void()> connectServer;
    // Called as the run passes each stage (for tests of interruptions).
    std::function<void(TransferStage)> onStage;

    // The transfer itself; extYesNo and byItem are CONFIGS.EXTYESNO and
    // CONFIGS.BYITEM. Never throws.
    TransferResult run(const QString &extYesNo, const QString &byItem);
    // The same with both settings read from the terminal's CONFIGS row.
    TransferResult run();

    // The menu entry: runs and tells the outcome ("The Transfer Is
    // Complete", "Error to transport to server!!!", or the connection's
    // own error); an external terminal shows nothing.
    TransferResult TransferdatetoServer1Click(Prompts &prompts);

    static QString completeMessage();
    static QString errorMessage();

private:
    TransferResult move(bool byItem);

    db::Database m_pos;
    db::Database m_server;
};

// A column of the terminal's CONFIGS row as text ("" when there is no row
// or the value is null). column is one of the program's own names.
QString terminalConfig(db::Database pos, const QString &column);

} // namespace pos
