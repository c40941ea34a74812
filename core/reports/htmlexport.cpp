/*
 * Writes a prepared report as one HTML document that needs no other files. Pages become blocks of
 * fixed size, and the items on them are placed absolutely at their millimetre coordinates, so the
 * layout comes from the report and not from the browser's text flow. The small helpers produce CSS
 * fragments that end in a semicolon, which htmlDocument joins into style attributes. Pictures and
 * barcodes are embedded as PNG data.
 */
#include "core/reports/htmlexport.h"

#include "core/reports/imageexport.h"

#include <QBuffer>
#include <QImage>

namespace pos::reports {

namespace {

// QString::number ignores the user's locale, which matters here: CSS needs a decimal point, so
// 12.5 must come out as 12.50mm and not with a comma.
QString mm(qreal v)
{
    return QString::number(v, 'f', 2) + QStringLiteral("mm");
}

QString box(const QRectF &r)
{
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
        .arg(mm(r.left()), mm(r.top()), mm(r.width()), mm(r.height()));
}

// Encodes the image in memory as a data URI, so it can stand directly in a src attribute. Base64
// is plain ASCII, hence fromLatin1.
QString pngData(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

QString fontStyle(const QFont &font)
{
    // The family sits in single quotes inside a style attribute in double quotes. Escaping takes
    // care of the double quotes, but toHtmlEscaped leaves apostrophes alone, and one of them would
    // end the CSS string early, so they are removed.
    QString s = QStringLiteral("font-family:'%1';").arg(font.family().toHtmlEscaped().remove(QLatin1Char('\'')));
    // A QFont sized in pixels reports a point size of -1, so the pixel size is the fallback.
    if (font.pointSizeF() > 0)
        s += QStringLiteral("font-size:%1pt;").arg(font.pointSizeF(), 0, 'f', 1);
    else if (font.pixelSize() > 0)
        s += QStringLiteral("font-size:%1px;").arg(font.pixelSize());
    if (font.bold())
        s += QStringLiteral("font-weight:bold;");
    if (font.italic())
        s += QStringLiteral("font-style:italic;");
    if (font.underline())
        s += QStringLiteral("text-decoration:underline;");
    return s;
}

} // namespace

QByteArray htmlDocument(const PreparedReport &report, const ExportProgress &progress)
{
    QString out;
    out += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n")
               .arg(report.name.toHtmlEscaped());
    // The page is the positioned parent that the items' left and top refer to. With border-box a
    // frame is drawn inside an item's width and height and does not enlarge it.
    out += QStringLiteral("<style>\nbody{background:#888;margin:0;padding:8px}\n"
                          ".page{position:relative;background:#fff;margin:0 auto 8px auto;overflow:hidden}\n"
                          ".page>div,.page>img{position:absolute;box-sizing:border-box;margin:0;overflow:hidden}\n"
                          "</style>\n</head>\n<body>\n");
    const int count = int(report.pages.size());
    for (int i = 0; i < count; ++i) {
        const PreparedPage &page = report.pages[i];
        out += QStringLiteral("<div class=\"page\" id=\"page%1\" style=\"width:%2;height:%3\">\n")
                   .arg(i + 1)
                   .arg(mm(page.size.width()), mm(page.size.height()));
        // Items are written in report order, and later ones paint over earlier ones where they
        // overlap.
        for (const PreparedItem &it : page.items) {
            switch (it.kind) {
            case PreparedItem::Text: {
                QString style = box(it.rect) + fontStyle(it.font) + QStringLiteral("color:%1;").arg(it.color.name());
                // Right is tested first, then centre; other horizontal alignments, justified text
                // included, come out as left.
                style += it.align & Qt::AlignRight     ? QStringLiteral("text-align:right;")
                         : it.align & Qt::AlignHCenter ? QStringLiteral("text-align:center;")
                                                       : QStringLiteral("text-align:left;");
                // Both settings keep the line breaks and runs of spaces in the text; they differ
                // in whether long lines wrap at the width of the box.
                style += it.wrap ? QStringLiteral("white-space:pre-wrap;") : QStringLiteral("white-space:pre;");
                if (it.frame)
                    style += QStringLiteral("border:%1 solid %2;").arg(mm(it.lineWidth), it.color.name());
                // The values go into one arg() call because that replaces the markers in a single
                // pass. Chained calls would also substitute a "%1" that occurs in the item's own
                // text.
                out += QStringLiteral("<div%1 style=\"%2\">%3</div>\n")
                           .arg(it.rightToLeft ? QStringLiteral(" dir=\"rtl\"") : QString(), style,
                                it.text.toHtmlEscaped());
                break;
            }
            case PreparedItem::Line: {
                const QString border = QStringLiteral("%1 %2 %3;").arg(mm(it.lineWidth),
                                                                       it.dashed ? QStringLiteral("dashed")
                                                                                 : QStringLiteral("solid"),
                                                                       it.color.name());
                // A line may run right to left or upwards, giving a negative width or height that
                // CSS does not accept; normalising swaps the edges.
                const QRectF r = it.rect.normalized();
                // A line is an empty box whose single border is the stroke. Heights under 0.01 mm
                // count as horizontal, which absorbs rounding in the coordinates.
                if (r.height() < 0.01)
                    out += QStringLiteral("<div style=\"%1border-top:%2\"></div>\n")
                               .arg(box(QRectF(r.left(), r.top(), r.width(), 0)), border);
                else
                    out += QStringLiteral("<div style=\"%1border-left:%2\"></div>\n")
                               .arg(box(QRectF(r.left(), r.top(), 0, r.height())), border);
                break;
            }
            case PreparedItem::Rect: {
                QString style = box(it.rect)
                                + QStringLiteral("border:%1 %2 %3;")
                                      .arg(mm(it.lineWidth), it.dashed ? QStringLiteral("dashed") : QStringLiteral("solid"),
                                           it.color.name());
                // An invalid colour means no fill, so the background is left out and items beneath
                // stay visible.
                if (it.fill.isValid())
                    style += QStringLiteral("background:%1;").arg(it.fill.name());
                out += QStringLiteral("<div style=\"%1\"></div>\n").arg(style);
                break;
            }
            case PreparedItem::Picture:
                if (!it.image.isNull())
                    out += QStringLiteral("<img alt=\"\" style=\"%1\" src=\"%2\">\n").arg(box(it.rect), pngData(it.image));
                break;
            case PreparedItem::Barcode:
                // The barcode goes out as a picture, with its text in alt so that the content
                // stays readable without the image.
                out += QStringLiteral("<img alt=\"%1\" style=\"%2\" src=\"%3\">\n")
                           .arg(it.text.toHtmlEscaped(), box(it.rect), pngData(itemImage(it, 300)));
                break;
            }
        }
        out += QStringLiteral("</div>\n");
        // The callback is optional. It runs after a page is complete and counts from 1, so the
        // last call has both numbers equal; a report without pages makes no call.
        if (progress)
            progress(i + 1, count);
    }
    out += QStringLiteral("</body>\n</html>\n");
    return out.toUtf8();
}

} // namespace pos::reports
