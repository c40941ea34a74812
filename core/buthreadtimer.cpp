#include "core/buthreadtimer.h"

#include <QMetaObject>

#include <condition_variable>
#include <mutex>

namespace pos {

struct TBUThreadTimerclass::State
{
    enum class Phase { Ready, Sleeping, Waiting };

    std::mutex mutex;
    std::condition_variable changed;   // wakes the worker
    mutable std::condition_variable idle; // wakes waitUntilIdle()
    TimerClock *clock = nullptr;
    TBUThreadTimer *owner = nullptr; // outlives the worker thread
    bool running = false;  // resumed
    bool stop = false;
    int delay = 100;
    TNotifyEvent event;
    Phase phase = Phase::Ready;
    qint64 deadline = 0;
    quint64 changes = 0;   // bumped on every change the worker must look at
    quint64 seen = 0;      // the changes the worker had seen when it last waited
    bool waiting = false;

    void touch()
    {
        ++changes;
        changed.notify_all();
    }
};

TBUThreadTimerclass::TBUThreadTimerclass(TBUThreadTimer *owner, TimerClock &clock)
    : m_state(std::make_shared<State>())
{
    m_state->clock = &clock;
    m_state->owner = owner;
    std::weak_ptr<State> weak = m_state;
    const int id = clock.subscribe([weak] {
        if (auto s = weak.lock()) {
            std::lock_guard lock(s->mutex);
            s->touch();
        }
    });
    m_thread = std::thread([this, id] {
        Execute();
        m_state->clock->unsubscribe(id);
    });
}

TBUThreadTimerclass::~TBUThreadTimerclass()
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->stop = true;
        m_state->touch();
    }
    // The worker only ever waits on the condition, never on the owner's
    // thread, so this join returns at once.
    m_thread.join();
}

void TBUThreadTimerclass::resume()
{
    std::lock_guard lock(m_state->mutex);
    m_state->running = true;
    m_state->touch();
}

void TBUThreadTimerclass::suspend()
{
    std::lock_guard lock(m_state->mutex);
    m_state->running = false;
    m_state->touch();
}

void TBUThreadTimerclass::setDelay(int ms)
{
    std::lock_guard lock(m_state->mutex);
    m_state->delay = ms;
    m_state->touch();
}

void TBUThreadTimerclass::setEvent(TNotifyEvent event)
{
    std::lock_guard lock(m_state->mutex);
    m_state->event = std::move(event);
}

bool TBUThreadTimerclass::waitUntilIdle(int timeoutMs) const
{
    std::unique_lock lock(m_state->mutex);
    return m_state->idle.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] {
        return m_state->waiting && m_state->seen == m_state->changes;
    });
}

void TBUThreadTimerclass::Execute()
{
    State &s = *m_state;
    std::unique_lock lock(s.mutex);
    auto wait = [&](std::chrono::milliseconds forAtMost) {
        s.seen = s.changes;
        s.waiting = true;
        s.idle.notify_all();
        if (forAtMost.count() < 0)
            s.changed.wait(lock, [&] { return s.changes != s.seen; });
        else
            s.changed.wait_for(lock, forAtMost, [&] { return s.changes != s.seen; });
        s.waiting = false;
    };
    const std::chrono::milliseconds noLimit(-1);

    while (!s.stop) {
        switch (s.phase) {
        case State::Phase::Ready:
            // Suspended workers do not start a sleep.
            if (!s.running) {
                wait(noLimit);
                break;
            }
            s.deadline = s.clock->now() + qMax(s.delay, 0);
            s.phase = State::Phase::Sleeping;
            break;
        case State::Phase::Sleeping: {
            // The sleep runs on in real time while suspended.
            const qint64 remaining = s.deadline - s.clock->now();
            if (remaining > 0) {
                wait(s.running ? s.clock->realWait(remaining) : noLimit);
                break;
            }
            if (!s.running) {
                wait(noLimit);
                break;
            }
            s.phase = State::Phase::Waiting;
            // Queued on the owner: dropped unrun when the owner is destroyed.
            TBUThreadTimer *owner = s.owner;
            std::weak_ptr<State> weak = m_state;
            if (!QMetaObject::invokeMethod(owner, [owner, weak] {
                    // Paused after the hand-over: the interval is over, so
                    // the event comes at once when the timer is resumed.
                    const bool paused = !owner->Active();
                    if (!paused)
                        owner->DoTimer(); // may destroy owner
                    if (auto st = weak.lock()) {
                        std::lock_guard l(st->mutex);
                        st->phase = paused ? State::Phase::Sleeping : State::Phase::Ready;
                        st->touch();
                    }
                }, Qt::QueuedConnection)) {
                s.phase = State::Phase::Ready;
            }
            break;
        }
        case State::Phase::Waiting:
            wait(noLimit);
            break;
        }
    }
    s.waiting = true;
    s.seen = s.changes;
    s.idle.notify_all();
}

TBUThreadTimer::TBUThreadTimer(QObject *owner)
    : TBUThreadTimer(systemTimerClock(), owner)
{
}

TBUThreadTimer::TBUThreadTimer(TimerClock &clock, QObject *owner)
    : QObject(owner)
    , m_worker(std::make_unique<TBUThreadTimerclass>(this, clock))
{
    m_worker->setDelay(m_delay);
}

TBUThreadTimer::~TBUThreadTimer()
{
    // Stop the worker before the object goes; an event it already queued is
    // discarded with this object.
    m_worker.reset();
}

void TBUThreadTimer::SetActive(bool value)
{
    if (value == m_active)
        return;
    m_active = value;
    if (value)
        m_worker->resume();
    else
        m_worker->suspend();
}

void TBUThreadTimer::SetDelay(int value)
{
    m_delay = value;
    m_worker->setDelay(value);
}

void TBUThreadTimer::SetOnTimer(TNotifyEvent event)
{
    m_onTimer = event;
    m_worker->setEvent(std::move(event));
}

void TBUThreadTimer::DoTimer()
{
    ++m_timerCount;
    // A copy: the handler may replace the event or destroy this timer.
    if (TNotifyEvent handler = m_onTimer)
        handler(this);
}

} // namespace pos
