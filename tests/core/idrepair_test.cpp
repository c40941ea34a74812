// The id repair, "Empty Pos data" and the refreshes of the local tables.
#include "core/idrepair.h"
#include "core/localrefresh.h"

#include "core/db/localstore.h"
#include "dayfixture.h"
#include "fakeusers.h"
#include "support/scriptedprompts.h"

#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>

using pos::test::DayBuilder;
using pos::test::FakeUsers;
using pos::test::ScriptedPrompts;
using pos::test::TestDatabase;
using pos::test::textOne;
using pos::test::textRows;

namespace {

class Repair : public ::testing::Test
{
protected:
    void SetUp() override
    {
        term = TestDatabase::terminal();
        day.db = term->db();
        day.header(QStringLiteral("SI7A01"));
        day.ticket(1, QStringLiteral("True"));
        day.line(11, 1, QStringLiteral("COF"), 1, QStringLiteral("2.5"));
        day.line(12, 1, QStringLiteral("TEA"), 2, QStringLiteral("1.75"));
        term->db().exec(QStringLiteral("INSERT INTO INVOICE2 (ID, FNO) VALUES ('SI6A011', 'SI6A01')"));
        term->db().exec(QStringLiteral("INSERT INTO ITEMS2 (ID, MID, ITEM) VALUES (5, 'SI6A011', 'COF')"));
    }

    QString keys()
    {
        QStringList all;
        all << textRows(term->db(), QStringLiteral("SELECT ID FROM INVOICE"))
            << textRows(term->db(), QStringLiteral("SELECT ID, MID FROM ITEMS ORDER BY ID"))
            << textRows(term->db(), QStringLiteral("SELECT ID FROM INVOICE2"))
            << textRows(term->db(), QStringLiteral("SELECT MID FROM ITEMS2"));
        return all.join(QLatin1Char(' '));
    }
    // Asks the system table, where an unquoted procedure name is stored in capitals.
    bool hasDoempty()
    {
        return textOne(term->db(), QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'DOEMPTY'"))
               == QLatin1String("1");
    }

    std::unique_ptr<TestDatabase> term;
    DayBuilder day;
};

} // namespace

// Each run appends an x to the day's id and a y to the one in INVOICE2, and adds 70000000 to the
// line ids: 11 becomes 70000011, then 140000011. The MID columns follow, so lines still find their
// header. Running twice shows that renamed ids can be renamed again.
TEST_F(Repair, RenamesTheDaysIdsEachTimeAndRecreatesThePosting)
{
    ScriptedPrompts prompts;
    prompts.yes().yes();

    const pos::IdRepairResult once = pos::Maintenance1Click(term->db(), prompts);
    EXPECT_EQ(keys(), QStringLiteral("SI7A01x 70000011|SI7A01x 70000012|SI7A01x SI6A011y SI6A011y"));
    const pos::IdRepairResult twice = pos::Maintenance1Click(term->db(), prompts);
    EXPECT_EQ(keys(), QStringLiteral("SI7A01xx 140000011|SI7A01xx 140000012|SI7A01xx SI6A011yy SI6A011yy"));

    EXPECT_TRUE(once.rekeyed && once.recreated && twice.rekeyed && twice.recreated);
    EXPECT_EQ(prompts.messages(), (QStringList{QStringLiteral("The Maintenance is Done."),
                                               QStringLiteral("The Maintenance is Done.")}));
    EXPECT_TRUE(hasDoempty());
    term->db().exec(QStringLiteral("EXECUTE PROCEDURE DOEMPTY")); // runs again
}

TEST_F(Repair, DeclinedChangesNothing)
{
    const QString before = keys();
    ScriptedPrompts prompts;
    prompts.no();
    EXPECT_FALSE(pos::Maintenance1Click(term->db(), prompts).confirmed);
    EXPECT_EQ(keys(), before);
    EXPECT_TRUE(prompts.messages().isEmpty());
}

// The x would make the id 21 characters, one more than the column takes. The ids in INVOICE2 and
// ITEMS2 are still short enough, but they must not change either: the rename goes through for all
// tables or for none. Recreating the procedure is separate and still happens.
TEST_F(Repair, AnIdThatNoLongerFitsLeavesEveryKeyAsItWasButStillRecreatesThePosting)
{
    term->db().exec(QStringLiteral("UPDATE INVOICE SET ID = '1234567890123456789X'")); // 20, the column's width
    // Changed together with the header so that the lines still belong to it. The snapshot below is
    // taken after both updates.
    term->db().exec(QStringLiteral("UPDATE ITEMS SET MID = '1234567890123456789X'"));
    const QString before = keys();
    ScriptedPrompts prompts;
    prompts.yes();

    const pos::IdRepairResult r = pos::Maintenance1Click(term->db(), prompts);

    EXPECT_FALSE(r.rekeyed);
    EXPECT_TRUE(r.recreated);
    EXPECT_EQ(keys(), before);
    EXPECT_TRUE(prompts.messages().isEmpty());
    EXPECT_TRUE(hasDoempty());
}

// Refusals only. The case without the UDESIGN right scripts no answer, as the right is expected to
// be checked before the code is asked for. With the right, a wrong number and a text that is no
// number each end with their own message. After each case the ITEMS2 row must still be there.
TEST_F(Repair, EmptyPosDataAsksForTheRightAndTheCode)
{
    const QDate today(2026, 12, 26);
    // None of the cases types this in. It is compared at the end with a fixed number, so a change
    // to the calculation shows up there.
    const QString code = QString::number(pos::emptyPosDataDayCode(today));
    struct Case
    {
        const char *name;
        QString udesign;
        std::optional<QString> typed;
        pos::EmptyPosDataResult::Outcome outcome;
        QStringList messages;
    };
    const std::vector<Case> cases = {
        {"no right", QStringLiteral("NO"), std::nullopt, pos::EmptyPosDataResult::Outcome::NoRight,
         {QStringLiteral("You dont Have permission!!!")}},
        {"wrong code", QStringLiteral("Yes"), QStringLiteral("12"), pos::EmptyPosDataResult::Outcome::WrongCode,
         {QStringLiteral("Not Correct Bye Bye!!")}},
        {"no number", QStringLiteral("Yes"), QStringLiteral("abc"), pos::EmptyPosDataResult::Outcome::NotANumber,
         {QStringLiteral("'abc' is not a valid integer value")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeUsers user;
        user.add(QStringLiteral("anna"), QStringLiteral("1"), {{QStringLiteral("UDESIGN"), c.udesign}});
        ScriptedPrompts prompts;
        if (c.typed)
            prompts.text(*c.typed);
        const auto r = pos::EmptyPosdata1Click(term->db(), prompts, user, term->path(), today);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(prompts.messages(), c.messages);
        EXPECT_EQ(textOne(term->db(), QStringLiteral("SELECT COUNT(*) FROM ITEMS2")), QStringLiteral("1"));
    }
    EXPECT_EQ(code, QStringLiteral("2338"));
}

// Two runs on the same date. The first finds no backup and has to make one; the second finds a
// file of that name and must leave it alone, yet still report success.
TEST_F(Repair, EmptyPosDataBacksUpOnceAndKeepsOnlyTicketsWithLines)
{
    QTemporaryDir driveC;
    // Sends the backup into the temporary folder. It has to be set before the first run, and is
    // cleared at the end so that later tests do not see it.
    qputenv("POS_DRIVE_C", driveC.path().toUtf8());
    const QDate today(2026, 12, 26);
    day.ticket(2, QStringLiteral("True")); // an empty table
    // Fills two tables that SetUp does not; without these rows their zero counts at the end would
    // prove little.
    term->db().exec(QStringLiteral("INSERT INTO ITEMS3 (ID, MID, ITEM, SID) VALUES (5, 'SI6A01', 'COF', '5301001')"));
    term->db().exec(QStringLiteral("INSERT INTO ITEMSINFO (ID, DESCR) VALUES (11, 'no ice')"));
    FakeUsers user;
    user.add(QStringLiteral("anna"), QStringLiteral("1"), {{QStringLiteral("UDESIGN"), QStringLiteral("True")}});
    const QString backup = driveC.filePath(QStringLiteral("20261226POSNORVANE.gdb"));

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        if (run == 1) {
            // A backup of today exists: it is never overwritten.
            QFile f(backup);
            // Puts a short known text in place of the first run's backup; a rewrite by the second
            // run would change it.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("earlier");
        }
        ScriptedPrompts prompts;
        prompts.text(QString::number(pos::emptyPosDataCode(today)));
        const auto r = pos::EmptyPosdata1Click(term->db(), prompts, user, term->path(), today);
        EXPECT_EQ(r.outcome, pos::EmptyPosDataResult::Outcome::Done);
        EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("The Delete Operation Is Complete")});
        EXPECT_EQ(r.backupPath, backup);
        // Also true in the second run, where the older file was kept: it says that a backup of the
        // day exists, not that this run wrote it.
        EXPECT_TRUE(r.backedUp);
    }
    QFile f(backup);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("earlier"));
    EXPECT_EQ(textRows(term->db(), QStringLiteral("SELECT ID FROM CURRFAC")), QStringList{QStringLiteral("1")});
    // Both lines of ticket 1 survive, as does the INVOICE row checked further down; the four
    // tables in the loop are emptied.
    EXPECT_EQ(textOne(term->db(), QStringLiteral("SELECT COUNT(*) FROM ITEMS")), QStringLiteral("2"));
    for (const char *table : {"INVOICE2", "ITEMS2", "ITEMS3", "ITEMSINFO"})
        EXPECT_EQ(textOne(term->db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))),
                  QStringLiteral("0"))
            << table;
    EXPECT_EQ(textOne(term->db(), QStringLiteral("SELECT COUNT(*) FROM INVOICE")), QStringLiteral("1"));
    qunsetenv("POS_DRIVE_C");
}

namespace {

// The back office is the source and a LocalStore in a temporary folder the target. SetUp opens the
// store but copies nothing, so stock rows seen by localItems() came from a refresh.
class Refresh : public ::testing::Test
{
protected:
    void SetUp() override
    {
        office = TestDatabase::backoffice();
        office->db().exec(QStringLiteral("INSERT INTO STOCK (ITEM, DESCR1) VALUES ('COF', 'Coffee')"));
        // YESNO is NO here and not set for COF. The refresh takes the unset one and skips this
        // one, so OLD is missing from the expected lists.
        office->db().exec(QStringLiteral("INSERT INTO STOCK (ITEM, DESCR1, YESNO) VALUES ('OLD', 'Retired', 'NO')"));
        local = std::make_unique<pos::db::LocalStore>(dir.path(), pos::test::uniqueConnectionName(QStringLiteral("local")));
        local->open();
    }
    void TearDown() override { local.reset(); }

    QStringList localItems() { return textRows(local->database(), QStringLiteral("SELECT ITEM FROM stock ORDER BY ITEM")); }

    QTemporaryDir dir;
    std::unique_ptr<TestDatabase> office;
    std::unique_ptr<pos::db::LocalStore> local;
};

} // namespace

// Three calls on one store: a good copy, one with the server gone, and one on an external
// terminal. TEA is added after the first and would appear in localItems() if a later call copied
// the stock.
TEST_F(Refresh, F10CopiesTheItemsAndAnUnreachableBackOfficeLeavesTheOldCopy)
{
    QStringList calls;
    pos::LocalRefreshHooks hooks;
    hooks.closeStockDatasets = [&] { calls << QStringLiteral("close"); };
    hooks.openLocstock = [&] { calls << QStringLiteral("open"); };

    EXPECT_TRUE(pos::StockRefres1Click(office->db(), *local, QStringLiteral("NO"), hooks));
    EXPECT_EQ(localItems(), QStringList{QStringLiteral("COF")});
    EXPECT_EQ(calls, (QStringList{QStringLiteral("close"), QStringLiteral("open")}));

    office->db().exec(QStringLiteral("INSERT INTO STOCK (ITEM) VALUES ('TEA')"));
    // The office database itself stays reachable, so the error from this hook alone has to stop
    // the copy. The call answers with false and does not let the DbError through.
    hooks.reconnectServer = [] { throw pos::db::DbError(QStringLiteral("unreachable")); };
    EXPECT_FALSE(pos::StockRefres1Click(office->db(), *local, QStringLiteral("NO"), hooks));
    EXPECT_EQ(localItems(), QStringList{QStringLiteral("COF")});

    // External terminal: nothing at all.
    calls.clear();
    // Removes the failing hook, so the false result below comes from the YES and not from the
    // server.
    hooks.reconnectServer = {};
    EXPECT_FALSE(pos::StockRefres1Click(office->db(), *local, QStringLiteral("YES"), hooks));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(localItems(), QStringList{QStringLiteral("COF")});
}

// The name comes from loggedInUser and is handed to locateUser once the datasets are open again.
// The recorded calls fix that order: close, reopen, locate.
TEST_F(Refresh, FullRefreshCopiesEveryTableAndPutsTheUserBack)
{
    office->db().exec(QStringLiteral("INSERT INTO USER_ (USERNAME, PASS) VALUES ('anna', '1')"));
    QStringList calls;
    pos::LocalRefreshHooks hooks;
    hooks.loggedInUser = [] { return QStringLiteral("anna"); };
    hooks.locateUser = [&](const QString &name) { calls << QStringLiteral("locate ") + name; };
    hooks.closeLocalDatasets = [&] { calls << QStringLiteral("close"); };
    hooks.reopenLocalDatasets = [&] { calls << QStringLiteral("reopen"); };
    ScriptedPrompts prompts;
    prompts.yes();

    const pos::FullRefreshResult r = pos::AdvGlassButton9Click(office->db(), *local, QStringLiteral("NO"), prompts, hooks);

    EXPECT_TRUE(r.failed.isEmpty()) << r.failed.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(r.done, (QStringList{"bmstock", "bmbar", "bminfo", "bmsub", "bmcomp", "bmcontact", "bmuser", "bmcurr",
                                   "bmdescr"}));
    EXPECT_EQ(calls, (QStringList{QStringLiteral("close"), QStringLiteral("reopen"), QStringLiteral("locate anna")}));
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("The Refresh Is Complete")});
    EXPECT_EQ(localItems(), QStringList{QStringLiteral("COF")});
    EXPECT_EQ(textOne(local->database(), QStringLiteral("SELECT USERNAME FROM user_")), QStringLiteral("anna"));
}

TEST_F(Refresh, FullRefreshWithoutTheBackOfficeSaysWhereItLooked)
{
    pos::LocalRefreshHooks hooks;
    hooks.reconnectServer = [] { throw pos::db::DbError(QStringLiteral("unreachable")); };
    hooks.serverName = [] { return QStringLiteral("10.0.0.9:/data/ERP.GDB"); };
    ScriptedPrompts prompts;
    prompts.yes();
    EXPECT_FALSE(pos::AdvGlassButton9Click(office->db(), *local, QStringLiteral("NO"), prompts, hooks).ran);
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("No Connection To server 10.0.0.9:/data/ERP.GDB !!!!")});

    // The hook that throws is still set. After a no it must not matter: a refresh that got as far
    // as the server would leave a message.
    ScriptedPrompts declined;
    declined.no();
    EXPECT_FALSE(pos::AdvGlassButton9Click(office->db(), *local, QStringLiteral("NO"), declined, hooks).ran);
    EXPECT_TRUE(declined.messages().isEmpty());
}
