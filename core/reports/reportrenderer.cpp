/*
 * Puts prepared pages on paper, into a PDF or into plain text. renderToPdf() opens a writer and
 * passes it to renderToDevice(), which sets the page sizes, starts the pages and calls paintPage()
 * with the device's pixels per millimetre. textDump() paints nothing and rebuilds the reading
 * order from the item positions alone.
 */
#include "core/reports/reportrenderer.h"

#include "core/reports/barcode.h"
#include "core/reports/reporterror.h"

#include <QCoreApplication>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>

#include <algorithm>

namespace pos::reports {

namespace {

QRectF scaled(const QRectF &r, qreal k)
{
    return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
}

// A line is at least one device pixel wide. At 600 dpi, k is about 23.6, so 0.02 mm would be half
// a pixel and is raised to 1.
QPen penFor(const PreparedItem &it, qreal k)
{
    QPen pen(it.color);
    pen.setWidthF(std::max<qreal>(it.lineWidth * k, 1.0));
    pen.setStyle(it.dashed ? Qt::DashLine : Qt::SolidLine);
    return pen;
}

// The list holds widths in modules, bars and spaces in turn, beginning with a bar. An empty list
// draws nothing, not even the caption.
void paintBarcode(QPainter &p, const PreparedItem &it, qreal k)
{
    const QList<int> modules = code128Modules(it.text);
    const QRectF r = scaled(it.rect, k);
    if (modules.isEmpty())
        return;
    qreal textHeight = 0;
    if (it.showText) {
        // Set before the metrics are read, since they describe the painter's current font.
        p.setFont(it.font);
        textHeight = p.fontMetrics().height();
    }
    // Counting the quiet zones in keeps the whole code inside its box. A code of 90 modules gives
    // 110 in total; in a box 55 mm wide each module is 0.5 mm and the first bar starts 5 mm in.
    int total = 20; // quiet zones of ten modules each side
    for (int m : modules)
        total += m;
    const qreal unit = r.width() / total;
    qreal x = r.x() + unit * 10;
    // The bars keep at least half of the box, even if the caption then reaches below it.
    const qreal barHeight = std::max<qreal>(r.height() - textHeight, r.height() / 2);
    bool bar = true;
    for (int m : modules) {
        if (bar)
            p.fillRect(QRectF(x, r.y(), unit * m, barHeight), Qt::black);
        x += unit * m;
        bar = !bar;
    }
    if (it.showText) {
        p.setPen(Qt::black);
        p.drawText(QRectF(r.x(), r.y() + barHeight, r.width(), textHeight), Qt::AlignHCenter | Qt::AlignTop, it.text);
    }
}

} // namespace

// Items are painted in list order, so later ones cover earlier ones. k scales the positions and
// line widths only; the fonts are passed on unscaled.
void paintPage(QPainter &p, const PreparedPage &page, qreal k)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (const PreparedItem &it : page.items) {
        const QRectF r = scaled(it.rect, k);
        switch (it.kind) {
        case PreparedItem::Text: {
            p.setFont(it.font);
            p.setPen(it.color);
            QTextOption opt(it.align);
            opt.setWrapMode(it.wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
            opt.setTextDirection(it.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
            // The template's alignment is where the text sits on paper,
            // whatever its direction.
            opt.setAlignment(it.align | Qt::AlignAbsolute);
            p.drawText(r, it.text, opt);
            if (it.frame) {
                p.setPen(penFor(it, k));
                // A filled rectangle painted earlier leaves its brush in the painter, and the
                // frame would then be filled over the text.
                p.setBrush(Qt::NoBrush);
                p.drawRect(r);
            }
            break;
        }
        case PreparedItem::Line:
            p.setPen(penFor(it, k));
            // Runs from corner to corner of the box: zero height gives a horizontal rule, zero
            // width a vertical one.
            p.drawLine(r.topLeft(), r.bottomRight());
            break;
        case PreparedItem::Rect:
            p.setPen(penFor(it, k));
            p.setBrush(it.fill.isValid() ? QBrush(it.fill) : QBrush(Qt::NoBrush));
            p.drawRect(r);
            break;
        case PreparedItem::Picture:
            p.drawImage(r, it.image);
            break;
        case PreparedItem::Barcode:
            paintBarcode(p, it, k);
            break;
        }
    }
    p.restore();
}

void renderToDevice(const PreparedReport &report, QPagedPaintDevice &device, int copies)
{
    if (report.pages.isEmpty())
        return;
    auto pageSize = [](const PreparedPage &page) {
        // A roll page shorter than a few centimetres still gets a sane size.
        return QPageSize(QSizeF(page.size.width(), std::max<qreal>(page.size.height(), 20)), QPageSize::Millimeter,
                         QString(), QPageSize::ExactMatch);
    };
    // The item positions already include the template's margins, so the device must not add its
    // own.
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // Set before begin(), which opens the first page.
    device.setPageSize(pageSize(report.pages.first()));
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(QCoreApplication::translate("ReportRenderer", "Cannot start printing: the output device refused"));
    bool first = true;
    // Copies come out as whole sets, pages 1 2 3 then 1 2 3. A count below 1 still prints one set.
    for (int copy = 0; copy < std::max(1, copies); ++copy) {
        for (const PreparedPage &page : report.pages) {
            if (!first) {
                // The size applies to the page that newPage() opens, so it has to be set first.
                // This lets roll pages of different lengths follow each other.
                device.setPageSize(pageSize(page));
                if (!device.newPage()) {
                    painter.end();
                    throw ReportError(QCoreApplication::translate("ReportRenderer", "Cannot start a new page on the output device"));
                }
            }
            first = false;
            const qreal k = device.logicalDpiX() / 25.4;
            paintPage(painter, page, k);
        }
    }
    if (!painter.end())
        throw ReportError(QCoreApplication::translate("ReportRenderer", "Printing did not finish on the output device"));
}

void renderToPdf(const PreparedReport &report, const QString &path, int copies, const QString &title)
{
    {
        // Opening the file here first yields the system's reason for a failure. It also empties an
        // existing file. The inner block closes it again before the writer opens the same path.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly))
            throw ReportError(QCoreApplication::translate("ReportRenderer", "Cannot write %1: %2").arg(path, probe.errorString()));
    }
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setCreator(QStringLiteral("POS"));
    if (!title.isEmpty())
        writer.setTitle(title);
    if (report.pages.isEmpty()) {
        // An empty report still gives a valid (blank) document.
        QPainter p(&writer);
        return;
    }
    renderToDevice(report, writer, copies);
}

QString textDump(const PreparedReport &report)
{
    QString out;
    int pageNo = 0;
    for (const PreparedPage &page : report.pages) {
        ++pageNo;
        out += QStringLiteral("=== page %1 ===\n").arg(pageNo);
        // Rules stand on lines of their own; the other items are grouped
        // into lines by their tops (within 1.5 mm: a bigger font sits higher).
        QList<const PreparedItem *> items;
        // Each finished line is stored with its top, so that rules and text can be merged by
        // position at the end.
        QList<QPair<qreal, QString>> rows;
        for (const PreparedItem &it : page.items) {
            if (it.kind == PreparedItem::Line) {
                // Only horizontal rules are shown; upright and slanted lines are dropped, as are
                // rectangles.
                if (it.rect.height() < 0.01)
                    rows.append({it.rect.top(), QStringLiteral("--------------------------------")});
            } else if (it.kind != PreparedItem::Rect) {
                items.append(&it);
            }
        }
        std::stable_sort(items.begin(), items.end(), [](const PreparedItem *a, const PreparedItem *b) {
            return a->rect.top() < b->rect.top();
        });
        int i = 0;
        while (i < items.size()) {
            const qreal top = items[i]->rect.top();
            QList<const PreparedItem *> line;
            // Distance is measured from the first item of the line, not from the one before. Tops
            // of 10, 11.4 and 12.8 give one line with the first two and another with the third.
            while (i < items.size() && items[i]->rect.top() - top < 1.5)
                line.append(items[i++]);
            std::stable_sort(line.begin(), line.end(), [](const PreparedItem *a, const PreparedItem *b) {
                return a->rect.left() < b->rect.left();
            });
            QStringList parts;
            for (const PreparedItem *it : line) {
                if (it->kind == PreparedItem::Text) {
                    QString t = it->text;
                    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
                    // Blank texts add no part, and a line without parts is left out.
                    if (!t.trimmed().isEmpty())
                        parts << t.trimmed();
                } else if (it->kind == PreparedItem::Barcode) {
                    parts << QStringLiteral("[barcode %1]").arg(it->text);
                } else if (it->kind == PreparedItem::Picture) {
                    parts << QStringLiteral("[picture]");
                }
            }
            if (!parts.isEmpty())
                rows.append({top, parts.join(QStringLiteral("  "))});
        }
        // The sort is stable and rules were added first, so a rule comes before text with the same
        // top.
        std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        for (const auto &row : rows)
            out += row.second + QLatin1Char('\n');
    }
    return out;
}

} // namespace pos::reports
