#pragma once

#include "core/reports/exportfilters.h"

#include <QString>

namespace pos::reports {

// An .xlsx workbook with one sheet "Report": one row a printed line, the
// pages one after the other; items fall into columns by where they stand
// on paper; amounts such as "1,234.50" become numbers. Throws ReportError.
void exportExcel(const PreparedReport &report, const QString &path, const ExportProgress &progress = {});

} // namespace pos::reports
