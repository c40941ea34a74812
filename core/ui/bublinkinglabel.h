#pragma once

#include "core/ui/bulabel.h"

#include <QTimer>

namespace pos {

// A TBULabel that blinks: hidden for BlinkingDelay, shown for BlinkingTime.
// The first shown phase after the timer starts lasts whatever interval the
// timer had then. Switching Blinking off always leaves the label shown.
class TBUBlinkingLabel : public TBULabel
{
    Q_OBJECT
    Q_PROPERTY(bool Blinking READ Blinking WRITE SetBlinking)
    Q_PROPERTY(uint BlinkingDelay READ BlinkingDelay WRITE SetBlinkingDelay)
    Q_PROPERTY(int BlinkingTime READ BlinkingTime WRITE setBlinkingTime)

public:
    explicit TBUBlinkingLabel(QWidget *parent = nullptr);
    ~TBUBlinkingLabel() override;

    bool Blinking() const { return m_blinking; }
    void SetBlinking(bool value);
    uint BlinkingDelay() const { return m_blinkingDelay; }
    void SetBlinkingDelay(uint value);
    int BlinkingTime() const { return m_blinkingTime; }
    // A plain value: used from the next shown phase on.
    void setBlinkingTime(int value) { m_blinkingTime = value; }

    void BlinkTimerTick();

    bool timerActive() const { return m_timer->isActive(); }
    int timerInterval() const { return m_timer->interval(); }

private:
    bool m_blinking = true;
    uint m_blinkingDelay = 400;
    int m_blinkingTime = 200;
    QTimer *m_timer = nullptr;
};

} // namespace pos
