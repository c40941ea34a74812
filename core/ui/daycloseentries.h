#pragma once

class Tposmodule;

namespace pos {

class Prompts;
class Trepmodule;
struct MainWindowScreens;

// Registers the main window's day close, transfer, id repair, "Empty Pos
// data", refreshes and reports. The objects must outlive the window.
void registerDayCloseEntries(MainWindowScreens &screens, Tposmodule &data, Trepmodule &report, Prompts &prompts);

} // namespace pos
