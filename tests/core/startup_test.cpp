/*
 * Tests two decisions taken at program start: whether the splash screen is wanted, read from the
 * arguments, and whether this copy may run at all. The second rests on a guard that holds a local
 * server name derived from the title, so a later copy with the same title is refused and signals
 * the first one.
 */
#include "core/singleinstance.h"
#include "core/startup.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QFile>
#include <QLocalServer>
#include <QUuid>

#include <gtest/gtest.h>

using namespace pos;

namespace {

// The whole argument must match after one "-" or "/": "-nsx", "--ns" and a bare "ns" leave the
// splash on.
TEST(Splash, SwitchIsRecognisedInAnyCase)
{
    struct Case { QStringList args; bool splash; };
    const Case cases[] = {
        {{QStringLiteral("pos")}, true},
        {{QStringLiteral("pos"), QStringLiteral("-ns")}, false},
        {{QStringLiteral("pos"), QStringLiteral("/ns")}, false},
        {{QStringLiteral("pos"), QStringLiteral("/NS")}, false},
        {{QStringLiteral("pos"), QStringLiteral("-Ns")}, false},
        {{QStringLiteral("pos"), QStringLiteral("x"), QStringLiteral("/nS")}, false},
        {{QStringLiteral("pos"), QStringLiteral("ns")}, true},
        {{QStringLiteral("pos"), QStringLiteral("-nsx")}, true},
        {{QStringLiteral("pos"), QStringLiteral("--ns")}, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(startup::splashWanted(c.args), c.splash) << c.args.join(QLatin1Char(' ')).toStdString();
}

QString uniqueTitle()
{
    return QStringLiteral("pos-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

TEST(SingleInstance, SecondCopyIsRefusedAndAsksTheFirstToComeForward)
{
    const QString title = uniqueTitle();
    SingleInstanceGuard first(title);
    ASSERT_TRUE(first.acquire());
    // The spy must be connected before the second copy tries, or the signal could be missed.
    QSignalSpy raised(&first, &SingleInstanceGuard::raiseRequested);
    SingleInstanceGuard second(title);
    EXPECT_FALSE(second.acquire());
    EXPECT_FALSE(second.isHeld());
    // The request reaches the first guard through the event loop, which wait() runs for up to two
    // seconds.
    EXPECT_TRUE(raised.wait(2000));
    EXPECT_EQ(raised.count(), 1);
}

TEST(SingleInstance, NameIsFreeAgainWhenTheFirstCopyEnds)
{
    const QString title = uniqueTitle();
    {
        SingleInstanceGuard first(title);
        ASSERT_TRUE(first.acquire());
    }
    SingleInstanceGuard next(title);
    EXPECT_TRUE(next.acquire());
}

TEST(SingleInstance, StaleSocketOfACrashedCopyIsTakenOver)
{
    const QString title = uniqueTitle();
    // A socket file nobody listens on, as a killed copy leaves behind.
    auto *stale = new QLocalServer;
    ASSERT_TRUE(stale->listen(SingleInstanceGuard::serverNameFor(title)));
    const QString path = stale->fullServerName();
    stale->close();
    delete stale;
    // Where close() has already removed the socket file, a plain file at the same path takes its
    // place.
    QFile marker(path);
    if (!marker.exists()) {
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.close();
    }
    SingleInstanceGuard guard(title);
    EXPECT_TRUE(guard.acquire());
    EXPECT_TRUE(guard.isHeld());
}

TEST(SingleInstance, DifferentTitlesDoNotCollide)
{
    SingleInstanceGuard a(uniqueTitle());
    SingleInstanceGuard b(uniqueTitle());
    EXPECT_TRUE(a.acquire());
    EXPECT_TRUE(b.acquire());
}

} // namespace
