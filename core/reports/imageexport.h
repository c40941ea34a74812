#pragma once

#include "core/reports/exportfilters.h"

#include <QImage>
#include <QStringList>

namespace pos::reports {

// A page drawn on white at dpi dots per inch.
QImage pageImage(const PreparedPage &page, int dpi = 150);

// One item (a barcode) drawn alone on white, as large as its box.
QImage itemImage(const PreparedItem &item, int dpi = 300);

// Writes each page as a picture (BMP, JPEG, TIFF or GIF) at 150 dpi: the
// first page to path, the next ones to "name_2.ext", "name_3.ext", ...
// Returns the files written. Throws ReportError.
QStringList exportImages(const PreparedReport &report, ExportFormat format, const QString &path,
                         const ExportProgress &progress = {});

} // namespace pos::reports
