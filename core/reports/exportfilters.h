#pragma once

#include "core/reports/preparedreport.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace pos::reports {

// The formats the preview window exports to.
enum class ExportFormat {
    Pdf,
    Html,
    Excel,
    Xml,
    Rtf,
    Bmp,
    Jpeg,
    Tiff,
    Gif,
    Text,
    Csv,
    Email,
    PrinterText,
    DotMatrix,
};

// Called after each page written (1-based page, page count).
using ExportProgress = std::function<void(int page, int pageCount)>;

struct ExportFormatInfo
{
    ExportFormat format;
    QString caption;   // "Excel workbook", untranslated (context ReportExportDialog)
    QString extension; // "xlsx"; empty for the formats that write no file
};

// Every format the program can write here, in the order shown.
QList<ExportFormatInfo> exportFormats();
ExportFormatInfo exportFormatInfo(ExportFormat format);

// Writes a report to a file in one of the file formats (every format but
// e-mail, printer text and dot-matrix). An existing file is replaced.
// Returns the files written (images write one file per page: the second
// page on goes to "name_2.ext", ...). Throws ReportError.
QStringList exportToFile(const PreparedReport &report, ExportFormat format, const QString &path,
                         const ExportProgress &progress = {});

// One printed line of a page: its text items left to right.
struct ExportCell
{
    QString text;
    const PreparedItem *item = nullptr;
};

struct ExportRow
{
    qreal top = 0;      // mm
    bool rule = false;  // a horizontal line, no cells
    QList<ExportCell> cells;
};

// The lines of a page as they read on paper: items whose tops are level
// (within 1.5 mm) share a line; barcodes read as their data, pictures are
// left out; rules stand on lines of their own.
QList<ExportRow> pageRows(const PreparedPage &page);

// Writes bytes to path, replacing it. Throws ReportError naming the file.
void writeExportFile(const QString &path, const QByteArray &bytes);

} // namespace pos::reports
