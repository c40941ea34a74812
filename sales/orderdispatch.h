#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class Tposmodule;

namespace pos {
class Prompts;
class Trepmodule;

// A slip or bill that did not print.
struct PrintFailure
{
    QString what;    // the section ("KITCHEN") or the template ("orderchef2.fr3")
    QString printer; // the printer it was meant for
    QString reason;
};

struct DispatchResult
{
    std::vector<PrintFailure> failures;
    // Sections whose slip did not print: their lines must stay unsent.
    QStringList failedSections() const;
    bool ok() const { return failures.empty(); }
};

// Hands the data module's ticket, lines, day header, user and settings to
// the report module under the names the templates read ("frxcurrfac",
// "frxitems", "frxinv", "frxuser_", "frxconfigs"), and lets template
// datasets run on the terminal database.
void ExposeTicketDatasets(Trepmodule &rep, Tposmodule &dm);

// One section slip ("touchorder.fr3") per preparation section that has a
// printer and at least one line of the current ticket to print. A slip that
// fails does not stop the other sections. The report's printer is set back
// afterwards.
DispatchResult DispatchOrderSlips(Trepmodule &rep, Tposmodule &dm);

enum class ChefSlipForm {
    TakeAway, // "orderchef.fr3" when it exists and CONFIGS.ORDERCHEF is set
    Table,    // "orderchef.fr3", "orderchef2.fr3", "orderchef3.fr3", each when it exists
};
// The chef slips; a missing template prints nothing.
std::vector<PrintFailure> PrintChefSlips(Trepmodule &rep, Tposmodule &dm, ChefSlipForm form);

// Every line of the current ticket that is not held becomes sent, except
// the lines of the sections named (their slip did not print). Returns what
// went wrong when a line could not be stored; the walk stops there.
std::optional<QString> MarkLinesSent(Tposmodule &dm, const QStringList &unsentSections = {});

// The whole send: chef slips (when a form is given), section slips, lines
// marked sent. When anything failed to print the user is told which
// section or slip it was; its lines stay unsent for the next send.
DispatchResult SendOrder(Trepmodule &rep, Tposmodule &dm, Prompts &prompts,
                         std::optional<ChefSlipForm> chefSlips = std::nullopt);

enum class BillForm {
    CashPayment,     // CONFIGS.PINVOICE; not printed when CONFIGS.MYPRN is "OFF"
    CardPayment,     // the system's default printer; not printed when MYPRN is "OFF"
    PrintButton,     // CONFIGS.PINVOICE, printed whatever MYPRN holds
    TakeAwayPrintButton, // as PrintButton, but a blank SID keeps the template's copies
};
// The bill "touchinv.fr3" of the current ticket: 2 copies when its SID
// begins with "4", else 1. Returns the failure when it did not print (a
// missing template or a printer error); nothing when it printed or was not
// meant to.
std::optional<PrintFailure> PrintTicketBill(Trepmodule &rep, Tposmodule &dm, BillForm form);

} // namespace pos
