#pragma once

#include "core/reports/exportfilters.h"

#include <QByteArray>

namespace pos::reports {

// One HTML document, UTF-8: every page a box of its size in millimetres
// holding its texts, rules, frames and pictures (PNG inline) at their
// places on paper.
QByteArray htmlDocument(const PreparedReport &report, const ExportProgress &progress = {});

} // namespace pos::reports
