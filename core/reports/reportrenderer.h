#pragma once

#include "core/reports/preparedreport.h"

#include <QString>

class QPainter;
class QPagedPaintDevice;

namespace pos::reports {

// Draws one prepared page with its top-left corner at the painter's origin,
// at dotsPerMm device pixels per millimetre.
void paintPage(QPainter &painter, const PreparedPage &page, qreal dotsPerMm);

// Renders every page (copies times) on a paged device already set up
// (a QPdfWriter or a QPrinter): sets each page's size and draws it.
// Throws ReportError when the device cannot be painted on.
void renderToDevice(const PreparedReport &report, QPagedPaintDevice &device, int copies = 1);

// Writes the pages to a PDF file. Throws ReportError when the file cannot
// be written.
void renderToPdf(const PreparedReport &report, const QString &path, int copies = 1,
                 const QString &title = {});

// The text of the pages, line by line as they read on paper: items whose
// tops are level share a line, left to right; rules show as dashes.
QString textDump(const PreparedReport &report);

} // namespace pos::reports
