// The day close and the transfer killed with SIGKILL at each stage: after a
// restart and a new close, every sold line is in the back office exactly
// once. The close runs in a child process (this binary, in child mode);
// this binary runs with FIREBIRD set to the SuperClassic engine folder so
// both processes open the same embedded files.
#include "core/dayclose.h"
#include "core/settings.h"
#include "core/transfer.h"

#include "dayfixture.h"
#include "fakeusers.h"
#include "support/scriptedprompts.h"

#include <QCoreApplication>
#include <QProcess>

#include <csignal>
#include <cstdio>
#include <unistd.h>

using pos::DayClose;
using pos::TransferStage;
using pos::test::DayBuilder;
using pos::test::TestDatabase;
using pos::test::textOne;
using pos::test::textRows;

namespace {

// The expected totals follow from these two: 30 tickets of 5 lines make 150 sold lines. Line ids
// are built as ticket * 100 + line, so the line count has to stay below 100 for the ids to be
// unique.
constexpr int kTickets = 30;
constexpr int kLinesPerTicket = 5;

// The environment is how runChild hands the two database paths and the wanted stage to the child
// process.
const char *kTerminalVar = "POS_FAULT_TERMINAL";
const char *kOfficeVar = "POS_FAULT_BACKOFFICE";
const char *kStopVar = "POS_FAULT_STOP";

// Tells the parent where it stands, then waits to be killed.
void stopHere(const QString &stage)
{
    const QString stop = qEnvironmentVariable(kStopVar);
    // An empty value means run through. Otherwise the text must match a stageName result exactly,
    // or the child runs past the stage.
    if (stop.isEmpty() || stop != stage)
        return;
    std::printf("STOP %s\n", qPrintable(stage));
    // Standard output is a pipe here and therefore buffered. Without the flush the parent would
    // not see the STOP line and would wait until its timeout.
    std::fflush(stdout);
    // Never outlive a parent that stopped waiting.
    ::alarm(120);
    // pause returns after a handled signal, so the loop keeps the process, with its open
    // transactions, in place until it is killed.
    for (;;)
        ::pause();
}

// These texts are the contract with the case table of the fault test: a stage renamed here but not
// there is never reached.
QString stageName(DayClose::Stage s)
{
    switch (s) {
    case DayClose::Stage::Stamped: return QStringLiteral("stamped");
    case DayClose::Stage::PostingRun: return QStringLiteral("posting");
    case DayClose::Stage::Posted: return QStringLiteral("posted");
    }
    return {};
}

// The names must differ from those of the day close stages, because both hooks compare against the
// same variable.
QString stageName(TransferStage s)
{
    switch (s) {
    case TransferStage::Sent: return QStringLiteral("sent");
    case TransferStage::Moved: return QStringLiteral("moved");
    case TransferStage::BackOfficeCommitted: return QStringLiteral("office-committed");
    case TransferStage::TerminalCommitted: return QStringLiteral("terminal-committed");
    }
    return {};
}

} // namespace

// Child mode: the program's start-up (a day header when there is none) and
// a day close with the transfer. Skipped when run as an ordinary test.
TEST(DayCloseChild, Run)
{
    // The child test is linked into the same binary, so an ordinary run meets it too. The terminal
    // path is what tells the two modes apart.
    if (qEnvironmentVariableIsEmpty(kTerminalVar))
        GTEST_SKIP() << "runs only as the child of the fault test";
    pos::db::Database term = pos::db::Database::openFirebird(qEnvironmentVariable(kTerminalVar), pos::settings::dbUser,
                                                             pos::settings::dbPassword, QStringLiteral("child_pos"));
    pos::db::Database office = pos::db::Database::openFirebird(
        qEnvironmentVariable(kOfficeVar), pos::settings::dbUser, pos::settings::dbPassword, QStringLiteral("child_server"));
    // Only an empty INVOICE gets a new header, so one left behind by a killed run is used again.
    // With a MYJID of 2 the new id would be SI2A01.
    if (term.scalar(QStringLiteral("SELECT COUNT(*) FROM INVOICE")).toInt() == 0) {
        const int fno = term.execProcedure(QStringLiteral("GETFNO")).value(QStringLiteral("MYJID")).toInt();
        DayBuilder{term}.header(QStringLiteral("SI%1A01").arg(fno), QDate::currentDate().toString(Qt::ISODate));
    }

    // One prompts object serves the close and the transfer, so its message list also holds the
    // transfer's closing message, which the parent looks for in the output.
    pos::test::ScriptedPrompts prompts;
    prompts.password(QStringLiteral("4711"));
    DayClose close(term, prompts);
    close.currentUser = QStringLiteral("anna");
    // Each call builds a new user list and passes its ownership to the caller. The right to close
    // hangs on the password 4711 of boss, not on currentUser, which is absent from the list.
    close.openUsers = [] {
        auto users = std::make_unique<pos::test::FakeUsers>();
        users->add(QStringLiteral("boss"), QStringLiteral("4711"), {{QStringLiteral("posclose"), QStringLiteral("True")}});
        return users;
    };
    close.onStage = [](DayClose::Stage s) { stopHere(stageName(s)); };
    // The lambda holds references to term, office and prompts, which is fine because they are
    // declared before close and outlive it.
    close.transfer = [&] {
        pos::TransferToBackOffice t(term, office);
        t.onStage = [](TransferStage s) { stopHere(stageName(s)); };
        t.TransferdatetoServer1Click(prompts);
    };
    // A failed expectation gives the child a nonzero exit code, which runChild checks after a full
    // run.
    EXPECT_EQ(close.run(), DayClose::Outcome::Closed);
    std::printf("MESSAGES %s\n", qPrintable(prompts.messages().join(QLatin1Char(';'))));
}

namespace {

class Fault : public ::testing::Test
{
protected:
    // Runs once through the test framework and again for each case of the loop. Assigning new
    // databases destroys the previous pair, so no case sees the rows of another.
    void SetUp() override
    {
        ASSERT_EQ(qEnvironmentVariable("FIREBIRD"), pos::test::sharedEngineFolder());
        term = TestDatabase::terminal();
        office = TestDatabase::backoffice();
        DayBuilder day{term->db()};
        day.header(QStringLiteral("SI1A01"), QDate::currentDate().toString(Qt::ISODate));
        const QStringList items = {QStringLiteral("COF"), QStringLiteral("TEA"), QStringLiteral("CAKE")};
        const QStringList prices = {QStringLiteral("2.5"), QStringLiteral("1.75"), QStringLiteral("3.2")};
        for (int t = 1; t <= kTickets; ++t) {
            // Every fourth ticket goes to 5302002, that is 7 of the 30 (4, 8 up to 28), and the
            // other 23 to 5301001.
            day.ticket(t, QStringLiteral("False"), t % 4 ? QStringLiteral("5301001") : QStringLiteral("5302002"));
            for (int l = 1; l <= kLinesPerTicket; ++l) {
                const int i = (t + l) % 3;
                day.line(t * 100 + l, t, items[i], l, prices[i]);
            }
        }
        // An open table stays on the terminal.
        day.ticket(kTickets + 1, QStringLiteral("True"));
        // Id 9999 lies outside the sold range of 101 to 3005, so the last check can recognise this
        // line.
        day.line(9999, kTickets + 1, QStringLiteral("COF"), 7, QStringLiteral("2.5"));
        // The parent lets go of both databases before the child opens them, and the test reopens
        // them after the child runs.
        term->closeAll();
        office->closeAll();
    }

    // Runs the child; stop: the stage to be killed at ("" runs through).
    // Returns the child's output.
    QString runChild(const QString &stop)
    {
        QProcess child;
        // Starting from the parent's environment keeps FIREBIRD set for the child, which needs the
        // same engine folder.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kTerminalVar), term->path());
        env.insert(QString::fromLatin1(kOfficeVar), office->path());
        env.insert(QString::fromLatin1(kStopVar), stop);
        child.setProcessEnvironment(env);
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments({QStringLiteral("--gtest_filter=DayCloseChild.Run")});
        child.start();
        if (!child.waitForStarted()) {
            ADD_FAILURE() << "the child did not start";
            return {};
        }
        QString out;
        if (!stop.isEmpty()) {
            // Output arrives in pieces and starts with the test framework's own lines, so it is
            // collected until STOP turns up. Each wait has its own limit of 60 seconds, and after
            // a timeout the child is still killed below.
            while (!out.contains(QStringLiteral("STOP"))) {
                if (!child.waitForReadyRead(60000)) {
                    ADD_FAILURE() << "the child never reached " << stop.toStdString() << ": "
                                  << child.readAllStandardError().toStdString();
                    break;
                }
                out += QString::fromUtf8(child.readAllStandardOutput());
            }
            ::kill(pid_t(child.processId()), SIGKILL);
            // Waiting here ensures the killed process is gone before a second child opens the same
            // files.
            child.waitForFinished(60000);
            // QProcess reports death by a signal as CrashExit. A normal exit would mean the child
            // ended before the kill.
            EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
            return out;
        }
        EXPECT_TRUE(child.waitForFinished(120000));
        out += QString::fromUtf8(child.readAllStandardOutput());
        EXPECT_EQ(child.exitCode(), 0) << out.toStdString() << child.readAllStandardError().toStdString();
        return out;
    }

    std::unique_ptr<TestDatabase> term;
    std::unique_ptr<TestDatabase> office;
};

} // namespace

// Each case runs the child twice on the same files, first killed at the stage and then straight
// through, and only then compares the two databases.
TEST_F(Fault, AKilledDayCloseLosesAndDoublesNothingAfterARestart)
{
    struct Case
    {
        QString stop;
        // Sets BYITEM to YES on the terminal, after which the lines are expected in the office's
        // ITEMS instead of ITEMS2.
        bool byItem;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("stamped"), false},
        {QStringLiteral("posting"), false},
        {QStringLiteral("posted"), false},
        {QStringLiteral("sent"), false},
        {QStringLiteral("moved"), false},
        {QStringLiteral("office-committed"), false},
        {QStringLiteral("terminal-committed"), false},
        {QStringLiteral("office-committed"), true},
        {QStringLiteral("moved"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.stop + (c.byItem ? QStringLiteral(" by item") : QString())).toStdString());
        SetUp();
        if (c.byItem) {
            // SetUp left the terminal closed, so it is opened for this one setting and closed
            // again before the child starts.
            term->reopen();
            DayBuilder{term->db()}.setConfig(QStringLiteral("BYITEM"), QStringLiteral("YES"));
            term->closeAll();
        }

        const QString killed = runChild(c.stop);
        // Without this check a child that missed its stage could let the case pass without testing
        // the kill.
        EXPECT_TRUE(killed.contains(QStringLiteral("STOP ") + c.stop)) << killed.toStdString();
        const QString out = runChild(QString());
        EXPECT_TRUE(out.contains(QStringLiteral("The Transfer Is Complete"))) << out.toStdString();

        term->reopen();
        office->reopen();
        const QString lines = c.byItem ? QStringLiteral("ITEMS") : QStringLiteral("ITEMS2");
        EXPECT_EQ(textOne(office->db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(lines)),
                  QString::number(kTickets * kLinesPerTicket));
        // Catches a line sent twice, even where a lost line would keep the count at 150.
        EXPECT_EQ(textRows(office->db(), QStringLiteral("SELECT AUTOCURRFAC, ITEM, QTY FROM %1"
                                                        " GROUP BY AUTOCURRFAC, ITEM, QTY HAVING COUNT(*) > 1")
                                             .arg(lines)),
                  QStringList{});
        // Quantities 1 to 5 add up to 15 a ticket, so 30 tickets give 450. ITEMS must hold this
        // sum in both modes.
        EXPECT_EQ(textOne(office->db(), QStringLiteral("SELECT SUM(QTY) FROM ITEMS")),
                  pos::Currency::fromInt(kTickets * (kLinesPerTicket * (kLinesPerTicket + 1) / 2)).toString());
        // Empty ITEMS2 and INVOICE2 show that nothing is left on the terminal for a later transfer
        // to send again.
        EXPECT_EQ(textOne(term->db(), QStringLiteral("SELECT COUNT(*) FROM ITEMS2")), QStringLiteral("0"));
        EXPECT_EQ(textOne(term->db(), QStringLiteral("SELECT COUNT(*) FROM INVOICE2")), QStringLiteral("0"));
        EXPECT_EQ(textRows(term->db(), QStringLiteral("SELECT ID FROM ITEMS")), QStringList{QStringLiteral("9999")});
        term->closeAll();
        office->closeAll();
    }
}
