/*
 * Writes a prepared report to an .xlsx file with libxlsxwriter. A first pass over all pages
 * derives one set of columns from the left edges of the items; a second pass writes the lines from
 * pageRows, putting each cell in the column its position falls in. Column widths grow during that
 * pass and are applied after it. The first library error ends the writing and is thrown as a
 * ReportError once the workbook has been closed.
 */
#include "core/reports/excelexport.h"

#include "core/reports/reporterror.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>

namespace pos::reports {

namespace {

// Columns 4 mm apart at least: items starting closer share a column.
QList<qreal> columnStarts(const PreparedReport &report)
{
    // The edges of all pages go into one list, so a column means the same place on every page.
    QList<qreal> lefts;
    for (const PreparedPage &page : report.pages)
        for (const ExportRow &row : pageRows(page))
            for (const ExportCell &cell : row.cells)
                lefts << cell.item->rect.left();
    std::sort(lefts.begin(), lefts.end());
    QList<qreal> starts;
    // The distance is measured from the last column start, not from the previous edge: 10, 13 and
    // 16 mm give columns at 10 and 16.
    for (qreal l : lefts)
        if (starts.isEmpty() || l - starts.last() >= 4)
            starts << l;
    return starts;
}

// Picks the last start that is not to the right of the item; this relies on starts being in
// ascending order.
int columnOf(const QList<qreal> &starts, qreal left)
{
    int col = 0;
    for (int i = 0; i < starts.size(); ++i)
        if (starts[i] <= left + 0.001)
            col = i;
    return col;
}

// Commas must separate groups of three: "1,234.50" becomes 1234.5, while "12,34" stays text. The
// caller may use value only when the result is true.
bool asNumber(const QString &text, double &value)
{
    static const QRegularExpression amount(QStringLiteral("^-?(\\d{1,3}(,\\d{3})+|\\d+)(\\.\\d+)?$"));
    if (!amount.match(text).hasMatch())
        return false;
    // Codes with leading zeros (barcodes, item codes) stay text.
    const QString digits = text.startsWith(QLatin1Char('-')) ? text.mid(1) : text;
    // "007" stays text, but "0" and "0.50" are numbers.
    if (digits.size() > 1 && digits.startsWith(QLatin1Char('0')) && !digits.startsWith(QLatin1String("0.")))
        return false;
    bool ok = false;
    value = QString(text).remove(QLatin1Char(',')).toDouble(&ok);
    // A double holds about 15 significant digits, so longer codes stay text rather than lose their
    // last digits.
    return ok && digits.size() <= 15;
}

} // namespace

void exportExcel(const PreparedReport &report, const QString &path, const ExportProgress &progress)
{
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook *book = workbook_new(file.constData());
    if (!book)
        throw ReportError(QCoreApplication::translate("ExcelExport", "Cannot write %1: the workbook could not be started").arg(path));
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Report");
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);
    const QList<qreal> starts = columnStarts(report);
    // Widths are in characters, with 8 as the minimum; a report without cells still gets one
    // column.
    QList<int> widths(std::max<qsizetype>(1, starts.size()), 8);
    lxw_row_t rowNo = 0;
    lxw_error error = LXW_NO_ERROR;
    const int count = int(report.pages.size());
    for (int i = 0; i < count && error == LXW_NO_ERROR; ++i) {
        for (const ExportRow &row : pageRows(report.pages[i])) {
            if (row.rule)
                continue;
            int lastCol = -1;
            for (const ExportCell &cell : row.cells) {
                // Two items of a line can fall in the same column, so the later one moves right
                // instead of overwriting the earlier. This can run past the last start, and widths
                // then grows with it.
                int col = std::max(columnOf(starts, cell.item->rect.left()), lastCol + 1);
                lastCol = col;
                if (col >= widths.size())
                    widths.resize(col + 1, 8);
                lxw_format *format = cell.item->font.bold() ? bold : nullptr;
                double value = 0;
                if (asNumber(cell.text, value)) {
                    error = worksheet_write_number(sheet, rowNo, lxw_col_t(col), value, format);
                } else {
                    const QByteArray utf8 = cell.text.toUtf8();
                    error = worksheet_write_string(sheet, rowNo, lxw_col_t(col), utf8.constData(), format);
                }
                // The longest text plus two characters sets the width, up to 60.
                widths[col] = std::max(widths[col], std::min(60, int(cell.text.size()) + 2));
                if (error != LXW_NO_ERROR)
                    break;
            }
            ++rowNo;
            if (error != LXW_NO_ERROR)
                break;
        }
        if (progress)
            progress(i + 1, count);
    }
    for (int c = 0; c < widths.size() && error == LXW_NO_ERROR; ++c)
        error = worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), widths[c], nullptr);
    // Closing writes the file and frees the workbook, so it is done after a failed write as well.
    // An earlier error takes precedence over the one from closing.
    const lxw_error closed = workbook_close(book);
    if (error == LXW_NO_ERROR)
        error = closed;
    if (error != LXW_NO_ERROR)
        throw ReportError(QCoreApplication::translate("ExcelExport", "Cannot write %1: %2").arg(path, QString::fromUtf8(lxw_strerror(error))));
}

} // namespace pos::reports
