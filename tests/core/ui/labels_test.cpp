/*
 * Tests a label that changes its font and tooltip colours while the mouse is inside, and a label
 * that blinks on a timer. Mouse handlers and timer ticks are called directly, so every transition
 * is checked without real mouse events or waiting; only the last test lets the timer run. The
 * tooltip colour belongs to the whole program, so the label must put it back on leaving.
 */
#include "core/ui/bublinkinglabel.h"
#include "core/ui/bulabel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolTip>

using namespace pos;

namespace {
// Reads the colour from the palette shared by all tooltips, which is where a label's HintColor
// shows up after entry.
QColor hint()
{
    return QToolTip::palette().color(QPalette::Inactive, QPalette::ToolTipBase);
}
} // namespace

TEST(BULabel, DefaultsFollowTheSystemColours)
{
    TBULabel l;
    EXPECT_TRUE(l.ColorChange);
    EXPECT_EQ(l.ColorOnEnter, QApplication::palette().color(QPalette::Active, QPalette::HighlightedText));
    EXPECT_EQ(l.HintColor, QApplication::palette().color(QPalette::Inactive, QPalette::ToolTipBase));
    EXPECT_FALSE(l.isInside());
}

TEST(BULabel, EnterAndLeaveChangeAndRestoreColoursOnlyOnTransitions)
{
    TBULabel l;
    const QColor font = l.fontColor();
    const QColor programHint = hint();
    l.ColorOnEnter = Qt::red;
    l.HintColor = Qt::yellow;
    int enters = 0, leaves = 0;
    l.OnMouseEnter = [&](QObject *s) { EXPECT_EQ(s, &l); ++enters; };
    l.OnMouseLeave = [&](QObject *) { ++leaves; };

    l.CMMouseEnter();
    EXPECT_EQ(l.fontColor(), QColor(Qt::red));
    EXPECT_EQ(hint(), QColor(Qt::yellow));
    // A second entry changes nothing more but still reports.
    l.ColorOnEnter = Qt::green;
    // Green is set while the label is already inside, and the font staying red shows that a
    // repeated entry does not recolour.
    l.CMMouseEnter();
    EXPECT_EQ(l.fontColor(), QColor(Qt::red));
    EXPECT_EQ(enters, 2);

    // Had the second entry saved the colours again, red would now count as the original and the
    // font would not return to its first colour.
    l.CMMouseLeave();
    EXPECT_EQ(l.fontColor(), font);
    EXPECT_EQ(hint(), programHint);
    l.CMMouseLeave(); // leaving again restores nothing, still reports
    EXPECT_EQ(leaves, 2);
}

TEST(BULabel, LeaveWithoutEntryRestoresNothing)
{
    TBULabel l;
    // Gives the label a colour of its own, which a leave without an entry must not overwrite with
    // a saved colour that was never taken.
    QPalette p = l.palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    l.setPalette(p);
    int leaves = 0;
    l.OnMouseLeave = [&](QObject *) { ++leaves; };
    l.CMMouseLeave();
    EXPECT_EQ(l.fontColor(), QColor(Qt::blue));
    EXPECT_EQ(leaves, 1);
}

TEST(BULabel, WithoutColorChangeOnlyTheTooltipColourChanges)
{
    TBULabel l;
    const QColor font = l.fontColor();
    const QColor programHint = hint();
    l.ColorChange = false;
    l.ColorOnEnter = Qt::red;
    l.HintColor = Qt::cyan;
    // ColorChange governs the font only; the tooltip colour is changed and restored either way.
    l.CMMouseEnter();
    EXPECT_EQ(l.fontColor(), font);
    EXPECT_EQ(hint(), QColor(Qt::cyan));
    l.CMMouseLeave();
    EXPECT_EQ(hint(), programHint);
}

TEST(BULabel, ParentColourChangeIsReported)
{
    QWidget parent;
    auto *l = new TBULabel(&parent);
    int changes = 0;
    l->OnParentColorChange = [&](QObject *) { ++changes; };
    QPalette p = parent.palette();
    p.setColor(QPalette::Window, Qt::darkGreen);
    parent.setPalette(p);
    // At least one report is required, since Qt may deliver more than one change event for a
    // single palette call.
    EXPECT_GE(changes, 1);
    // Our own colour change on entry is not the parent's.
    changes = 0;
    // Entry alters the label's own palette, and that must not be taken for a change of the parent.
    l->CMMouseEnter();
    EXPECT_EQ(changes, 0);
}

TEST(BUBlinkingLabel, DefaultSequenceShows400Hides400Shows200)
{
    QWidget form;
    // The form owns the label and deletes it. The form is never shown, but isHidden() reports the
    // label's own hidden flag, so blinking can be followed all the same.
    TBUBlinkingLabel &l = *new TBUBlinkingLabel(&form);
    EXPECT_TRUE(l.Blinking());
    EXPECT_EQ(l.BlinkingDelay(), 400u);
    EXPECT_EQ(l.BlinkingTime(), 200);
    EXPECT_TRUE(l.timerActive());

    // (visible after the tick, interval that follows)
    const std::pair<bool, int> expected[] = {
        {false, 400}, {true, 200}, {false, 400}, {true, 200}, {false, 400}};
    EXPECT_FALSE(l.isHidden());
    EXPECT_EQ(l.timerInterval(), 400);
    for (const auto &[visible, interval] : expected) {
        l.BlinkTimerTick();
        EXPECT_EQ(!l.isHidden(), visible);
        EXPECT_EQ(l.timerInterval(), interval);
    }
}

TEST(BUBlinkingLabel, LoadedSteadyThenSwitchedOn)
{
    // Blinking False, BlinkingDelay 200, BlinkingTime 500, as on the sale screens.
    QWidget form;
    TBUBlinkingLabel &l = *new TBUBlinkingLabel(&form);
    l.SetBlinking(false);
    // Setting delay and time on a steady label must not start the timer.
    l.SetBlinkingDelay(200);
    l.setBlinkingTime(500);
    EXPECT_FALSE(l.timerActive());
    EXPECT_FALSE(l.isHidden());

    l.SetBlinking(true);
    EXPECT_TRUE(l.timerActive());
    EXPECT_EQ(l.timerInterval(), 200); // first shown phase
    l.BlinkTimerTick();
    EXPECT_TRUE(l.isHidden());
    EXPECT_EQ(l.timerInterval(), 200);
    l.BlinkTimerTick();
    EXPECT_FALSE(l.isHidden());
    EXPECT_EQ(l.timerInterval(), 500);
}

TEST(BUBlinkingLabel, SwitchingOffWhileHiddenShowsAtOnceAndStaysShown)
{
    QWidget form;
    TBUBlinkingLabel &l = *new TBUBlinkingLabel(&form);
    l.BlinkTimerTick();
    ASSERT_TRUE(l.isHidden());
    // Without the explicit show, a label stopped in its hidden phase would stay invisible, as no
    // further tick comes.
    l.SetBlinking(false);
    EXPECT_FALSE(l.isHidden());
    EXPECT_FALSE(l.timerActive());
}

TEST(BUBlinkingLabel, DelayChangesTheRunningIntervalTimeWaitsForTheNextShownPhase)
{
    QWidget form;
    TBUBlinkingLabel &l = *new TBUBlinkingLabel(&form);
    l.BlinkTimerTick(); // hidden, 400
    l.SetBlinkingDelay(300);
    // A new delay reaches the running timer at once, while the 700 set below leaves the hidden
    // phase at 300 and counts from the next tick.
    EXPECT_EQ(l.timerInterval(), 300);
    l.setBlinkingTime(700);
    EXPECT_EQ(l.timerInterval(), 300);
    l.BlinkTimerTick(); // shown
    EXPECT_EQ(l.timerInterval(), 700);
    // A stopped timer stays stopped when the delay changes.
    l.SetBlinking(false);
    l.SetBlinkingDelay(100);
    EXPECT_FALSE(l.timerActive());
}

TEST(BUBlinkingLabel, BlinksOnItsOwnTimer)
{
    QWidget form;
    TBUBlinkingLabel &l = *new TBUBlinkingLabel(&form);
    l.SetBlinkingDelay(10);
    l.setBlinkingTime(10);
    int toggles = 0;
    bool last = l.isHidden();
    // Polls at most 200 times for about 5 ms and stops after three changes, so a slow machine gets
    // time and a fast one ends early. qWait runs the event loop that the timer needs.
    for (int i = 0; i < 200 && toggles < 3; ++i) {
        QTest::qWait(5);
        if (l.isHidden() != last) {
            ++toggles;
            last = l.isHidden();
        }
    }
    EXPECT_GE(toggles, 3);
}
