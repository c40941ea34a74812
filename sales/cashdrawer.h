#pragma once

#include "core/devices/rawprinterport.h"

#include <QByteArray>

namespace pos {

// The drawer-kick sequence, two text lines: 07 50 00, 1B 70 00.
QByteArray DrawerKickBytes();

// Writes the kick to the printer device. Any failure is swallowed (no
// message); the result only says whether the bytes went out.
bool KickDrawer(RawPrinterPort &port);
bool KickDrawer();

} // namespace pos
