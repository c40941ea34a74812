#pragma once

#include "core/userrights.h"

#include <QString>

#include <functional>

namespace pos::db { class Dataset; }

namespace pos {

class Trepmodule;

// The day reports of the main window's "Utilities" menu, shown in the
// preview, and the reprint of one ticket chosen by its number. Each entry
// asks for the password of a user with its right first; a refusal shows
// and prints nothing.
class MainReports
{
public:
    // The main window's password prompt for a right.
    std::function<bool(const UserRight &right)> rightPrompt;
    // The report module; nullptr prints nothing.
    Trepmodule *report = nullptr;

    // The invoice lookup: opens CURRFAC with its lines, asks for the ticket
    // and positions CURRFAC on it (true), or is cancelled or finds nothing
    // (false), and closes them again.
    std::function<void()> openTickets;
    std::function<bool()> searchTicket;
    std::function<void()> closeTickets;

    // Each returns whether the report was shown or printed.
    bool PrintZReport1Click();
    bool PrintDetailReport1Click();
    bool PrintOldZReport1Click();
    bool PrintChefDetail1Click();
    bool PrintInvoiceByNo1Click();

private:
    bool preview(const UserRight &right, const QString &templateFile);
};

// Positions the ticket table on the ticket whose AUTONO is the typed
// number; false (the row stays) when the text is no number or no ticket
// has it.
bool locateTicketNumber(db::Dataset &currfac, const QString &typed);

} // namespace pos
