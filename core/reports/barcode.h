#pragma once

#include <QList>
#include <QString>

namespace pos::reports {

// Code 128 (set B, and set C for even runs of digits): the widths of bars
// and spaces, starting with a bar, in modules. Empty when the text holds a
// character outside printable ASCII.
QList<int> code128Modules(const QString &text);

} // namespace pos::reports
