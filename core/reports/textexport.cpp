/*
 * Turns prepared pages into character lines and from those into plain text, printer bytes or new
 * pages in a fixed-width font. pageLines does the shared work: it takes the rows of pageRows and
 * turns millimetre positions into columns. csvText skips that step and writes the cells of the
 * rows directly. Each export reports progress once per finished page through tick.
 */
#include "core/reports/textexport.h"

#include "core/devices/rawprinterport.h"
#include "core/reports/reporterror.h"

#include <QCoreApplication>
#include <QFont>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace pos::reports {

namespace {

constexpr qreal mmPerChar = 1.9;
constexpr qreal textLineMm = 4.2;

int columnsOf(const PreparedPage &page)
{
    // An 80 mm roll gives 80 / 1.9 = 42 columns; very narrow pages still get 20. The width sets
    // the length of rules, and text lines are not cut to it.
    return std::max(20, int(std::lround(page.size.width() / mmPerChar)));
}

QStringList pageLines(const PreparedPage &page)
{
    const int width = columnsOf(page);
    QStringList lines;
    for (const ExportRow &row : pageRows(page)) {
        if (row.rule) {
            lines << QString(width, QLatin1Char('-'));
            continue;
        }
        QString line;
        for (const ExportCell &cell : row.cells) {
            const QRectF r = cell.item->rect;
            const int len = int(cell.text.size());
            int col;
            // The column is that of the first character, so right and centred text step back by
            // their length. With 5 characters, a right edge at 76 mm gives 40 - 5 = 35, and a
            // centre at 38 mm gives 20 - 2 = 18.
            if (cell.item->align & Qt::AlignRight)
                col = int(std::lround(r.right() / mmPerChar)) - len;
            else if (cell.item->align & Qt::AlignHCenter)
                col = int(std::lround(r.center().x() / mmPerChar)) - len / 2;
            else
                col = int(std::lround(r.left() / mmPerChar));
            // Never over what is already on the line.
            const int minCol = line.isEmpty() ? 0 : int(line.size()) + 1;
            // This also lifts a negative column to 0, which long right-aligned or centred text can
            // produce. Later cells keep at least one space from the text before them and move
            // right if needed.
            col = std::max(col, minCol);
            line += QString(col - int(line.size()), QLatin1Char(' '));
            line += cell.text;
        }
        lines << line;
    }
    return lines;
}

QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer ones are added: a;"b" becomes "a;""b""".
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void tick(const ExportProgress &progress, int page, int count)
{
    // The callback is optional, and calling an empty std::function would throw. Pages are counted
    // from 1.
    if (progress)
        progress(page, count);
}

} // namespace

QString plainText(const PreparedReport &report, const ExportProgress &progress)
{
    QString out;
    const int count = int(report.pages.size());
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out += QLatin1Char('\f');
        for (const QString &line : pageLines(report.pages[i]))
            out += line + QLatin1Char('\n');
        tick(progress, i + 1, count);
    }
    return out;
}

QByteArray csvText(const PreparedReport &report, const ExportProgress &progress)
{
    QByteArray out("\xEF\xBB\xBF");
    const int count = int(report.pages.size());
    for (int i = 0; i < count; ++i) {
        for (const ExportRow &row : pageRows(report.pages[i])) {
            // Rules hold no data and give no row. Pages follow each other without a separator.
            if (row.rule)
                continue;
            QStringList fields;
            for (const ExportCell &cell : row.cells)
                fields << csvField(cell.text);
            out += fields.join(QLatin1Char(';')).toUtf8() + "\r\n";
        }
        tick(progress, i + 1, count);
    }
    return out;
}

PreparedReport textAsReport(const PreparedReport &report, const ExportProgress &progress)
{
    PreparedReport out;
    out.name = report.name;
    const int count = int(report.pages.size());
    for (int i = 0; i < count; ++i) {
        const PreparedPage &source = report.pages[i];
        const QStringList lines = pageLines(source);
        PreparedPage page;
        const qreal margin = 2;
        // The page grows when its lines need more room: 80 lines take 80 * 4.2 + 4 = 340 mm, more
        // than the 297 of an A4 sheet.
        page.size = QSizeF(source.size.width(), std::max(source.size.height(), lines.size() * textLineMm + 2 * margin));
        // The size follows from the column width: 1.9 / 0.6 is 3.17 mm or about 9 points, and the
        // factor 0.95 brings it to about 8.5, so a full line stays a little narrower than the
        // page.
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        font.setStyleHint(QFont::Monospace);
        // A character of the fixed font is about 0.6 of its size wide.
        font.setPointSizeF(mmPerChar / 0.6 * 72 / 25.4 * 0.95);
        for (int l = 0; l < lines.size(); ++l) {
            PreparedItem it;
            it.kind = PreparedItem::Text;
            it.rect = QRectF(0, margin + l * textLineMm, page.size.width(), textLineMm);
            it.text = lines[l];
            it.font = font;
            // Lines stand at a fixed pitch, so a wrapped one would run into the next.
            it.wrap = false;
            page.items.append(it);
        }
        out.pages.append(page);
        tick(progress, i + 1, count);
    }
    return out;
}

QByteArray dotMatrixBytes(const PreparedReport &report, const ExportProgress &progress)
{
    QByteArray out;
    const int count = int(report.pages.size());
    for (int i = 0; i < count; ++i) {
        for (const QString &line : pageLines(report.pages[i])) {
            QByteArray bytes;
            bytes.reserve(line.size());
            // A character beyond the 16-bit range is two QChars and so prints as two question
            // marks.
            for (QChar c : line)
                bytes += c.unicode() < 256 ? char(c.unicode()) : '?';
            out += bytes + "\r\n";
        }
        out += '\f';
        tick(progress, i + 1, count);
    }
    return out;
}

void printDotMatrix(const PreparedReport &report, RawPrinterPort &port, const ExportProgress &progress)
{
    if (report.pages.isEmpty())
        return;
    // The whole report is converted before the port gets its first byte, so progress reaches the
    // last page before printing starts.
    const QByteArray bytes = dotMatrixBytes(report, progress);
    if (!port.write(bytes))
        throw ReportError(QCoreApplication::translate("TextExport", "Cannot print on %1: %2").arg(port.device(), port.errorString()));
}

} // namespace pos::reports
