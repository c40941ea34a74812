/*
 * Checks TBUThreadTimer, whose worker sleeps and then hands an event to the owner's thread, where
 * it runs once posted events are processed. All tests but the last use a ManualTimerClock, so time
 * moves only when a test advances it; settle() then alternates between waiting for the worker and
 * running posted events until the count stands still. The tests fix how pausing, new delays, slow
 * handlers and destruction affect the next event. The last test uses the default clock and a real
 * event loop.
 */
#include <QThread>
#include "core/buthreadtimer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>

using namespace pos;

namespace {

// Lets the worker catch up with the clock and runs the events it handed
// over, until nothing more happens.
void settle(TBUThreadTimer &timer)
{
    // One round can set off another, as a handler may move the clock or switch the timer; the
    // limit turns an endless chain into a failure instead of a hang.
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(timer.waitForWorker());
        const quint64 before = timer.timerCount();
        QCoreApplication::sendPostedEvents();
        if (timer.timerCount() == before) {
            ASSERT_TRUE(timer.waitForWorker());
            return;
        }
    }
    FAIL() << "the timer never settled";
}

struct ThreadTimer : ::testing::Test
{
    // Declared before the timer, which takes it in its constructor, and therefore destroyed after
    // it.
    ManualTimerClock clock;
    std::unique_ptr<TBUThreadTimer> timer = std::make_unique<TBUThreadTimer>(clock);
    int events = 0;
    QObject *lastSender = nullptr;

    void SetUp() override
    {
        timer->SetOnTimer([this](QObject *sender) {
            ++events;
            lastSender = sender;
        });
    }
    void advance(qint64 ms)
    {
        clock.advance(ms);
        settle(*timer);
    }
};

} // namespace

TEST_F(ThreadTimer, StartsInactiveWithDefaultsAndNeverFiresUntilActivated)
{
    EXPECT_FALSE(timer->Active());
    EXPECT_EQ(timer->Delay(), 100);
    advance(1000000);
    EXPECT_EQ(events, 0);
}

TEST_F(ThreadTimer, FirstEventComesOneDelayAfterActivationWithTheTimerAsSender)
{
    timer->SetDelay(30000);
    advance(5000); // time before activation does not count
    timer->SetActive(true);
    settle(*timer);
    advance(29999);
    EXPECT_EQ(events, 0);
    advance(1);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(lastSender, timer.get());
    advance(30000);
    EXPECT_EQ(events, 2);
}

TEST_F(ThreadTimer, ActivatingTwiceDoesNotDoubleTheRate)
{
    timer->SetDelay(1000);
    timer->SetActive(true);
    // The second call must not start a second sleep, so five delays give five events, not ten.
    timer->SetActive(true);
    settle(*timer);
    for (int i = 0; i < 5; ++i)
        advance(1000);
    EXPECT_EQ(events, 5);
}

TEST_F(ThreadTimer, NextSleepStartsOnlyAfterTheHandlerReturned)
{
    // A handler taking 5 s with a delay of 20 s: events 25 s apart.
    std::vector<qint64> starts;
    timer->SetOnTimer([&](QObject *) {
        starts.push_back(clock.now());
        clock.advance(5000); // the handler's own work
    });
    timer->SetDelay(20000);
    timer->SetActive(true);
    settle(*timer);
    // The first event comes at 20 s and its handler moves the clock to 25 s; the next sleep ends
    // at 45 s, which these twenty steps of 2.5 s reach.
    for (int i = 0; i < 20; ++i)
        advance(2500);
    ASSERT_GE(starts.size(), 2u);
    EXPECT_EQ(starts[1] - starts[0], 25000);
}

TEST_F(ThreadTimer, EventsNeverOverlapEvenWhenTheHandlerSpinsTheEventLoop)
{
    int depth = 0;
    int maxDepth = 0;
    timer->SetDelay(10);
    timer->SetOnTimer([&](QObject *) {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        ++events;
        // The clock passes a hundred delays of 10 ms and posted events are run from inside the
        // handler, so an event handed over early would raise depth to 2.
        clock.advance(1000);
        ASSERT_TRUE(timer->waitForWorker());
        QCoreApplication::sendPostedEvents();
        --depth;
    });
    timer->SetActive(true);
    settle(*timer);
    for (int i = 0; i < 5; ++i)
        advance(10);
    EXPECT_GE(events, 5);
    EXPECT_EQ(maxDepth, 1);
}

TEST_F(ThreadTimer, PauseDoesNotRestartTheInterval)
{
    timer->SetDelay(1000);
    timer->SetActive(true);
    settle(*timer);
    advance(600);
    timer->SetActive(false);
    settle(*timer);
    // 600 + 300 ms have now passed, and the 300 spent paused count towards the 1000.
    advance(300);
    EXPECT_EQ(events, 0);
    timer->SetActive(true);
    settle(*timer);
    advance(100); // 1000 since the sleep began
    EXPECT_EQ(events, 1);
}

TEST_F(ThreadTimer, EventComesAtOnceAfterALongPauseAndNoneWhilePaused)
{
    timer->SetDelay(1000);
    timer->SetActive(true);
    settle(*timer);
    advance(200);
    timer->SetActive(false);
    settle(*timer);
    advance(100000);
    EXPECT_EQ(events, 0);
    // The sleep ran out during the pause, so one event comes with no further advance, not one for
    // each delay missed.
    timer->SetActive(true);
    settle(*timer);
    EXPECT_EQ(events, 1);
}

TEST_F(ThreadTimer, HandlerMaySwitchActiveOffAndOnAroundItsWork)
{
    timer->SetDelay(1000);
    timer->SetOnTimer([&](QObject *) {
        timer->SetActive(false);
        ++events;
        timer->SetActive(true);
    });
    timer->SetActive(true);
    settle(*timer);
    advance(1000);
    advance(1000);
    advance(1000);
    EXPECT_EQ(events, 3);
}

TEST_F(ThreadTimer, HandlerThatLeavesActiveOffGetsNoFurtherEvent)
{
    timer->SetDelay(1000);
    timer->SetOnTimer([&](QObject *) {
        ++events;
        timer->SetActive(false);
    });
    timer->SetActive(true);
    settle(*timer);
    advance(1000);
    advance(50000);
    EXPECT_EQ(events, 1);
    // No sleep was running while the timer stood inactive, so the 50 s do not count and a full
    // delay starts here, unlike a pause in the middle of a sleep.
    timer->SetActive(true);
    settle(*timer);
    advance(999);
    EXPECT_EQ(events, 1);
    advance(1);
    EXPECT_EQ(events, 2);
}

TEST_F(ThreadTimer, NewDelayCountsFromTheNextSleepOn)
{
    timer->SetDelay(30000);
    timer->SetActive(true);
    settle(*timer);
    advance(1000);
    timer->SetDelay(1000);
    settle(*timer);
    advance(1000);
    EXPECT_EQ(events, 0); // the running sleep keeps its 30 s
    advance(28000);
    EXPECT_EQ(events, 1);
    advance(1000);
    EXPECT_EQ(events, 2);
}

TEST_F(ThreadTimer, EmptyHandlerStillSleepsAndWakes)
{
    timer->SetOnTimer({});
    timer->SetDelay(500);
    timer->SetActive(true);
    settle(*timer);
    advance(500);
    advance(500);
    // timerCount() goes up with each wake-up even when no handler is set.
    EXPECT_EQ(timer->timerCount(), 2u);
}

TEST_F(ThreadTimer, PausedAfterTheHandOverTheEventWaitsForTheResume)
{
    timer->SetDelay(1000);
    timer->SetActive(true);
    settle(*timer);
    // The clock is moved directly, because the fixture's advance() would also run the event.
    clock.advance(1000);
    ASSERT_TRUE(timer->waitForWorker()); // event queued, not yet run
    timer->SetActive(false);
    settle(*timer);
    EXPECT_EQ(events, 0);
    timer->SetActive(true);
    settle(*timer);
    EXPECT_EQ(events, 1);
}

TEST_F(ThreadTimer, NoEventAfterDestructionWhileSleepingPausedOrQueued)
{
    for (int variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE(variant);
        events = 0;
        timer = std::make_unique<TBUThreadTimer>(clock);
        timer->SetOnTimer([this](QObject *) { ++events; });
        timer->SetDelay(1000);
        timer->SetActive(true);
        settle(*timer);
        if (variant == 0) {
            clock.advance(500); // sleeping
        } else if (variant == 1) {
            clock.advance(500);
            timer->SetActive(false); // paused
        } else {
            clock.advance(1000); // the event is handed over, not yet run
        }
        ASSERT_TRUE(timer->waitForWorker());
        // Destroyed before the clock moves on, so a sleep still running or an event still queued
        // would show up as a count.
        timer.reset();
        clock.advance(5000);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(events, 0);
    }
}

TEST_F(ThreadTimer, HandlerMayDestroyItsTimer)
{
    timer->SetDelay(1000);
    timer->SetOnTimer([this](QObject *) {
        ++events;
        // The timer is deleted while its own event is being handled, so it must not touch its
        // members after the handler returns.
        timer.reset();
    });
    timer->SetActive(true);
    settle(*timer);
    clock.advance(1000);
    // No timer left to settle on: run the queued event directly.
    for (int i = 0; i < 100 && timer; ++i) {
        timer->waitForWorker();
        QCoreApplication::sendPostedEvents();
    }
    EXPECT_EQ(events, 1);
    EXPECT_FALSE(timer);
}

TEST(ThreadTimerRealClock, FiresOnTheOwnersThread)
{
    TBUThreadTimer timer;
    bool onOwnerThread = false;
    int events = 0;
    timer.SetDelay(5);
    timer.SetOnTimer([&](QObject *) {
        onOwnerThread = QThread::currentThread() == timer.thread();
        ++events;
        timer.SetActive(false);
    });
    timer.SetActive(true);
    // Gives up after 500 rounds, so a timer that never fires ends in a failed check and not in a
    // hang.
    for (int i = 0; i < 500 && events == 0; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(onOwnerThread);
}
