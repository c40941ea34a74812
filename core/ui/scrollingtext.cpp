/*
 * Moves one line of text to the left until it has gone, then brings it back at the right edge.
 * Each timer step shifts the offset m_x and asks for a repaint, which draws the text there. The
 * timer starts on show and stops on hide, so a hidden pane takes no steps.
 */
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
    m_x = kStart;
    updateGeometry();
    update();
}

void ScrollingText::setSpeed(int pixels, int intervalMs)
{
    // At least one pixel per step keeps the text moving left, which the restart test in step()
    // relies on.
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
    QPainter p(this);
    p.setPen(palette().color(foregroundRole()));
    const int textWidth = fontMetrics().horizontalAdvance(m_text);
    const int y = (height() + fontMetrics().ascent() - fontMetrics().descent()) / 2;
    // The text starts in view, leaves at the left edge and comes back in
    // at the right one.
    p.drawText(m_x, y, m_text);
    Q_UNUSED(textWidth);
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
    m_x -= m_pixels;
    // Text 200 wide in steps of 2 is kept at -200 and restarts at -202.
    if (m_x + fontMetrics().horizontalAdvance(m_text) < 0)
        m_x = width();
    update();
}

} // namespace pos
