#pragma once

#include "core/reports/exportfilters.h"

#include <QByteArray>

namespace pos::reports {

// The pages as XML: <report name><page number width height> with <text>,
// <line>, <rect>, <picture> (PNG in base64) and <barcode> elements,
// positions and sizes in millimetres.
QByteArray xmlDocument(const PreparedReport &report, const ExportProgress &progress = {});

// The pages as rich text: one paragraph a printed line, its items placed on
// tab stops where they stand on paper (right-aligned items on right tabs),
// rules as bordered paragraphs, a page break between pages.
QByteArray rtfDocument(const PreparedReport &report, const ExportProgress &progress = {});

} // namespace pos::reports
