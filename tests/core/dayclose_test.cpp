// The day close in its order, on a fixture terminal and back office.
#include "core/dayclose.h"

#include "core/idrepair.h"
#include "core/language.h"
#include "core/transfer.h"
#include "dayfixture.h"
#include "fakeusers.h"
#include "support/scriptedprompts.h"

using pos::DayClose;
using pos::test::DayBuilder;
using pos::test::FakeUsers;
using pos::test::ScriptedPrompts;
using pos::test::TestDatabase;
using pos::test::textOne;
using pos::test::textRows;

namespace {

// A fixed day keeps the expected stamps and export texts constant. It lies four days after the
// header's date, so a stamped header can be told from an untouched one.
const QDate kToday(2026, 12, 24);

// The members are public because the arrange functions in the case table reach them through a
// DayCloseTest reference.
class DayCloseTest : public ::testing::Test
{
public:
    // The table tests call this again for each case to get fresh databases. It does not empty
    // calls, so those tests clear it themselves.
    void SetUp() override
    {
        term = TestDatabase::terminal();
        office = TestDatabase::backoffice();
        // The builder keeps its own db member, which has to be set again whenever a new terminal
        // is made.
        day.db = term->db();
        day.header(QStringLiteral("SI7A01"), QStringLiteral("2026-12-20"));
        day.ticket(1, QStringLiteral("False"));
        // The closed ticket comes to 2 * 2.5 + 1.75 = 6.75, the NET expected later in the back
        // office.
        day.line(11, 1, QStringLiteral("COF"), 2, QStringLiteral("2.5"));
        day.line(12, 1, QStringLiteral("TEA"), 1, QStringLiteral("1.75"));
        day.ticket(2, QStringLiteral("True")); // an open table never blocks
        day.line(21, 2, QStringLiteral("COF"), 1, QStringLiteral("2.5"));
        // The transfer is off by default, and a test that wants it sets TRSERVER again.
        day.setConfig(QStringLiteral("TRSERVER"), QStringLiteral("False"));
        // The two users differ in the spelling of the right: "True" lets boss close, while the
        // waiter's "true" is refused.
        users.add(QStringLiteral("boss"), QStringLiteral("4711"), {{QStringLiteral("posclose"), QStringLiteral("True")}})
            .add(QStringLiteral("waiter"), QStringLiteral("22"), {{QStringLiteral("posclose"), QStringLiteral("true")}});
    }

    // A day close whose hooks record what they were asked to do.
    std::unique_ptr<DayClose> make(ScriptedPrompts &prompts)
    {
        // The hooks append to calls in the order they run, so one list comparison checks both
        // which steps ran and their order. The result refers to this fixture and to prompts, and
        // both must outlive it.
        auto dc = std::make_unique<DayClose>(term->db(), prompts);
        dc->today = kToday;
        dc->currentUser = QStringLiteral("anna");
        // Hands out a copy, so the caller can own and destroy it without touching the fixture's
        // list.
        dc->openUsers = [this] { return std::make_unique<FakeUsers>(users); };
        dc->printZed = [this] { calls << QStringLiteral("zed"); };
        dc->idRepair = [this] { calls << QStringLiteral("repair"); };
        dc->transfer = [this] { calls << QStringLiteral("transfer"); };
        dc->exportPackage = [this](const QString &from, const QString &to) {
            calls << QStringLiteral("export %1-%2").arg(from, to);
        };
        dc->ftp = [this] { calls << QStringLiteral("ftp"); };
        dc->closeMainWindow = [this] { calls << QStringLiteral("end"); };
        return dc;
    }

    // The columns come back joined by a bar, as in 1|2026-12-20|2026-12-20|anna, so one text shows
    // whether the close has stamped the day.
    QString header() { return textOne(term->db(), QStringLiteral("SELECT FTYPE, FDATE, FIDATE, USER_ FROM INVOICE")); }
    QStringList termSnapshot() { return pos::test::snapshot(term->db(), pos::test::terminalTables()); }

    std::unique_ptr<TestDatabase> term;
    std::unique_ptr<TestDatabase> office;
    DayBuilder day;
    FakeUsers users;
    QStringList calls;
};

} // namespace

// Every case must end before the first hook runs and leave all lines in ITEMS. What differs is how
// far the close got, seen in its outcome, its messages and the header's stamp.
TEST_F(DayCloseTest, StopsBeforeThePostingWithTheRightMessage)
{
    struct Case
    {
        const char *name;
        std::function<void(DayCloseTest &)> arrange;
        std::function<void(ScriptedPrompts &)> script;
        DayClose::Outcome outcome;
        QStringList messages;
        // Tells where in the order a check sits: open tickets and a cancelled password leave the
        // old date, while a refused date or a missing right comes after the header was stamped.
        bool stamped;
    };
    const QString unstamped = QStringLiteral("1|2026-12-20|2026-12-20|anna");
    const QString stamped = QStringLiteral("1|2026-12-24|2026-12-24|anna");
    const std::vector<Case> cases = {
        {"open cash ticket", [](DayCloseTest &t) { t.day.ticket(3, QStringLiteral("C")); },
         [](ScriptedPrompts &) {}, DayClose::Outcome::OpenTickets, {QStringLiteral("Please Close All Invoices!!!!")}, false},
        {"open delivery", [](DayCloseTest &t) { t.day.ticket(3, QStringLiteral("D")); },
         [](ScriptedPrompts &) {}, DayClose::Outcome::OpenTickets, {QStringLiteral("Please Close All Invoices!!!!")}, false},
        {"cancel after a valid password", [](DayCloseTest &) {},
         [](ScriptedPrompts &p) { p.password(QStringLiteral("4711"), false); }, DayClose::Outcome::Cancelled, {}, false},
        {"system date before the last posted day",
         [](DayCloseTest &t) {
             // One day later than kToday, the smallest step that makes the system date too early.
             t.term->db().exec(QStringLiteral("INSERT INTO INVOICE2 (ID, FDATE) VALUES ('OLD1', '2026-12-25')"));
         },
         [](ScriptedPrompts &p) { p.password(QStringLiteral("4711")); }, DayClose::Outcome::DateRefused,
         {QStringLiteral("Check The Date Of System!!!!")}, true},
        {"unknown password", [](DayCloseTest &) {},
         [](ScriptedPrompts &p) { p.password(QStringLiteral("999")); }, DayClose::Outcome::NoRight, {}, true},
        {"posclose in lower case", [](DayCloseTest &) {},
         [](ScriptedPrompts &p) { p.password(QStringLiteral("22")); }, DayClose::Outcome::NoRight, {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        calls.clear();
        // Must follow SetUp, which replaces the database that the arrange step writes to.
        c.arrange(*this);
        ScriptedPrompts prompts;
        c.script(prompts);
        auto dc = make(prompts);

        EXPECT_EQ(dc->run(), c.outcome);

        EXPECT_EQ(prompts.messages(), c.messages);
        EXPECT_TRUE(calls.isEmpty()) << calls.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(header(), c.stamped ? stamped : unstamped);
        // Two lines of the closed ticket and one of the open table, so nothing was posted.
        EXPECT_EQ(textOne(term->db(), QStringLiteral("SELECT COUNT(*) FROM ITEMS")), QStringLiteral("3"));
    }
}

TEST_F(DayCloseTest, NoTerminalChosen)
{
    // No password is scripted, because the close is to stop at the missing terminal.
    ScriptedPrompts prompts;
    auto dc = make(prompts);
    dc->isPosConnected = [] { return false; };
    EXPECT_EQ(dc->run(), DayClose::Outcome::NoTerminal);
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("Select Pos First !!!")});
}

TEST_F(DayCloseTest, MessagesFollowTheProgramLanguage)
{
    pos::language::setTranslationFolder(QStringLiteral(POS_QM_DIR));
    ASSERT_TRUE(pos::language::apply(pos::language::Language::French));
    ScriptedPrompts prompts;
    auto dc = make(prompts);
    dc->isPosConnected = [] { return false; };
    const DayClose::Outcome outcome = dc->run();
    // The language and its folder are shared by the whole process. Both are put back before the
    // checks, since other tests compare English messages.
    pos::language::apply(pos::language::Language::English);
    pos::language::setTranslationFolder(QString());
    EXPECT_EQ(outcome, DayClose::Outcome::NoTerminal);
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("Choisissez d'abord une caisse !!!")});
}

// The limit of the date check: a posted day equal to kToday is accepted, while 2026-12-25 in the
// table above is refused.
TEST_F(DayCloseTest, TheLatestPostedDayItselfPasses)
{
    term->db().exec(QStringLiteral("INSERT INTO INVOICE2 (ID, FDATE) VALUES ('OLD1', '2026-12-24')"));
    ScriptedPrompts prompts;
    prompts.password(QStringLiteral("4711"));
    EXPECT_EQ(make(prompts)->run(), DayClose::Outcome::Closed);
}

// The zed comes first and the end last in each case. With EXTYESNO at YES the export takes the
// place of both transfer and ftp, even though the other two settings ask for them. "True" and
// "Yes" both turn the transfer on, but FTPAUTO counts only in capitals, so "auto" does nothing.
TEST_F(DayCloseTest, RoutesTheStepsAfterThePostingBySettings)
{
    struct Case
    {
        QString ext, trserver, ftpauto;
        QStringList calls;
    };
    // The export gets the closed day as both ends of its range, written day first.
    const QString today = QStringLiteral("export 24/12/2026-24/12/2026");
    const std::vector<Case> cases = {
        {QStringLiteral("NO"), QStringLiteral("True"), QStringLiteral("NONE"), {"zed", "transfer", "end"}},
        {QStringLiteral("NO"), QStringLiteral("Yes"), QStringLiteral("AUTO"), {"zed", "transfer", "ftp", "end"}},
        {QStringLiteral("NO"), QStringLiteral("False"), QStringLiteral("auto"), {"zed", "end"}},
        {QStringLiteral("NO"), QStringLiteral("NO"), QStringLiteral("AUTO"), {"zed", "ftp", "end"}},
        {QStringLiteral("YES"), QStringLiteral("True"), QStringLiteral("AUTO"), {"zed", today, "end"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.ext + c.trserver + c.ftpauto).toStdString());
        SetUp();
        calls.clear();
        // Set after SetUp, which starts a new database and writes its own TRSERVER value.
        day.setConfig(QStringLiteral("EXTYESNO"), c.ext);
        day.setConfig(QStringLiteral("TRSERVER"), c.trserver);
        day.setConfig(QStringLiteral("FTPAUTO"), c.ftpauto);
        ScriptedPrompts prompts;
        prompts.password(QStringLiteral("4711"));

        const DayClose::Outcome out = make(prompts)->run();

        EXPECT_EQ(out, c.ext == QLatin1String("YES") ? DayClose::Outcome::Exported : DayClose::Outcome::Closed);
        EXPECT_EQ(calls, c.calls);
        // Posted: the closed ticket's lines wait in items2, the open table stays.
        EXPECT_EQ(textOne(term->db(), QStringLiteral("SELECT COUNT(*) FROM ITEMS2")), QStringLiteral("2"));
        EXPECT_EQ(textRows(term->db(), QStringLiteral("SELECT ID FROM ITEMS")), QStringList{QStringLiteral("21")});
    }
}

TEST_F(DayCloseTest, AFailedPostingRollsBackOffersTheRepairAndCanRunAgain)
{
    // A posted invoice still pending under the id this posting would make.
    term->db().exec(QStringLiteral("INSERT INTO INVOICE2 (ID, FNO, SID, FDATE) VALUES ('SI7A011', 'SI7A01', '5309009', '2026-12-20')"));
    // The header already carries today's stamp, so the whole terminal can be compared.
    term->db().exec(QStringLiteral("UPDATE INVOICE SET FDATE = '2026-12-24', FIDATE = '2026-12-24'"));
    // Run before the snapshot, so that whatever the procedure changes is already part of the state
    // compared.
    term->db().exec(QStringLiteral("EXECUTE PROCEDURE DOCHECK"));
    const QStringList before = termSnapshot();
    ScriptedPrompts prompts;
    // The password opens the close, and the no answers the repair question that follows the
    // failure.
    prompts.password(QStringLiteral("4711")).no();
    auto dc = make(prompts);
    // Replaces the recording hook with the real repair on the same prompts, so its question can be
    // checked and answered here. For that reason "repair" does not appear in calls.
    dc->idRepair = [&] { pos::Maintenance1Click(term->db(), prompts); };

    EXPECT_EQ(dc->run(), DayClose::Outcome::PostingFailed);

    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("Error To local Posting Try Again Later !!!")});
    EXPECT_EQ(prompts.shown().back().text, QStringLiteral("Are you SURE to do The Maintenance?"));
    // The zed is printed before the posting, so it has already run when the posting fails. No
    // later step may follow.
    EXPECT_EQ(calls, QStringList{QStringLiteral("zed")});
    // Equal snapshots show that the failed posting was rolled back as a whole and that a declined
    // repair changes nothing.
    EXPECT_EQ(termSnapshot(), before);

    // Declined: the same close fails the same way. Accepted: the ids are
    // renamed and the next close posts the day.
    prompts.password(QStringLiteral("4711")).yes();
    // Accepting the repair does not save this run, because the question comes only after the
    // posting has failed. The new ids help the next one.
    EXPECT_EQ(dc->run(), DayClose::Outcome::PostingFailed);
    EXPECT_EQ(textOne(term->db(), QStringLiteral("SELECT ID FROM INVOICE")), QStringLiteral("SI7A01x"));
    prompts.password(QStringLiteral("4711"));
    EXPECT_EQ(dc->run(), DayClose::Outcome::Closed);
    // The clash is gone because the two ids now differ: the pending SI7A011 became SI7A011y, and
    // the header SI7A01x gives the new invoice SI7A01x1.
    EXPECT_EQ(textRows(term->db(), QStringLiteral("SELECT ID FROM INVOICE2 ORDER BY ID")),
              (QStringList{QStringLiteral("SI7A011y"), QStringLiteral("SI7A01x1")}));
}

TEST_F(DayCloseTest, AClosedDayReachesTheBackOffice)
{
    day.setConfig(QStringLiteral("TRSERVER"), QStringLiteral("True"));
    ScriptedPrompts prompts;
    prompts.password(QStringLiteral("4711"));
    auto dc = make(prompts);
    // Runs the real transfer between the two fixture databases, with the transfer object living
    // only for this call.
    dc->transfer = [&] { pos::TransferToBackOffice(term->db(), office->db()).TransferdatetoServer1Click(prompts); };

    EXPECT_EQ(dc->run(), DayClose::Outcome::Closed);

    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("The Transfer Is Complete")});
    // The date is the stamp of the close, not the 2026-12-20 the header began with, and the user
    // is anna, although the password belonged to boss.
    EXPECT_EQ(textRows(office->db(), QStringLiteral("SELECT ID, NET, FDATE, USER_ FROM INVOICE")),
              QStringList{QStringLiteral("SI7A011|6.7500|2026-12-24|anna")});
    EXPECT_EQ(textOne(office->db(), QStringLiteral("SELECT COUNT(*) FROM ITEMS2")), QStringLiteral("2"));
    // Lines that have arrived must also leave the terminal, or the next transfer would find them
    // again.
    EXPECT_EQ(textOne(term->db(), QStringLiteral("SELECT COUNT(*) FROM ITEMS2")), QStringLiteral("0"));
}
