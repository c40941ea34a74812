#pragma once

#include <QDate>
#include <QString>

#include <functional>

// Rules of the main window that need no screen.
namespace pos::posnv {

// The three sale buttons, each shown when its setting reads as yes (the
// text begins with T or Y in either case): the cash till from POSBAR, the
// take-away from POSTOUSH, the restaurant floor from POSTOUCH.
struct SaleButtons
{
    bool bar = false;
    bool cash = false;
    bool rest = false;
};
bool settingReadsYes(const QString &value);
// config reads a column of the settings row ("" when there is none).
SaleButtons saleButtons(const std::function<QString(const QString &column)> &config);

// The daily copy of the terminal database: "c:\POSNORVANE.gdbU" on odd days
// of the month, "c:\POSNORVANE.gdbp" on even days.
QString dailyCopyName(const QDate &day);
// Copies "POSNORVANE.gdb" of the working folder to the day's name, through
// the drive mapping, replacing an older copy of that name. The copy goes
// to a temporary file first, so a failed copy leaves the older one intact.
// Returns whether the copy was made; the window ignores a failure.
bool makeDailyCopy(const QDate &day);

// The database file the window copies.
inline constexpr const char *kTerminalDatabaseFile = "POSNORVANE.gdb";

} // namespace pos::posnv
