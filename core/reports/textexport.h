#pragma once

#include "core/reports/exportfilters.h"

#include <QByteArray>
#include <QString>

namespace pos {
class RawPrinterPort;
}

namespace pos::reports {

// The pages as plain text: each line's items at the columns where they
// stand on paper (about 1.9 mm a character), rules as dashes, a form feed
// before every page after the first.
QString plainText(const PreparedReport &report, const ExportProgress &progress = {});

// The lines as a table: one row per printed line, its items as the cells,
// separated by ";", quoted where needed; UTF-8 with a byte order mark so
// that spreadsheets read accents and Arabic right.
QByteArray csvText(const PreparedReport &report, const ExportProgress &progress = {});

// The plain text laid out again as pages in a fixed-width font, one page for
// each page of the report (as wide, as long as its text needs): what the
// printer gets for "text to the printer".
PreparedReport textAsReport(const PreparedReport &report, const ExportProgress &progress = {});

// The plain text for a dot-matrix printer: CR LF line ends, a form feed
// after every page, Latin-1 ('?' for what it cannot hold).
QByteArray dotMatrixBytes(const PreparedReport &report, const ExportProgress &progress = {});

// Sends dotMatrixBytes to the raw printer device. Throws ReportError.
void printDotMatrix(const PreparedReport &report, RawPrinterPort &port, const ExportProgress &progress = {});

} // namespace pos::reports
