/*
 * Builds a prepared report as XML or as RTF, entirely in memory, and returns the bytes. The XML
 * writer walks the items of each page in their stored order and keeps their exact rectangles. The
 * RTF writer works from the lines that pageRows makes, so it carries texts, barcode data and
 * horizontal rules but no pictures or boxes. Both pass text through their own filter first, and
 * both call progress after each page if a callback was given.
 */
#include "core/reports/documentexport.h"

#include <QBuffer>
#include <QXmlStreamWriter>

#include <cmath>

namespace pos::reports {

namespace {

// Fixed notation with two decimals and a '.' whatever the locale, so the numbers read the same on
// every machine.
QString num(qreal v)
{
    return QString::number(v, 'f', 2);
}

// Must be called right after writeStartElement: attributes can no longer be added once characters
// have been written.
void writeRect(QXmlStreamWriter &xml, const QRectF &r)
{
    xml.writeAttribute(QStringLiteral("x"), num(r.x()));
    xml.writeAttribute(QStringLiteral("y"), num(r.y()));
    xml.writeAttribute(QStringLiteral("width"), num(r.width()));
    xml.writeAttribute(QStringLiteral("height"), num(r.height()));
}

// Only the horizontal flags count; an item with neither right nor centre set is reported as left.
QString alignName(Qt::Alignment a)
{
    if (a & Qt::AlignRight)
        return QStringLiteral("right");
    if (a & Qt::AlignHCenter)
        return QStringLiteral("center");
    return QStringLiteral("left");
}

// XML 1.0 cannot hold most control characters, even escaped.
QString xmlSafe(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Tab, line feed and carriage return are the only characters below 0x20 that XML 1.0
        // allows; one of the others would make the whole document unreadable to a parser.
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r')
            continue;
        if (u == 0xFFFE || u == 0xFFFF)
            continue;
        out += c;
    }
    return out;
}

// Makes text fit for the body of an RTF file, with plain ASCII output. Backslash and braces are
// RTF syntax and get a backslash in front. Tabs and line breaks become spaces, since the layout
// depends on exactly one tab per placed item.
QByteArray rtfText(const QString &text)
{
    QByteArray out;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t' || u == '\n' || u == '\r') {
            out += ' ';
        } else if (u < 0x20) {
            continue;
        } else if (u < 0x80) {
            out += char(u);
        } else {
            // Unicode escape with '?' for readers without Unicode.
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

// A twip is 1/1440 inch: 210 mm gives 11906.
int twips(qreal mm)
{
    return int(std::lround(mm * 1440 / 25.4));
}

} // namespace

QByteArray xmlDocument(const PreparedReport &report, const ExportProgress &progress)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&buffer);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("report"));
    xml.writeAttribute(QStringLiteral("name"), xmlSafe(report.name));
    xml.writeAttribute(QStringLiteral("pages"), QString::number(report.pages.size()));
    xml.writeAttribute(QStringLiteral("units"), QStringLiteral("mm"));
    const int count = int(report.pages.size());
    for (int i = 0; i < count; ++i) {
        const PreparedPage &page = report.pages[i];
        xml.writeStartElement(QStringLiteral("page"));
        xml.writeAttribute(QStringLiteral("number"), QString::number(i + 1));
        xml.writeAttribute(QStringLiteral("width"), num(page.size.width()));
        xml.writeAttribute(QStringLiteral("height"), num(page.size.height()));
        for (const PreparedItem &it : page.items) {
            switch (it.kind) {
            case PreparedItem::Text:
                xml.writeStartElement(QStringLiteral("text"));
                writeRect(xml, it.rect);
                xml.writeAttribute(QStringLiteral("align"), alignName(it.align));
                xml.writeAttribute(QStringLiteral("font"), it.font.family());
                xml.writeAttribute(QStringLiteral("size"), num(it.font.pointSizeF()));
                // Bold and direction are written only when they apply; a missing attribute means
                // regular weight and left to right.
                if (it.font.bold())
                    xml.writeAttribute(QStringLiteral("bold"), QStringLiteral("true"));
                if (it.rightToLeft)
                    xml.writeAttribute(QStringLiteral("direction"), QStringLiteral("rtl"));
                xml.writeCharacters(xmlSafe(it.text));
                xml.writeEndElement();
                break;
            // Lines and boxes differ only in the element name, so they share one branch.
            case PreparedItem::Line:
            case PreparedItem::Rect:
                xml.writeStartElement(it.kind == PreparedItem::Line ? QStringLiteral("line") : QStringLiteral("rect"));
                writeRect(xml, it.rect);
                xml.writeAttribute(QStringLiteral("lineWidth"), num(it.lineWidth));
                xml.writeEndElement();
                break;
            case PreparedItem::Picture: {
                xml.writeStartElement(QStringLiteral("picture"));
                writeRect(xml, it.rect);
                QByteArray png;
                QBuffer pngBuffer(&png);
                pngBuffer.open(QIODevice::WriteOnly);
                // A null image leaves the element empty but still in place with its rectangle.
                if (!it.image.isNull())
                    it.image.save(&pngBuffer, "PNG");
                xml.writeCharacters(QString::fromLatin1(png.toBase64()));
                xml.writeEndElement();
                break;
            }
            case PreparedItem::Barcode:
                xml.writeStartElement(QStringLiteral("barcode"));
                writeRect(xml, it.rect);
                xml.writeAttribute(QStringLiteral("type"), QStringLiteral("code128"));
                xml.writeCharacters(xmlSafe(it.text));
                xml.writeEndElement();
                break;
            }
        }
        xml.writeEndElement();
        if (progress)
            progress(i + 1, count);
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

QByteArray rtfDocument(const PreparedReport &report, const ExportProgress &progress)
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}\n";
    // RTF gets one paper size for the whole document, taken from the first page, with a height of
    // at least 20 mm. The zero margins matter for the tab stops: they make a stop's position equal
    // to the item's distance from the paper's left edge.
    if (!report.pages.isEmpty()) {
        const QSizeF size = report.pages.first().size;
        out += "\\paperw" + QByteArray::number(twips(size.width())) + "\\paperh"
               + QByteArray::number(twips(std::max<qreal>(size.height(), 20)))
               + "\\margl0\\margr0\\margt0\\margb0\n";
    }
    const int count = int(report.pages.size());
    for (int i = 0; i < count; ++i) {
        const PreparedPage &page = report.pages[i];
        // The break goes before each page but the first, so no empty page follows the last one.
        if (i > 0)
            out += "\\page\n";
        for (const ExportRow &row : pageRows(page)) {
            if (row.rule) {
                // A rule is an empty paragraph with a bottom border; the 2 point font keeps it
                // from taking the height of a text line.
                out += "{\\pard\\brdrb\\brdrs\\brdrw10\\fs4\\par}\n";
                continue;
            }
            // Tab stops are paragraph settings and have to stand before the text, so the two are
            // collected apart and joined at the end of the row.
            QByteArray stops;
            QByteArray text;
            int size = 20;
            bool first = true;
            for (const ExportCell &cell : row.cells) {
                const PreparedItem &it = *cell.item;
                // RTF counts font sizes in half points: 10.5 pt becomes 21, and the default of 20
                // is 10 pt. The first cell sets the size for the whole line.
                if (first && it.font.pointSizeF() > 0)
                    size = int(std::lround(it.font.pointSizeF() * 2));
                QByteArray piece = rtfText(cell.text);
                if (it.font.bold())
                    piece = "{\\b " + piece + "}";
                // Each stop added is matched by one \tab in the text, in the same order.
                // Right-aligned items use their right edge, centred ones their middle, the others
                // their left edge.
                if (it.align & Qt::AlignRight) {
                    stops += "\\tqr\\tx" + QByteArray::number(twips(it.rect.right()));
                    text += "\\tab " + piece;
                } else if (it.align & Qt::AlignHCenter) {
                    stops += "\\tqc\\tx" + QByteArray::number(twips(it.rect.center().x()));
                    // An item that begins within 1 mm of the paper edge starts the line without a
                    // tab.
                    text += "\\tab " + piece;
                } else if (first && it.rect.left() < 1) {
                    text += piece;
                } else {
                    stops += "\\tx" + QByteArray::number(twips(it.rect.left()));
                    text += "\\tab " + piece;
                }
                first = false;
            }
            // \pard clears the tab stops and \plain the character settings, so no line inherits
            // those of the line before.
            out += "{\\pard\\plain" + stops + "\\f0\\fs" + QByteArray::number(size) + ' ' + text + "\\par}\n";
        }
        if (progress)
            progress(i + 1, count);
    }
    out += "}\n";
    return out;
}

} // namespace pos::reports
