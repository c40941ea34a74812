#pragma once

#include "core/devices/rawprinterport.h"

#include <QByteArray>

namespace pos {

class Trepmodule;

// The drawer-kick sequence, two text lines: 07 50 00, 1B 70 00.
QByteArray DrawerKickBytes();

// Writes the kick to the printer device. Any failure is swallowed (no
// message); the result only says whether the bytes went out.
bool KickDrawer(RawPrinterPort &port);
bool KickDrawer();

// "Open Drawer": prints "drawer.fr3" of the program folder on the template's
// own printer, without print dialog or progress window. A missing template
// prints nothing and returns false without a message; a broken template or
// a printer that fails raises reports::ReportError for the screen to show.
bool PrintDrawerTicket(Trepmodule &module);

} // namespace pos
