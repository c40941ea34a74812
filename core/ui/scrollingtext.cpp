#include "core/ui/scrollingtext.h"

#include <QPainter>

namespace pos {

ScrollingText::ScrollingText(QWidget *parent)
    : QWidget(parent)
{
    m_timer.setInterval(40);
    connect(&m_timer, &QTimer::timeout, this, &ScrollingText::step);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void ScrollingText::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_offset = 0;
    updateGeometry();
    update();
}

void ScrollingText::setSpeed(int pixels, int intervalMs)
{
    m_pixels = qMax(1, pixels);
    m_timer.setInterval(qMax(10, intervalMs));
}

QSize ScrollingText::sizeHint() const
{
    return {qMin(fontMetrics().horizontalAdvance(m_text), 600), fontMetrics().height() + 6};
}

QSize ScrollingText::minimumSizeHint() const
{
    return {80, fontMetrics().height() + 6};
}

void ScrollingText::paintEvent(QPaintEvent *)
{
    if (!m_started) {
        // The first showing starts with the whole text in view.
        m_started = true;
        m_offset = width();
    }
    QPainter p(this);
    p.setPen(palette().color(foregroundRole()));
    const int textWidth = fontMetrics().horizontalAdvance(m_text);
    const int y = (height() + fontMetrics().ascent() - fontMetrics().descent()) / 2;
    // The text enters at the right edge and leaves at the left one.
    const int x = width() - m_offset;
    p.drawText(x, y, m_text);
    if (x + textWidth < 0)
        m_offset = 0;
}

void ScrollingText::showEvent(QShowEvent *event)
{
    m_timer.start();
    QWidget::showEvent(event);
}

void ScrollingText::hideEvent(QHideEvent *event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

void ScrollingText::step()
{
    m_offset += m_pixels;
    if (width() - m_offset + fontMetrics().horizontalAdvance(m_text) < 0)
        m_offset = 0;
    update();
}

} // namespace pos
