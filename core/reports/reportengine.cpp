/*
 * Lays a template out into pages of positioned items, all in millimetres. prepare() runs a Builder
 * once, or twice when some object text mentions TotalPages, because the first run is then needed
 * to count the pages. Within a run, emitData() moves a dataset's current row and the block state,
 * expressions read both through the EvalContext functions, and emitBand() evaluates, measures and
 * places the objects of one band at the running height m_y. Bands go onto the last page of the
 * report, so newPage() has to come before the first band, and finishPage() closes a page before
 * the next one is opened.
 */
#include "core/reports/reportengine.h"

#include "core/db/currency.h"
#include "core/paths.h"
#include "core/reports/displayformat.h"
#include "core/reports/expression.h"
#include "core/reports/reporterror.h"

#include <QFontMetricsF>
#include <QImage>

namespace pos::reports {

namespace {

// Text is measured at this fixed resolution, so the layout does not depend on a screen or printer.
constexpr qreal kMeasureDpi = 1200.0;

// The image is never drawn on; it only carries the resolution for the font metrics. 1200 dpi
// becomes 1200 / 0.0254 + 0.5, cut to 47244 dots per metre.
const QImage &measureDevice()
{
    static QImage image = [] {
        QImage img(4, 4, QImage::Format_ARGB32);
        const int dpm = int(kMeasureDpi / 0.0254 + 0.5);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return image;
}

// Text whose first strong character is Arabic or Hebrew reads right to left.
bool startsRightToLeft(const QString &text)
{
    // A text of digits alone has no strong character and counts as left to right.
    return text.isRightToLeft();
}

// What expressions can learn about the running data block. line counts the rows that passed the
// filter since the block or the current group began, and group holds the value of the group
// expression.
struct BlockState
{
    ReportDataSource *source = nullptr;
    int line = 0;
    QVariant group;
};

// One layout pass. The page number and the position are not reset by build(), so each pass needs a
// Builder of its own.
class Builder : public EvalContext
{
public:
    Builder(const ReportTemplate &tpl, ReportEngine::Lookup &lookup, ReportEngine::FileResolver &files, QDateTime now)
        : m_tpl(tpl), m_lookup(lookup), m_files(files), m_now(std::move(now))
    {
        m_baseFont = QFont(tpl.fontFamily);
        m_baseFont.setPointSizeF(tpl.fontSize > 0 ? tpl.fontSize : 10);
    }

    // A totalPages of 0 means the count is not known yet, and TotalPages then yields the current
    // page number. In a three-page report it reads 1, 2, 3 in the counting pass and 3 throughout
    // in the second.
    PreparedReport build(int totalPages)
    {
        m_totalPages = totalPages;
        PreparedReport out;
        out.name = m_tpl.name;
        if (m_tpl.isEmpty())
            return out;
        m_out = &out;
        // The title comes first on the first page, the page header under it.
        newPage(false);
        if (m_tpl.title.present)
            emitBand(m_tpl.title, QStringLiteral("title"));
        // newPage(false) held the header back for the title, so it is emitted here; on later pages
        // newPage() does it.
        emitPageHeader();
        for (const BodyItem &item : m_tpl.body) {
            if (item.kind == BodyItem::Static)
                emitBand(item.band, QStringLiteral("band"));
            else
                emitData(item.data);
        }
        if (m_tpl.summary.present)
            emitBand(m_tpl.summary, QStringLiteral("summary"));
        // Closes the last page only; emitBand() has closed the earlier ones at each page break.
        finishPage();
        m_out = nullptr;
        return out;
    }

    // EvalContext
    ReportDataSource *dataSource(const QString &name) override { return m_lookup(name); }
    ReportDataSource *defaultSource() override { return m_blocks.isEmpty() ? nullptr : m_blocks.last().source; }
    // Names are compared in lower case, and numbers are handed out as Currency values. For a name
    // not listed here it returns false and leaves value untouched.
    bool variable(const QString &name, QVariant *value) override
    {
        const QString n = name.toLower();
        if (n == QLatin1String("page")) {
            *value = Currency::fromInt(m_pageNo).toVariant();
        } else if (n == QLatin1String("totalpages")) {
            *value = Currency::fromInt(m_totalPages > 0 ? m_totalPages : m_pageNo).toVariant();
        } else if (n == QLatin1String("date")) {
            *value = m_now.date();
        } else if (n == QLatin1String("time")) {
            *value = m_now.time();
        } else if (n == QLatin1String("now")) {
            *value = m_now;
        } else if (n == QLatin1String("group")) {
            *value = m_blocks.isEmpty() ? QVariant() : m_blocks.last().group;
        } else if (n == QLatin1String("line")) {
            *value = Currency::fromInt(m_blocks.isEmpty() ? 0 : m_blocks.last().line).toVariant();
        } else if (n == QLatin1String("reportname")) {
            *value = m_tpl.name;
        } else {
            return false;
        }
        return true;
    }

    int pageCount() const { return m_pageNo; }

private:
    qreal contentWidth() const { return m_tpl.pageWidth - m_tpl.margins.left() - m_tpl.margins.right(); }
    // The lowest point a body band may reach. With a 297 mm page, a 10 mm bottom margin and a 15
    // mm footer it is 272. The footer's room is kept even on pages where its visible condition
    // hides it.
    qreal bottomLimit() const
    {
        const qreal footer = m_tpl.pageFooter.present ? m_tpl.pageFooter.height : 0;
        return m_tpl.pageHeight - m_tpl.margins.bottom() - footer;
    }

    void newPage(bool withHeader = true)
    {
        PreparedPage page;
        // A roll page has no height until finishPage() knows where its content ended.
        page.size = QSizeF(m_tpl.pageWidth, m_tpl.isRoll() ? 0 : m_tpl.pageHeight);
        m_out->pages.append(page);
        // Counted before the header is emitted, so that Page in the header already gives the new
        // number.
        ++m_pageNo;
        m_y = m_tpl.margins.top();
        m_pageTop = m_y;
        if (withHeader)
            emitPageHeader();
    }

    void emitPageHeader()
    {
        if (!m_tpl.pageHeader.present)
            return;
        // The flag stops emitBand() from breaking the page inside a header, which would call
        // newPage() and come back here.
        m_inHeader = true;
        emitBand(m_tpl.pageHeader, QStringLiteral("page header"));
        m_inHeader = false;
        // The body now starts under the header. A first band too tall for the page therefore stays
        // here instead of leaving behind a page that holds only its header.
        m_pageTop = m_y;
    }

    void finishPage()
    {
        if (m_tpl.pageFooter.present) {
            // On a sheet the footer is pinned to the bottom margin; on a roll it follows the last
            // band directly.
            if (!m_tpl.isRoll())
                m_y = m_tpl.pageHeight - m_tpl.margins.bottom() - m_tpl.pageFooter.height;
            // The footer begins exactly at bottomLimit(), so without this flag emitBand() would
            // see it as too low and call finishPage() again without end.
            m_inFooter = true;
            emitBand(m_tpl.pageFooter, QStringLiteral("page footer"));
            m_inFooter = false;
        }
        PreparedPage &page = m_out->pages.last();
        // Comes after the footer, because emitBand() has advanced m_y by the height the footer
        // really took.
        if (m_tpl.isRoll())
            page.size.setHeight(m_y + m_tpl.margins.bottom());
    }

    // An empty expression counts as true, so bands and objects without a condition are printed.
    // Errors are thrown again with the band or object in front of the message.
    bool condition(const QString &expr, const QString &where)
    {
        if (expr.trimmed().isEmpty())
            return true;
        try {
            return Expression::parse(expr).evaluateBool(*this);
        } catch (const ReportError &e) {
            throw ReportError(QStringLiteral("%1: %2").arg(where, e.message()));
        }
    }

    // Prints one dataset: header, then the rows that pass the filter with their group bands, then
    // the footer. The header and footer appear even when no row passes.
    void emitData(const DataBlock &block)
    {
        ReportDataSource *source = m_lookup(block.dataset);
        if (!source)
            throw ReportError(QStringLiteral("Data band: unknown dataset \"%1\"").arg(block.dataset));
        RowRestorer restore(source);
        // Pushed before the header is emitted, so defaultSource() already returns this source for
        // the header, the group bands and the footer.
        m_blocks.append({source, 0});
        Expression filter;
        const bool filtered = !block.filter.trimmed().isEmpty();
        // Parsed once here and evaluated for each row.
        if (filtered)
            filter = Expression::parse(block.filter);
        Expression group;
        const bool grouped = !block.group.trimmed().isEmpty();
        if (grouped)
            group = Expression::parse(block.group);
        if (block.header.present)
            emitBand(block.header, QStringLiteral("header of %1").arg(block.dataset));
        // The last row that passed the filter, or -1 as long as there is none.
        int previous = -1;
        QString previousKey;
        // Prints a group footer and then returns to the given row; -1 means there is none to
        // return to. With keys A, A, B the change is seen at row 2: the source goes back to row 1
        // for the footer of A, then forward to row 2 for the header of B.
        auto closeGroup = [&](int row) {
            // The group footer sees the group's last row.
            source->setCurrentRow(previous);
            if (block.groupFooter.present)
                emitBand(block.groupFooter, QStringLiteral("group footer of %1").arg(block.dataset));
            if (row >= 0)
                source->setCurrentRow(row);
        };
        for (int row = 0; row < source->rowCount(); ++row) {
            source->setCurrentRow(row);
            // Skipped before the group test, so a group whose rows are all filtered out prints
            // neither header nor footer.
            if (filtered && !filter.evaluateBool(*this))
                continue;
            if (grouped) {
                const QVariant key = group.evaluate(*this);
                // Keys are compared as formatted text and only with the row before, so the dataset
                // must arrive ordered by group: A, B, A makes three groups.
                const QString keyText = formatValue(key);
                if (previous < 0 || keyText != previousKey) {
                    if (previous >= 0)
                        closeGroup(row);
                    m_blocks.last().group = key;
                    m_blocks.last().line = 0;
                    if (block.groupHeader.present)
                        emitBand(block.groupHeader, QStringLiteral("group header of %1").arg(block.dataset));
                }
                previousKey = keyText;
            }
            previous = row;
            // Raised before the row band, so the first row prints as 1.
            ++m_blocks.last().line;
            if (block.row.present)
                emitBand(block.row, QStringLiteral("row of %1").arg(block.dataset));
        }
        // The loop closes a group only when the next one begins, so the last group is closed here.
        // If no row passed, previous is still -1 and there is nothing to close.
        if (grouped && previous >= 0)
            closeGroup(-1);
        if (block.footer.present)
            emitBand(block.footer, QStringLiteral("footer of %1").arg(block.dataset));
        m_blocks.removeLast();
    }

    // Family and size fall back to the page font when the object names none, but bold and italic
    // are always taken from the object.
    QFont fontOf(const ReportObject &o) const
    {
        QFont f = m_baseFont;
        if (!o.fontFamily.isEmpty())
            f.setFamily(o.fontFamily);
        if (o.fontSize > 0)
            f.setPointSizeF(o.fontSize);
        f.setBold(o.bold);
        f.setItalic(o.italic);
        return f;
    }

    // Tries the field expression first, then the file. The file also steps in when the field is
    // empty or its bytes cannot be decoded. The result may be a null image, which emitBand()
    // leaves out.
    QImage pictureOf(const ReportObject &o, const QString &where)
    {
        QImage img;
        if (!o.field.isEmpty()) {
            QVariant v;
            try {
                v = Expression::parse(o.field).evaluate(*this);
            } catch (const ReportError &e) {
                throw ReportError(QStringLiteral("%1: %2").arg(where, e.message()));
            }
            if (v.typeId() == QMetaType::QByteArray)
                img.loadFromData(v.toByteArray());
            else if (v.typeId() == QMetaType::QImage)
                img = v.value<QImage>();
        }
        if (img.isNull() && !o.file.isEmpty()) {
            const QString path = m_files ? m_files(o.file) : paths::programFile(o.file);
            img.load(path); // a missing logo leaves the space blank
        }
        return img;
    }

    // Works in three steps: build the items in band coordinates, decide on a page break from the
    // resulting height, then shift the items to their place. A band is never split between pages.
    void emitBand(const Band &band, const QString &what)
    {
        if (!condition(band.visible, QStringLiteral("Band %1").arg(what)))
            return;
        QList<PreparedItem> items;
        // The template's height is a minimum. A 5 mm band with a text at y 1 that stretches to 8.3
        // mm becomes 9.3 mm high.
        qreal height = band.height;
        int index = 0;
        for (const ReportObject &o : band.objects) {
            // Counted before the visibility test, so the number in an error message is the
            // object's place in the template, starting from 1.
            ++index;
            const QString where = QStringLiteral("Band %1, object %2").arg(what).arg(index);
            if (!condition(o.visible, where))
                continue;
            PreparedItem it;
            it.rect = o.rect;
            switch (o.kind) {
            case ReportObject::Text: {
                it.kind = PreparedItem::Text;
                try {
                    it.text = expandText(o.content, *this, o.format);
                } catch (const ReportError &e) {
                    throw ReportError(QStringLiteral("%1: %2").arg(where, e.message()));
                }
                it.font = fontOf(o);
                it.align = o.align;
                it.wrap = o.wrap;
                it.frame = o.frame;
                it.color = o.color;
                // A fixed direction wins; Auto judges the expanded text, so the same object may
                // change direction from row to row.
                it.rightToLeft = o.direction == ReportObject::RightToLeft
                                 || (o.direction == ReportObject::Auto && startsRightToLeft(it.text));
                // Stretching only enlarges. The other objects of the band keep their places, so
                // one below a stretching text is not pushed down.
                if (o.stretch) {
                    const qreal need = measureTextHeight(it.text, it.font, o.rect.width(), o.wrap);
                    if (need > it.rect.height())
                        it.rect.setHeight(need);
                }
                break;
            }
            case ReportObject::Line:
                it.kind = PreparedItem::Line;
                it.lineWidth = o.lineWidth;
                it.dashed = o.dashed;
                it.color = o.color;
                break;
            case ReportObject::Rect:
                it.kind = PreparedItem::Rect;
                it.lineWidth = o.lineWidth;
                it.dashed = o.dashed;
                it.fill = o.fill;
                it.color = o.color;
                break;
            case ReportObject::Picture:
                it.kind = PreparedItem::Picture;
                it.image = pictureOf(o, where);
                // Leaves the item out altogether, so an empty picture does not add to the band's
                // height.
                if (it.image.isNull())
                    continue;
                if (o.keepAspect) {
                    // The picture is centred across its box but stays at the top. An image of 100
                    // x 200 pixels in a 30 x 30 mm box becomes 15 x 30 mm, moved right by 7.5 mm.
                    const QSizeF fit = QSizeF(it.image.size()).scaled(o.rect.size(), Qt::KeepAspectRatio);
                    it.rect = QRectF(o.rect.x() + (o.rect.width() - fit.width()) / 2, o.rect.y(), fit.width(),
                                     fit.height());
                }
                break;
            case ReportObject::Barcode:
                it.kind = PreparedItem::Barcode;
                try {
                    // Trimmed because spaces around the value would otherwise be encoded as part
                    // of the code.
                    it.text = expandText(o.content, *this).trimmed();
                } catch (const ReportError &e) {
                    throw ReportError(QStringLiteral("%1: %2").arg(where, e.message()));
                }
                it.font = m_baseFont;
                // The caption is one point smaller than the page font, but not below 6 points.
                it.font.setPointSizeF(std::max<qreal>(6, m_baseFont.pointSizeF() - 1));
                it.showText = o.showText;
                if (it.text.isEmpty())
                    continue;
                break;
            }
            height = std::max(height, it.rect.bottom());
            items.append(it);
        }
        // With a limit of 272, a 10 mm band at 265 would end at 275 and moves to a new page.
        // Headers, footers and rolls do not break. Neither does a band that is first in the body,
        // since a new page would give it no more room; the 0.01 absorbs rounding.
        if (!m_inHeader && !m_inFooter && !m_tpl.isRoll() && m_y + height > bottomLimit()
            && m_y > m_pageTop + 0.01) {
            finishPage();
            newPage();
        }
        PreparedPage &page = m_out->pages.last();
        // Taken only now, because a page break changes both the last page and m_y.
        const QPointF offset(m_tpl.margins.left(), m_y);
        for (PreparedItem &it : items) {
            it.rect.translate(offset);
            page.items.append(it);
        }
        m_y += height;
    }

    const ReportTemplate &m_tpl;
    ReportEngine::Lookup &m_lookup;
    ReportEngine::FileResolver &m_files;
    QDateTime m_now;
    QFont m_baseFont;
    // Points at the report inside build() and is meant for use only while that call emits bands.
    PreparedReport *m_out = nullptr;
    QList<BlockState> m_blocks;
    qreal m_y = 0;
    qreal m_pageTop = 0; // where the body starts on this page
    int m_pageNo = 0;
    int m_totalPages = 0;
    bool m_inHeader = false;
    bool m_inFooter = false;
};

// A plain, case-insensitive text search. A match in ordinary words costs just one extra pass.
bool usesTotalPages(const ReportTemplate &tpl)
{
    auto inBand = [](const Band &b) {
        for (const ReportObject &o : b.objects) {
            if (o.content.contains(QLatin1String("TotalPages"), Qt::CaseInsensitive))
                return true;
        }
        return false;
    };
    if (inBand(tpl.title) || inBand(tpl.pageHeader) || inBand(tpl.summary) || inBand(tpl.pageFooter))
        return true;
    for (const BodyItem &i : tpl.body) {
        if (inBand(i.band) || inBand(i.data.header) || inBand(i.data.groupHeader) || inBand(i.data.row)
            || inBand(i.data.groupFooter) || inBand(i.data.footer))
            return true;
    }
    return false;
}

} // namespace

// Lays the text out in a box of the given width and practically unlimited height, then converts
// back to millimetres with 0.3 mm of slack. A width of 40 mm is about 1890 pixels here. Without
// wrap, only line breaks in the text itself add lines.
qreal measureTextHeight(const QString &text, const QFont &font, qreal widthMm, bool wrap)
{
    const QFontMetricsF fm(font, &measureDevice());
    const qreal pxPerMm = kMeasureDpi / 25.4;
    const QRectF r = fm.boundingRect(QRectF(0, 0, widthMm * pxPerMm, 1e7),
                                     int(Qt::AlignLeft | Qt::AlignTop) | (wrap ? int(Qt::TextWordWrap) : 0), text);
    return r.height() / pxPerMm + 0.3;
}

ReportEngine::ReportEngine(Lookup lookup) : m_lookup(std::move(lookup)) {}

PreparedReport ReportEngine::prepare(const ReportTemplate &tpl)
{
    // Read once, so both passes and all pages show the same moment.
    const QDateTime now = m_now.isValid() ? m_now : QDateTime::currentDateTime();
    int total = 0;
    if (usesTotalPages(tpl)) {
        // A complete layout whose pages are thrown away; only the page count is kept.
        Builder first(tpl, m_lookup, m_files, now);
        first.build(0);
        total = first.pageCount();
    }
    Builder b(tpl, m_lookup, m_files, now);
    return b.build(total);
}

} // namespace pos::reports
