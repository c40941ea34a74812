#pragma once

#include "core/notifyevent.h"
#include "core/timerclock.h"

#include <QObject>

#include <memory>
#include <thread>

namespace pos {

class TBUThreadTimer;

// The worker of TBUThreadTimer: sleeps its own copy of the delay, then hands
// the event to the thread that owns the timer and waits until it has run.
class TBUThreadTimerclass
{
public:
    struct State;

    TBUThreadTimerclass(TBUThreadTimer *owner, TimerClock &clock);
    ~TBUThreadTimerclass(); // asks the body to stop and joins it

    void resume();
    void suspend();
    void setDelay(int ms);
    void setEvent(TNotifyEvent event);

    // Blocks until the worker waits and has seen every change made so far
    // (clock jumps included). For tests and orderly shutdown; false on timeout.
    bool waitUntilIdle(int timeoutMs) const;

private:
    void Execute();

    std::shared_ptr<State> m_state;
    std::thread m_thread;
};

// Fires OnTimer again and again while Active, on the thread that owns it
// (the user-interface thread). The next sleep starts only after the handler
// has returned, so two events never overlap. A pause does not restart the
// interval in progress. Nothing fires once the timer is destroyed.
class TBUThreadTimer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_PROPERTY(int Delay READ Delay WRITE SetDelay)

public:
    explicit TBUThreadTimer(QObject *owner = nullptr);
    // Tests pass a ManualTimerClock; it must outlive the timer.
    TBUThreadTimer(TimerClock &clock, QObject *owner = nullptr);
    ~TBUThreadTimer() override;

    bool Active() const { return m_active; }
    void SetActive(bool value);
    int Delay() const { return m_delay; }
    void SetDelay(int value);
    const TNotifyEvent &OnTimer() const { return m_onTimer; }
    void SetOnTimer(TNotifyEvent event);

    // How many times the event was handed over and run (with or without a
    // handler).
    quint64 timerCount() const { return m_timerCount; }
    bool waitForWorker(int timeoutMs = 5000) const { return m_worker->waitUntilIdle(timeoutMs); }

private:
    friend class TBUThreadTimerclass;
    void DoTimer();

    bool m_active = false;
    int m_delay = 100;
    TNotifyEvent m_onTimer;
    quint64 m_timerCount = 0;
    std::unique_ptr<TBUThreadTimerclass> m_worker;
};

} // namespace pos
