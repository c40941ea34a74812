/*
 * Blinks a label with one repeating timer: each tick flips the visibility and sets the length of
 * the phase that begins. Blinking is on by default, so the timer starts in the constructor.
 */
#include "core/ui/bublinkinglabel.h"

namespace pos {

TBUBlinkingLabel::TBUBlinkingLabel(QWidget *parent)
    : TBULabel(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(int(m_blinkingDelay));
    connect(m_timer, &QTimer::timeout, this, &TBUBlinkingLabel::BlinkTimerTick);
    if (m_blinking)
        m_timer->start();
}

TBUBlinkingLabel::~TBUBlinkingLabel()
{
    m_timer->stop();
}

void TBUBlinkingLabel::SetBlinking(bool value)
{
    m_blinking = value;
    if (value) {
        if (!m_timer->isActive())
            m_timer->start();
    } else {
        m_timer->stop();
        // The timer may have stopped in a hidden phase.
        setHidden(false);
    }
}

void TBUBlinkingLabel::SetBlinkingDelay(uint value)
{
    m_blinkingDelay = value;
    // A running timer restarts with the new interval; a stopped one stays off.
    m_timer->setInterval(int(value));
}

void TBUBlinkingLabel::BlinkTimerTick()
{
    setHidden(!isHidden());
    // With the defaults, the tick that hides the label sets 400 ms and the one that shows it sets
    // 200 ms.
    m_timer->setInterval(isHidden() ? int(m_blinkingDelay) : m_blinkingTime);
}

} // namespace pos
