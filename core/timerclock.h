#pragma once

#include <QtGlobal>

#include <chrono>
#include <functional>
#include <mutex>
#include <vector>

namespace pos {

// The time source of TBUThreadTimer. The real one is the monotonic clock;
// tests use ManualTimerClock and move time on by hand.
class TimerClock
{
public:
    virtual ~TimerClock() = default;
    // Milliseconds on a monotonic scale.
    virtual qint64 now() const = 0;
    // How long a sleeper that needs `remainingMs` more of this clock's time
    // should wait in real time before looking again.
    virtual std::chrono::milliseconds realWait(qint64 remainingMs) const = 0;
    // Sleepers register a wake-up that the clock calls when its time jumps.
    // Returns an id for unsubscribe().
    virtual int subscribe(std::function<void()> wake) { return 0; }
    virtual void unsubscribe(int id) {}
};

// The steady clock of the machine.
TimerClock &systemTimerClock();

// A clock that only moves when told to.
class ManualTimerClock : public TimerClock
{
public:
    qint64 now() const override;
    std::chrono::milliseconds realWait(qint64 remainingMs) const override;
    int subscribe(std::function<void()> wake) override;
    void unsubscribe(int id) override;

    void advance(qint64 ms);

private:
    mutable std::mutex m_mutex;
    qint64 m_now = 0;
    int m_nextId = 1;
    std::vector<std::pair<int, std::function<void()>>> m_sleepers;
};

} // namespace pos
