/*
 * Lists the export formats, sends a report to the writer of the chosen one, and supplies two
 * pieces the writers share. exportToFile either lets a builder make the whole content and saves it
 * through writeExportFile, or passes the path to a writer that produces its own files. pageRows
 * turns the loose items of a page into lines of cells in reading order, which the line-based
 * exports build on. Failures to write are reported as ReportError.
 */
#include "core/reports/exportfilters.h"

#include "core/reports/documentexport.h"
#include "core/reports/excelexport.h"
#include "core/reports/htmlexport.h"
#include "core/reports/imageexport.h"
#include "core/reports/reporterror.h"
#include "core/reports/reportrenderer.h"
#include "core/reports/textexport.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <algorithm>

namespace pos::reports {

// The captions are only marked for translation here, so whoever shows them has to translate them.
// The entries with an empty extension are the same formats that exportToFile refuses; a new format
// needs both an entry here and a case there.
QList<ExportFormatInfo> exportFormats()
{
    return {
        {ExportFormat::Pdf, QStringLiteral(QT_TRANSLATE_NOOP("ReportExportDialog", "PDF document")), QStringLiteral("pdf")},
        {ExportFormat::Html, QStringLiteral(QT_TRANSLATE_NOOP("ReportExportDialog", "HTML page")), QStringLiteral("html")},
        {ExportFormat::Excel, QStringLiteral(QT_TRANSLATE_NOOP("ReportExportDialog", "Excel workbook")), QStringLiteral("xlsx")},
        {ExportFormat::Xml, QStringLiteral(QT_TRANSLATE_NOOP("ReportExportDialog", "XML document")), QStringLiteral("xml")},
        {ExportFormat::Rtf, QStringLiteral(QT_TRANSLATE_NOOP("ReportExportDialog", "Rich text")), QStringLiteral("rtf")},
        {ExportFormat::Bmp, QStringLiteral(QT_TRANSLATE_NOOP("ReportExportDialog", "BMP picture")), QStringLiteral("bmp")},
        {ExportFormat::Jpeg, QStringLiteral(QT_TRANSLATE_NOOP("ReportExportDialog", "JPEG picture")), QStringLiteral("jpg")},
        {ExportFormat::Tiff, QStringLiteral(QT_TRANSLATE_NOOP("ReportExportDialog", "TIFF picture")), QStringLiteral("tif")},
        {ExportFormat::Gif, QStringLiteral(QT_TRANSLATE_NOOP("ReportExportDialog", "GIF picture")), QStringLiteral("gif")},
        {ExportFormat::Text, QStringLiteral(QT_TRANSLATE_NOOP("ReportExportDialog", "Plain text")), QStringLiteral("txt")},
        {ExportFormat::Csv, QStringLiteral(QT_TRANSLATE_NOOP("ReportExportDialog", "CSV table")), QStringLiteral("csv")},
        {ExportFormat::Email, QStringLiteral(QT_TRANSLATE_NOOP("ReportExportDialog", "E-mail (PDF attached)")), QString()},
        {ExportFormat::PrinterText, QStringLiteral(QT_TRANSLATE_NOOP("ReportExportDialog", "Text to the printer")), QString()},
        {ExportFormat::DotMatrix, QStringLiteral(QT_TRANSLATE_NOOP("ReportExportDialog", "Dot-matrix printer")), QString()},
    };
}

// A format missing from the list comes back with an empty caption and extension instead of an
// error.
ExportFormatInfo exportFormatInfo(ExportFormat format)
{
    for (const ExportFormatInfo &info : exportFormats())
        if (info.format == format)
            return info;
    return {format, QString(), QString()};
}

QStringList exportToFile(const PreparedReport &report, ExportFormat format, const QString &path,
                         const ExportProgress &progress)
{
    switch (format) {
    case ExportFormat::Pdf:
        renderToPdf(report, path, 1, report.name);
        // The PDF renderer is not given the callback, so progress is reported once at the end, as
        // the last page. An empty report gets no call.
        if (progress && !report.pages.isEmpty())
            progress(report.pages.size(), report.pages.size());
        return {path};
    case ExportFormat::Html:
        // The document is complete before the target file is opened, so an error while building it
        // leaves an existing file untouched.
        writeExportFile(path, htmlDocument(report, progress));
        return {path};
    case ExportFormat::Excel:
        exportExcel(report, path, progress);
        return {path};
    case ExportFormat::Xml:
        writeExportFile(path, xmlDocument(report, progress));
        return {path};
    case ExportFormat::Rtf:
        writeExportFile(path, rtfDocument(report, progress));
        return {path};
    case ExportFormat::Bmp:
    case ExportFormat::Jpeg:
    case ExportFormat::Tiff:
    case ExportFormat::Gif:
        // The image writer decides how many files there are, so its own list is returned instead
        // of the single path.
        return exportImages(report, format, path, progress);
    case ExportFormat::Text:
        writeExportFile(path, plainText(report, progress).toUtf8());
        return {path};
    case ExportFormat::Csv:
        writeExportFile(path, csvText(report, progress));
        return {path};
    // These formats have no file to write; they leave the switch and end in the throw below.
    case ExportFormat::Email:
    case ExportFormat::PrinterText:
    case ExportFormat::DotMatrix:
        break;
    }
    throw ReportError(QStringLiteral("The format \"%1\" does not write a file").arg(exportFormatInfo(format).caption));
}

QList<ExportRow> pageRows(const PreparedPage &page)
{
    QList<ExportRow> rows;
    // Cells point into page.items, so the page must outlive the returned rows and its item list
    // must not change meanwhile.
    QList<const PreparedItem *> items;
    for (const PreparedItem &it : page.items) {
        if (it.kind == PreparedItem::Line) {
            // Only horizontal lines become rules; upright and slanting ones are dropped, as are
            // boxes.
            if (it.rect.height() < 0.01) {
                ExportRow rule;
                rule.top = it.rect.top();
                rule.rule = true;
                rows.append(rule);
            }
        } else if (it.kind == PreparedItem::Text || it.kind == PreparedItem::Barcode) {
            items.append(&it);
        }
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const PreparedItem *a, const PreparedItem *b) { return a->rect.top() < b->rect.top(); });
    int i = 0;
    // The 1.5 mm are measured from the topmost item of the line, not from the previous item, so a
    // staircase of items cannot chain into one line: tops 10, 11 and 12 give one line with the
    // first two and another with the third.
    while (i < items.size()) {
        const qreal top = items[i]->rect.top();
        QList<const PreparedItem *> line;
        while (i < items.size() && items[i]->rect.top() - top < 1.5)
            line.append(items[i++]);
        // Items of one line may differ slightly in height on the page, so they are sorted again by
        // left edge to read from left to right.
        std::stable_sort(line.begin(), line.end(),
                         [](const PreparedItem *a, const PreparedItem *b) { return a->rect.left() < b->rect.left(); });
        ExportRow row;
        row.top = top;
        for (const PreparedItem *it : line) {
            QString t = it->text;
            // A text of several printed lines becomes one cell, its line breaks turned into
            // spaces. Cells that are blank after trimming are dropped, and so is a line left
            // without cells.
            t.replace(QLatin1Char('\n'), QLatin1Char(' '));
            t = t.trimmed();
            if (!t.isEmpty())
                row.cells.append({t, it});
        }
        if (!row.cells.isEmpty())
            rows.append(row);
    }
    // Rules were added before the text lines, and the stable sort keeps that order, so a rule at
    // the same height as a text line comes first.
    std::stable_sort(rows.begin(), rows.end(), [](const ExportRow &a, const ExportRow &b) { return a.top < b.top; });
    return rows;
}

void writeExportFile(const QString &path, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit. After a short
    // write, commit is not reached and the previous file stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QCoreApplication::translate("ExportFilters", "Cannot write %1: %2").arg(path, file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw ReportError(QCoreApplication::translate("ExportFilters", "Cannot write %1: %2").arg(path, file.errorString()));
}

} // namespace pos::reports
