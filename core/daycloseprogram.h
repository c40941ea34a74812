#pragma once

#include "core/mainreports.h"
#include "core/prompts.h"
#include "core/supervisor.h"

#include <functional>
#include <memory>

class Tposmodule;

namespace pos {

class Trepmodule;

// The day close, the transfer, the id repair, the clean-up, the refreshes
// and the reports as the program runs them: over the data module's
// connections and datasets and the report module.

// A users table of its own over "user_.db" (the main window's touser): its
// rows move without touching the logged-in user's.
std::unique_ptr<UsersTable> openPrivateUsers(Tposmodule &data);

// closeMainWindow ends the program after a close that posted the day.
void runDayClose(Tposmodule &data, Trepmodule *report, Prompts &prompts, const std::function<void()> &closeMainWindow);
void runTransfer(Tposmodule &data, Prompts &prompts);
void runIdRepair(Tposmodule &data, Prompts &prompts);
void runEmptyPosData(Tposmodule &data, Prompts &prompts);
void runStockRefresh(Tposmodule &data);
void runFullRefresh(Tposmodule &data, Prompts &prompts);
// The reports of the "Utilities" menu; the ticket search asks for the
// ticket number.
MainReports mainReports(Tposmodule &data, Trepmodule *report, Prompts &prompts);

} // namespace pos
