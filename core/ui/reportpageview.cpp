/*
 * Paints one page of a prepared report into an image and shows it in a label inside a scroll area.
 * The view keeps its own copy of the report. A change of report, page or zoom goes through
 * redraw(), which paints the page anew, and then a signal tells the listeners.
 */
#include "core/ui/reportpageview.h"

#include "core/reports/reportrenderer.h"

#include <QLabel>
#include <QPainter>
#include <QScrollBar>

ReportPageView::ReportPageView(QWidget *parent) : QScrollArea(parent), m_label(new QLabel)
{
    m_label->setAlignment(Qt::AlignCenter);
    setWidget(m_label);
    setWidgetResizable(true);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
}

void ReportPageView::setReport(const pos::reports::PreparedReport &report)
{
    m_report = report;
    // Keeps the place where the new report still has it: from index 4, a report of two pages gives
    // 1 and one without pages gives 0.
    m_page = std::clamp(m_page, 0, std::max(0, pageCount() - 1));
    redraw();
    emit pageChanged(m_page);
}

void ReportPageView::setPage(int index)
{
    const int clamped = std::clamp(index, 0, std::max(0, pageCount() - 1));
    if (clamped == m_page)
        return;
    m_page = clamped;
    redraw();
    emit pageChanged(m_page);
}

void ReportPageView::setZoom(qreal zoom)
{
    const qreal z = std::clamp<qreal>(zoom, 0.1, 8.0);
    if (qFuzzyCompare(z, m_zoom))
        return;
    m_zoom = z;
    redraw();
    emit zoomChanged(m_zoom);
}

void ReportPageView::fitWidth()
{
    if (m_report.pages.isEmpty())
        return;
    const qreal widthMm = m_report.pages[m_page].size.width();
    const qreal available = viewport()->width() - 24;
    // At zoom 1 a millimetre is 96 / 25.4 = 3.78 pixels, so a 210 mm page is about 794 wide; with
    // 397 pixels available the zoom becomes 0.5.
    if (widthMm > 0 && available > 50)
        setZoom(available / (widthMm * 96.0 / 25.4));
}

void ReportPageView::fitPage()
{
    if (m_report.pages.isEmpty())
        return;
    const QSizeF mm = m_report.pages[m_page].size;
    const qreal pxPerMm = 96.0 / 25.4;
    const qreal w = viewport()->width() - 24, h = viewport()->height() - 24;
    // The smaller ratio wins, so that neither side of the page runs out of view.
    if (mm.width() > 0 && mm.height() > 0 && w > 50 && h > 50)
        setZoom(std::min(w / (mm.width() * pxPerMm), h / (mm.height() * pxPerMm)));
}

QImage ReportPageView::pageImage() const
{
    if (m_report.pages.isEmpty())
        return {};
    const pos::reports::PreparedPage &page = m_report.pages[m_page];
    const qreal dpmm = m_zoom * 96.0 / 25.4;
    // A page of 210 x 297 mm at zoom 1 gives 794 x 1123 pixels. At least one pixel a side, since
    // an image of empty size cannot be painted on.
    const QSize size(std::max(1, int(page.size.width() * dpmm + 0.5)), std::max(1, int(page.size.height() * dpmm + 0.5)));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // Fonts are in points: the image's resolution makes them match the zoom.
    image.setDotsPerMeterX(int(dpmm * 1000 + 0.5));
    image.setDotsPerMeterY(int(dpmm * 1000 + 0.5));
    image.fill(Qt::white);
    QPainter painter(&image);
    pos::reports::paintPage(painter, page, dpmm);
    return image;
}

void ReportPageView::redraw()
{
    if (m_report.pages.isEmpty()) {
        m_label->setPixmap(QPixmap());
        m_label->setText(tr("The report is empty."));
        return;
    }
    m_label->setText(QString());
    m_label->setPixmap(QPixmap::fromImage(pageImage()));
}
