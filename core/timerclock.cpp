/*
 * Supplies time to sleepers from two sources: the machine's steady clock, and a manual clock whose
 * time moves only through advance(). The manual clock keeps its time and its list of wake-ups
 * under one mutex.
 */
#include "core/timerclock.h"

#include <algorithm>

namespace pos {

namespace {
class SystemTimerClock : public TimerClock
{
public:
    qint64 now() const override
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    std::chrono::milliseconds realWait(qint64 remainingMs) const override
    {
        // A deadline already passed gives a wait of zero, not a negative one: -5 becomes 0.
        return std::chrono::milliseconds(std::max<qint64>(remainingMs, 0));
    }
};
} // namespace

TimerClock &systemTimerClock()
{
    static SystemTimerClock clock;
    return clock;
}

qint64 ManualTimerClock::now() const
{
    std::lock_guard lock(m_mutex);
    return m_now;
}

std::chrono::milliseconds ManualTimerClock::realWait(qint64) const
{
    // advance() wakes every sleeper, so real time never needs to pass.
    return std::chrono::hours(1);
}

int ManualTimerClock::subscribe(std::function<void()> wake)
{
    std::lock_guard lock(m_mutex);
    const int id = m_nextId++;
    m_sleepers.emplace_back(id, std::move(wake));
    return id;
}

void ManualTimerClock::unsubscribe(int id)
{
    std::lock_guard lock(m_mutex);
    std::erase_if(m_sleepers, [id](const auto &s) { return s.first == id; });
}

void ManualTimerClock::advance(qint64 ms)
{
    // The wake-ups are copied under the lock but called after it is released, since the mutex is
    // not recursive and a wake-up that calls now() or unsubscribe() would otherwise deadlock. Time
    // moves first, so whoever wakes sees the new value.
    std::vector<std::function<void()>> wakes;
    {
        std::lock_guard lock(m_mutex);
        m_now += ms;
        for (const auto &s : m_sleepers)
            wakes.push_back(s.second);
    }
    for (const auto &w : wakes)
        w();
}

} // namespace pos
