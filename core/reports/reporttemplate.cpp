/*
 * Converts report templates between XML and the ReportTemplate structure. loadTemplate() reads a
 * file and passes its bytes to parseTemplate(), which has a Reader walk the document once from
 * start to end. Anything the Reader does not accept ends the parse with a ReportError that gives
 * the position. writeTemplate() produces the same elements again and leaves out many values that
 * the Reader fills in by default, so a changed default or a new attribute concerns both
 * directions.
 */
#include "core/reports/reporttemplate.h"

#include "core/reports/reporterror.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace pos::reports {

namespace {

// Each read function is entered with the parser on the start tag of its element and returns with
// it on the matching end tag. Attributes must be fetched before the content, because they are gone
// once the parser moves on. One Reader serves one document.
class Reader
{
public:
    Reader(const QByteArray &xml, const QString &fileName) : m_xml(xml), m_file(fileName) {}

    ReportTemplate read()
    {
        ReportTemplate tpl;
        // False here means either malformed XML or input without any element, hence the two
        // messages.
        if (!m_xml.readNextStartElement())
            fail(m_xml.hasError() ? m_xml.errorString() : QStringLiteral("the file holds no template"));
        if (m_xml.name() != QLatin1String("report"))
            fail(QStringLiteral("the root element must be <report>, not <%1>").arg(m_xml.name()));
        tpl.name = attr("name");
        while (m_xml.readNextStartElement()) {
            // A view into the parser's data, to be used only before the parser moves on.
            const auto n = m_xml.name();
            if (n == QLatin1String("page")) {
                // The structure's own value serves as the default, so a missing attribute leaves
                // it as it was.
                tpl.pageWidth = number("width", tpl.pageWidth);
                tpl.pageHeight = number("height", tpl.pageHeight);
                if (has("margins"))
                    tpl.margins = margins(attr("margins"));
                if (has("font"))
                    tpl.fontFamily = attr("font");
                tpl.fontSize = number("size", tpl.fontSize);
                // Only the width is checked; the height is taken as given.
                if (tpl.pageWidth <= 0)
                    fail(QStringLiteral("the page width must be above 0"));
                // Moves to the end tag. Without it the next readNextStartElement() would meet that
                // end tag, return false and end the loop, dropping the rest of the template.
                m_xml.skipCurrentElement();
            } else if (n == QLatin1String("printer")) {
                if (has("name"))
                    tpl.printer = attr("name");
                // Fractions are cut off before the check: 2.9 becomes 2, and 0.5 becomes 0 and is
                // refused.
                tpl.copies = int(number("copies", tpl.copies));
                if (tpl.copies < 1)
                    fail(QStringLiteral("copies must be at least 1"));
                m_xml.skipCurrentElement();
            } else if (n == QLatin1String("dataset")) {
                tpl.datasets.append(readDataset());
            } else if (n == QLatin1String("title")) {
                // A second <title> replaces the first. The same goes for the page header, the
                // summary and the page footer.
                tpl.title = readBand();
            } else if (n == QLatin1String("pageheader")) {
                tpl.pageHeader = readBand();
            } else if (n == QLatin1String("band")) {
                // <band> and <data> elements share one list, so their order in the file is the
                // order in which they print.
                BodyItem item;
                item.band = readBand();
                tpl.body.append(item);
            } else if (n == QLatin1String("data")) {
                BodyItem item;
                item.kind = BodyItem::Data;
                item.data = readData();
                tpl.body.append(item);
            } else if (n == QLatin1String("summary")) {
                tpl.summary = readBand();
            } else if (n == QLatin1String("pagefooter")) {
                tpl.pageFooter = readBand();
            } else {
                // Unknown elements are refused rather than skipped, so a misspelt tag does not
                // silently lose part of the report.
                fail(QStringLiteral("unknown element <%1>").arg(n));
            }
        }
        // On malformed XML readNextStartElement() returns false just as at a normal end, so the
        // loop stops quietly. This check keeps a half-read template from being returned.
        if (m_xml.hasError())
            fail(m_xml.errorString());
        return tpl;
    }

private:
    // Gives the place where the parser stands now, which is at or behind the cause. Being
    // noreturn, it lets functions with a result end in a call to it.
    [[noreturn]] void fail(const QString &what) const
    {
        throw ReportError(QStringLiteral("Template %1, line %2, column %3: %4")
                              .arg(m_file.isEmpty() ? QStringLiteral("(unnamed)") : m_file)
                              .arg(m_xml.lineNumber())
                              .arg(m_xml.columnNumber())
                              .arg(what));
    }

    bool has(const char *name) const { return m_xml.attributes().hasAttribute(QLatin1String(name)); }
    // A missing attribute reads as empty text. Callers that must tell missing from empty ask has()
    // first.
    QString attr(const char *name) const { return m_xml.attributes().value(QLatin1String(name)).toString(); }

    // Only a missing attribute gives the default; one that is present but empty is an error. The
    // decimal sign is a point whatever the locale, so 2.5 is accepted and 2,5 is refused.
    qreal number(const char *name, qreal def) const
    {
        if (!has(name))
            return def;
        bool ok = false;
        const qreal v = attr(name).toDouble(&ok);
        if (!ok)
            fail(QStringLiteral("attribute %1=\"%2\" is no number").arg(QLatin1String(name), attr(name)));
        return v;
    }

    // Accepts true, yes, 1 and false, no, 0 in upper or lower case. Any other value, even an empty
    // one, is an error and does not fall back to the default.
    bool flag(const char *name, bool def) const
    {
        if (!has(name))
            return def;
        const QString v = attr(name).toLower();
        if (v == QLatin1String("true") || v == QLatin1String("yes") || v == QLatin1String("1"))
            return true;
        if (v == QLatin1String("false") || v == QLatin1String("no") || v == QLatin1String("0"))
            return false;
        fail(QStringLiteral("attribute %1=\"%2\" must be true or false").arg(QLatin1String(name), attr(name)));
    }

    // "10" sets all four sides. "5 10 5 15" means left 5, top 10, right 5 and bottom 15. Two or
    // three numbers are refused. Extra spaces between the numbers do no harm.
    QMarginsF margins(const QString &text) const
    {
        const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QList<qreal> v;
        for (const QString &p : parts) {
            bool ok = false;
            v << p.toDouble(&ok);
            if (!ok)
                fail(QStringLiteral("margins \"%1\" must be numbers").arg(text));
        }
        if (v.size() == 1)
            return QMarginsF(v[0], v[0], v[0], v[0]);
        if (v.size() == 4) // left top right bottom
            return QMarginsF(v[0], v[1], v[2], v[3]);
        fail(QStringLiteral("margins \"%1\" must be one number or four (left top right bottom)").arg(text));
    }

    // Needs a name and a non-blank <sql>. Parameters are optional and keep their order in the
    // file. If <sql> appears twice, the last one counts.
    TemplateDatasetDef readDataset()
    {
        TemplateDatasetDef d;
        d.name = attr("name");
        d.filter = attr("filter");
        if (d.name.isEmpty())
            fail(QStringLiteral("a <dataset> needs a name"));
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("sql")) {
                d.sql = m_xml.readElementText().trimmed();
            } else if (m_xml.name() == QLatin1String("param")) {
                // Fetched before readElementText(), which leaves the start tag and its attributes
                // behind.
                const QString name = attr("name");
                if (name.isEmpty())
                    fail(QStringLiteral("a <param> needs a name"));
                d.params.append({name, m_xml.readElementText().trimmed()});
            } else {
                fail(QStringLiteral("unknown element <%1> in a dataset").arg(m_xml.name()));
            }
        }
        // The statement was trimmed, so one made of white space alone is refused too.
        if (d.sql.isEmpty())
            fail(QStringLiteral("dataset \"%1\" has no <sql>").arg(d.name));
        return d;
    }

    // All five bands are optional and may come in any order. One that is missing keeps present at
    // its default, and the layout prints only those marked present.
    DataBlock readData()
    {
        DataBlock d;
        d.dataset = attr("dataset");
        d.filter = attr("filter");
        d.group = attr("group");
        if (d.dataset.isEmpty())
            fail(QStringLiteral("a <data> band needs a dataset"));
        while (m_xml.readNextStartElement()) {
            const auto n = m_xml.name();
            if (n == QLatin1String("header"))
                d.header = readBand();
            else if (n == QLatin1String("groupheader"))
                d.groupHeader = readBand();
            else if (n == QLatin1String("row"))
                d.row = readBand();
            else if (n == QLatin1String("groupfooter"))
                d.groupFooter = readBand();
            else if (n == QLatin1String("footer"))
                d.footer = readBand();
            else
                fail(QStringLiteral("unknown element <%1> in a data band").arg(n));
        }
        return d;
    }

    Band readBand()
    {
        Band b;
        // Set even when the band holds no objects, so that <band height="5"/> still makes a gap of
        // 5 mm.
        b.present = true;
        b.height = number("height", 0);
        b.visible = attr("visible");
        // Every child of a band is taken as an object; their order is also the painting order,
        // later ones on top.
        while (m_xml.readNextStartElement())
            b.objects.append(readObject());
        return b;
    }

    // Joins one horizontal and one vertical flag. Without attributes the result is left and top.
    // For valign, center is accepted as another word for middle.
    Qt::Alignment alignment() const
    {
        Qt::Alignment a;
        const QString h = attr("align").toLower();
        if (h.isEmpty() || h == QLatin1String("left"))
            a |= Qt::AlignLeft;
        else if (h == QLatin1String("center"))
            a |= Qt::AlignHCenter;
        else if (h == QLatin1String("right"))
            a |= Qt::AlignRight;
        else if (h == QLatin1String("justify"))
            a |= Qt::AlignJustify;
        else
            fail(QStringLiteral("align=\"%1\" must be left, center, right or justify").arg(h));
        const QString v = attr("valign").toLower();
        if (v.isEmpty() || v == QLatin1String("top"))
            a |= Qt::AlignTop;
        else if (v == QLatin1String("middle") || v == QLatin1String("center"))
            a |= Qt::AlignVCenter;
        else if (v == QLatin1String("bottom"))
            a |= Qt::AlignBottom;
        else
            fail(QStringLiteral("valign=\"%1\" must be top, middle or bottom").arg(v));
        return a;
    }

    // Reads the same attributes for every kind of object, so one may carry values its kind has no
    // use for. The kind matters for the barcode type and for the element's content, which is read
    // last.
    ReportObject readObject()
    {
        ReportObject o;
        const auto n = m_xml.name();
        if (n == QLatin1String("text"))
            o.kind = ReportObject::Text;
        else if (n == QLatin1String("line"))
            o.kind = ReportObject::Line;
        else if (n == QLatin1String("rect"))
            o.kind = ReportObject::Rect;
        else if (n == QLatin1String("picture"))
            o.kind = ReportObject::Picture;
        else if (n == QLatin1String("barcode"))
            o.kind = ReportObject::Barcode;
        else
            fail(QStringLiteral("unknown object <%1>").arg(n));
        // Relative to the left margin and the top of the band; the layout adds the place on the
        // page. Missing values are 0.
        o.rect = QRectF(number("x", 0), number("y", 0), number("w", 0), number("h", 0));
        o.format = attr("format");
        o.visible = attr("visible");
        o.fontFamily = attr("font");
        // 0 stands for the font size of the page.
        o.fontSize = number("size", 0);
        o.bold = flag("bold", false);
        o.italic = flag("italic", false);
        o.align = alignment();
        o.wrap = flag("wrap", true);
        o.stretch = flag("stretch", false);
        o.frame = flag("frame", false);
        const QString dir = attr("dir").toLower();
        if (dir == QLatin1String("rtl"))
            o.direction = ReportObject::RightToLeft;
        else if (dir == QLatin1String("ltr"))
            o.direction = ReportObject::LeftToRight;
        else if (!dir.isEmpty() && dir != QLatin1String("auto"))
            fail(QStringLiteral("dir=\"%1\" must be auto, ltr or rtl").arg(dir));
        if (has("color"))
            o.color = QColor(attr("color"));
        // The attribute "width" is the thickness of a line, while the width of the box is "w".
        o.lineWidth = number("width", o.lineWidth);
        // Any style other than dash gives a solid line, without an error.
        o.dashed = attr("style").toLower() == QLatin1String("dash");
        // Rectangles are filled only when this colour is valid.
        if (has("fill"))
            o.fill = QColor(attr("fill"));
        o.file = attr("file");
        o.field = attr("field");
        o.keepAspect = flag("keep-aspect", true);
        o.showText = flag("show-text", true);
        // A missing type means code128, the one kind that is accepted, in upper or lower case.
        if (o.kind == ReportObject::Barcode && has("type")
            && attr("type").compare(QLatin1String("code128"), Qt::CaseInsensitive) != 0)
            fail(QStringLiteral("barcode type \"%1\" is not supported (code128)").arg(attr("type")));
        // The text is kept with its spaces and line breaks. Both branches leave the parser on the
        // end tag, where readBand() needs it to find the next object.
        if (o.kind == ReportObject::Text || o.kind == ReportObject::Barcode)
            o.content = m_xml.readElementText();
        else
            m_xml.skipCurrentElement();
        return o;
    }

    QXmlStreamReader m_xml;
    // Used only in error messages.
    QString m_file;
};

void writeBandObjects(QXmlStreamWriter &w, const Band &b);

// Ten significant digits hide the noise of binary fractions: 0.1 + 0.2 is written as 0.3, and 210
// stays 210 without trailing zeros.
QString num(qreal v)
{
    return QString::number(v, 'g', 10);
}

// Writes nothing for a band that is not present. One that is present but has no objects is still
// written, because its height is blank space on the page.
void writeBand(QXmlStreamWriter &w, const char *tag, const Band &b)
{
    if (!b.present)
        return;
    w.writeStartElement(QLatin1String(tag));
    w.writeAttribute(QStringLiteral("height"), num(b.height));
    if (!b.visible.isEmpty())
        w.writeAttribute(QStringLiteral("visible"), b.visible);
    writeBandObjects(w, b);
    w.writeEndElement();
}

void writeBandObjects(QXmlStreamWriter &w, const Band &b)
{
    for (const ReportObject &o : b.objects) {
        // Indexed by the object's kind, so the tags must stand in the order of that enumeration,
        // and a new kind needs its tag here and in readObject().
        static const char *tags[] = {"text", "line", "rect", "picture", "barcode"};
        w.writeStartElement(QLatin1String(tags[o.kind]));
        w.writeAttribute(QStringLiteral("x"), num(o.rect.x()));
        w.writeAttribute(QStringLiteral("y"), num(o.rect.y()));
        w.writeAttribute(QStringLiteral("w"), num(o.rect.width()));
        w.writeAttribute(QStringLiteral("h"), num(o.rect.height()));
        if (!o.visible.isEmpty())
            w.writeAttribute(QStringLiteral("visible"), o.visible);
        if (o.kind == ReportObject::Text) {
            if (!o.fontFamily.isEmpty())
                w.writeAttribute(QStringLiteral("font"), o.fontFamily);
            // 0 is what readObject() assumes when the attribute is missing, so it needs no
            // writing.
            if (o.fontSize > 0)
                w.writeAttribute(QStringLiteral("size"), num(o.fontSize));
            if (o.bold)
                w.writeAttribute(QStringLiteral("bold"), QStringLiteral("true"));
            if (o.italic)
                w.writeAttribute(QStringLiteral("italic"), QStringLiteral("true"));
            // Left is not written, as alignment() assumes it. The vertical flag below treats top
            // the same way.
            if (o.align & Qt::AlignHCenter)
                w.writeAttribute(QStringLiteral("align"), QStringLiteral("center"));
            else if (o.align & Qt::AlignRight)
                w.writeAttribute(QStringLiteral("align"), QStringLiteral("right"));
            else if (o.align & Qt::AlignJustify)
                w.writeAttribute(QStringLiteral("align"), QStringLiteral("justify"));
            if (o.align & Qt::AlignVCenter)
                w.writeAttribute(QStringLiteral("valign"), QStringLiteral("middle"));
            else if (o.align & Qt::AlignBottom)
                w.writeAttribute(QStringLiteral("valign"), QStringLiteral("bottom"));
            // The reader's default for wrap is true, so only false is written; stretch and frame
            // default to false and are written only when true.
            if (!o.wrap)
                w.writeAttribute(QStringLiteral("wrap"), QStringLiteral("false"));
            if (o.stretch)
                w.writeAttribute(QStringLiteral("stretch"), QStringLiteral("true"));
            if (o.frame)
                w.writeAttribute(QStringLiteral("frame"), QStringLiteral("true"));
            if (o.direction != ReportObject::Auto)
                w.writeAttribute(QStringLiteral("dir"), o.direction == ReportObject::RightToLeft ? QStringLiteral("rtl") : QStringLiteral("ltr"));
            if (!o.format.isEmpty())
                w.writeAttribute(QStringLiteral("format"), o.format);
            if (o.color != QColor(Qt::black))
                w.writeAttribute(QStringLiteral("color"), o.color.name());
            // The content has to follow the last attribute, because the writer accepts attributes
            // only directly after the start tag.
            w.writeCharacters(o.content);
        } else if (o.kind == ReportObject::Line || o.kind == ReportObject::Rect) {
            // The line's thickness; the size of the box was written above as w and h.
            w.writeAttribute(QStringLiteral("width"), num(o.lineWidth));
            if (o.dashed)
                w.writeAttribute(QStringLiteral("style"), QStringLiteral("dash"));
            if (o.fill.isValid())
                w.writeAttribute(QStringLiteral("fill"), o.fill.name());
        } else if (o.kind == ReportObject::Picture) {
            if (!o.file.isEmpty())
                w.writeAttribute(QStringLiteral("file"), o.file);
            if (!o.field.isEmpty())
                w.writeAttribute(QStringLiteral("field"), o.field);
            if (!o.keepAspect)
                w.writeAttribute(QStringLiteral("keep-aspect"), QStringLiteral("false"));
        } else if (o.kind == ReportObject::Barcode) {
            if (!o.showText)
                w.writeAttribute(QStringLiteral("show-text"), QStringLiteral("false"));
            w.writeCharacters(o.content);
        }
        w.writeEndElement();
    }
}

} // namespace

// fileName serves only for error messages; when it is empty they say "(unnamed)".
ReportTemplate parseTemplate(const QByteArray &xml, const QString &fileName)
{
    Reader r(xml, fileName);
    return r.read();
}

// Passes the path on, so that parse errors name the file as well.
ReportTemplate loadTemplate(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Cannot read template %1: %2").arg(path, f.errorString()));
    return parseTemplate(f.readAll(), path);
}

// Page and printer are written in full, defaults included, so a saved template keeps these
// settings even if the defaults change.
QByteArray writeTemplate(const ReportTemplate &tpl)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    // The added line breaks and indents go between elements, not into the text of an object.
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("report"));
    if (!tpl.name.isEmpty())
        w.writeAttribute(QStringLiteral("name"), tpl.name);
    w.writeStartElement(QStringLiteral("page"));
    w.writeAttribute(QStringLiteral("width"), num(tpl.pageWidth));
    w.writeAttribute(QStringLiteral("height"), num(tpl.pageHeight));
    // Left, top, right, bottom: the order in which margins() reads them back.
    w.writeAttribute(QStringLiteral("margins"), QStringLiteral("%1 %2 %3 %4")
                                                    .arg(num(tpl.margins.left()), num(tpl.margins.top()),
                                                         num(tpl.margins.right()), num(tpl.margins.bottom())));
    w.writeAttribute(QStringLiteral("font"), tpl.fontFamily);
    w.writeAttribute(QStringLiteral("size"), num(tpl.fontSize));
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("printer"));
    w.writeAttribute(QStringLiteral("name"), tpl.printer);
    w.writeAttribute(QStringLiteral("copies"), QString::number(tpl.copies));
    w.writeEndElement();
    for (const TemplateDatasetDef &d : tpl.datasets) {
        w.writeStartElement(QStringLiteral("dataset"));
        w.writeAttribute(QStringLiteral("name"), d.name);
        if (!d.filter.isEmpty())
            w.writeAttribute(QStringLiteral("filter"), d.filter);
        // The writer escapes special characters, so a "<" in the statement is stored as "&lt;" and
        // read back as it was.
        w.writeTextElement(QStringLiteral("sql"), d.sql);
        for (const auto &p : d.params) {
            w.writeStartElement(QStringLiteral("param"));
            w.writeAttribute(QStringLiteral("name"), p.first);
            w.writeCharacters(p.second);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    // The fixed bands may stand anywhere in the file, since the reader goes by their tags. Only
    // the order of the body items carries meaning.
    writeBand(w, "title", tpl.title);
    writeBand(w, "pageheader", tpl.pageHeader);
    for (const BodyItem &item : tpl.body) {
        if (item.kind == BodyItem::Static) {
            writeBand(w, "band", item.band);
            continue;
        }
        w.writeStartElement(QStringLiteral("data"));
        w.writeAttribute(QStringLiteral("dataset"), item.data.dataset);
        if (!item.data.filter.isEmpty())
            w.writeAttribute(QStringLiteral("filter"), item.data.filter);
        if (!item.data.group.isEmpty())
            w.writeAttribute(QStringLiteral("group"), item.data.group);
        // These tags must match the ones readData() accepts, since it refuses any other.
        writeBand(w, "header", item.data.header);
        writeBand(w, "groupheader", item.data.groupHeader);
        writeBand(w, "row", item.data.row);
        writeBand(w, "groupfooter", item.data.groupFooter);
        writeBand(w, "footer", item.data.footer);
        w.writeEndElement();
    }
    writeBand(w, "summary", tpl.summary);
    writeBand(w, "pagefooter", tpl.pageFooter);
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

} // namespace pos::reports
