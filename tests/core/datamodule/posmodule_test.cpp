/*
 * Runs Tposmodule against Firebird files in a temporary folder and checks start-up, user rights
 * and the record events that fill tickets and lines. The Site fixture builds the folders and
 * back-office data; start() then lets DataModuleCreate copy the master data, log a user in and
 * prepare the day header, and newTicket() gives new lines a ticket to belong to. Scripted prompts
 * answer the password questions. Where a test checks what was stored, it reads the terminal
 * database over a separate connection. Globals such as CurrentUser carry state between module and
 * tests, so SetUp clears the user, contact and special-price flag.
 */
#include "core/datamodule/p_posmodule.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/singleinstance.h"
#include "core/startupmaintenance.h"
#include "support/scriptedprompts.h"
#include "support/sitefolders.h"
#include "support/testdatabases.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

using pos::Currency;
using pos::db::Database;
using pos::db::Dataset;
using pos::test::ScriptedPrompts;

namespace {

// The texts must be valid numbers, as the outcome of the parse is not asked for.
Currency c(const char *text)
{
    return Currency::fromString(QString::fromLatin1(text));
}

// Stands in for the real maintenance: it notes in the shared log that it ran, which file it was
// given and whether the marker file was there at that moment.
class RecordingMaintenance : public pos::StartupMaintenance
{
public:
    // Borrowed from the test; must be set before run(), which writes through it.
    QStringList *log = nullptr;
    QString marker;
    bool markerSeen = false;
    QString file;
    void run(const QString &databaseFile) override
    {
        *log << QStringLiteral("maintenance");
        markerSeen = QFile::exists(marker);
        file = databaseFile;
    }
};

// A site in a temporary folder: a program folder with "ip.txt", a working
// folder for the local tables, drive C mapped into it, a back office with
// users, currencies and items, and a terminal database.
class Site : public ::testing::Test
{
protected:
    // The folders come first, since fillBackoffice() opens a database inside them. The globals at
    // the end outlive a test, so a user or contact from the one before must not leak in.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        site = std::make_unique<pos::test::SiteFolders>(dir.path(), pos::test::SiteFolders::DriveC::OwnFolder);
        programDir = site->programDir;
        workDir = site->workDir;
        driveC = site->driveC;
        terminalPath = site->terminalPath;
        backofficePath = site->backofficePath;
        fillBackoffice();
        pos::CurrentUser.clear();
        pos::CurrentContact = 0;
        pos::SpecialPriceChecked = false;
    }

    void TearDown() override
    {
        // The module goes first, while the files it works on still exist.
        module.reset();
        site.reset();
    }

    Database openDb(const QString &path)
    {
        // A connection name of its own keeps this one apart from the module's, which may be open
        // on the same file.
        return Database::openFirebird(path, pos::settings::dbUser, pos::settings::dbPassword,
                                      pos::test::uniqueConnectionName());
    }

    // Opens a connection for this one piece of work and removes it afterwards, so no second
    // connection lingers on the file.
    void onBackoffice(const std::function<void(Database &)> &work)
    {
        Database db = openDb(backofficePath);
        work(db);
        db.remove();
    }

    void onTerminal(const std::function<void(Database &)> &work)
    {
        Database db = openDb(terminalPath);
        work(db);
        db.remove();
    }

    // The values tell cases apart: rights are spelled in several ways or left blank, only one rate
    // differs from 1, and CHEESE has three different prices and two different discounts, so a
    // wrong column shows in the result.
    void fillBackoffice()
    {
        onBackoffice([](Database &db) {
            db.exec(QStringLiteral("insert into USER_ (USERNAME, PASS, UDESIGN, POSREPORT, CHANGEPRICE, ALLTABLE) "
                                   "values ('owner', '1234', 'Yes', 'True', 'Yes', '')"));
            db.exec(QStringLiteral("insert into USER_ (USERNAME, PASS, UDESIGN, POSREPORT, CHANGEPRICE, ALLTABLE) "
                                   "values ('waiter', '77', 'No', 'yes', 'No', 'NO')"));
            db.exec(QStringLiteral("insert into CURR (CURRID, CURRNAME, CURRVAL) values (1, 'LOC', 1)"));
            db.exec(QStringLiteral("insert into CURR (CURRID, CURRNAME, CURRVAL) values (2, 'USD', 1500.5)"));
            db.exec(QStringLiteral("insert into STOCK (ITEM, DESCR1, POSPRICE1, PRICEE, PRICEF, SALESDISC, DISC2, VAT, YESNO) "
                                   "values ('CHEESE', 'Cheese per kilo', 10, 8, 12, 10, 25, 11, 'YES')"));
            db.exec(QStringLiteral("insert into STOCK (ITEM, DESCR1, POSPRICE1, PRICEE, PRICEF, SALESDISC, DISC2, VAT, YESNO) "
                                   "values ('BREAD', 'Bread', 2, 1.5, 0, 0, 0, 0, 'YES')"));
        });
    }

    StartupEnvironment environment(ScriptedPrompts &prompts)
    {
        // The -ns switch turns the splash off, and a fixed date makes the header dates
        // predictable. No guard or maintenance is set here; tests that need one add it. Only a
        // pointer to the prompts is passed on, so they must outlive the call.
        StartupEnvironment env;
        env.arguments = QStringList{QStringLiteral("pos"), QStringLiteral("-ns")};
        env.prompts = &prompts;
        env.terminalPath = terminalPath;
        env.today = QDate(2026, 3, 14);
        return env;
    }

    // Starts the data module and logs the owner in.
    void start()
    {
        // The answer has to be queued before DataModuleCreate runs, as the log-in asks for it
        // during the call.
        prompts.password(QStringLiteral("1234"));
        module = std::make_unique<Tposmodule>();
        ASSERT_EQ(module->DataModuleCreate(environment(prompts)), Tposmodule::StartupResult::Ready);
    }

    // A ticket made current, ready for lines.
    void newTicket()
    {
        if (!module->CURRFAC.isOpen())
            module->CURRFAC.open();
        // The ticket is posted before any line is added, so lines can take over its ID.
        module->CURRFAC.append();
        module->CURRFAC.post();
        if (!module->items.isOpen())
            module->items.open();
    }

    void setConfig(const QString &column, const QVariant &value)
    {
        // The change goes through the module's own CONFIGS dataset, so the running module works
        // with it from the next calculation on.
        module->CONFIGS.edit();
        module->CONFIGS.field(column).setValue(value);
        module->CONFIGS.post();
    }

    // Members are destroyed in reverse order, so the module would go before the prompts and the
    // site, and the folder last.
    QTemporaryDir dir;
    std::unique_ptr<pos::test::SiteFolders> site;
    QString programDir, workDir, driveC, terminalPath, backofficePath;
    ScriptedPrompts prompts;
    std::unique_ptr<Tposmodule> module;
};

// --- start-up ------------------------------------------------------------------

TEST_F(Site, StartUpRunsItsStepsInOrderAndLogsTheUserIn)
{
    QStringList log;
    RecordingMaintenance maintenance;
    maintenance.log = &log;
    // Start-up puts this file on drive C around the maintenance; run() looks for it, and it must
    // be gone at the end.
    maintenance.marker = QDir(driveC).filePath(QStringLiteral("maint.txt"));
    // The random title keeps this guard from meeting one held by another test run.
    pos::SingleInstanceGuard guard(QStringLiteral("pos-test-") + QUuid::createUuid().toString());
    // 12345 begins with the right password but is not equal to it, so it must fail and bring a
    // second prompt.
    prompts.password(QStringLiteral("12345")).password(QStringLiteral("1234"));
    module = std::make_unique<Tposmodule>();
    StartupEnvironment env = environment(prompts);
    env.arguments = QStringList{QStringLiteral("pos")};
    env.showSplash = [&log](int ms) { log << QStringLiteral("splash %1").arg(ms); };
    env.guard = &guard;
    env.maintenance = &maintenance;

    ASSERT_EQ(module->DataModuleCreate(env), Tposmodule::StartupResult::Ready);
    // The log shows the order: the splash for 2000 ms comes before the maintenance.
    EXPECT_EQ(log, (QStringList{QStringLiteral("splash 2000"), QStringLiteral("maintenance")}));
    EXPECT_TRUE(guard.isHeld());
    EXPECT_TRUE(maintenance.markerSeen);
    EXPECT_FALSE(QFile::exists(maintenance.marker));
    EXPECT_EQ(maintenance.file, QDir(programDir).filePath(QStringLiteral("POSNORVANE.gdb")));
    // A wrong password shows the keypad again.
    EXPECT_EQ(prompts.passwordPrompts(), 2);
    EXPECT_EQ(pos::CurrentUser, QStringLiteral("owner"));
    EXPECT_EQ(module->touser.field(QStringLiteral("username")).asString(), QStringLiteral("owner"));
    EXPECT_EQ(pos::PeriodFrom, QDate(2026, 3, 14));
    EXPECT_EQ(pos::PeriodTo, QDate(2026, 3, 14));
    EXPECT_EQ(pos::ShortDateFormat, QStringLiteral("dd/MM/yyyy"));
    // The rate of the USD row, not the 1 of LOC.
    EXPECT_EQ(pos::LocalRate, c("1500.5"));
    // The master data were copied into the local tables.
    EXPECT_TRUE(QFile::exists(QDir(workDir).filePath(QStringLiteral("user_.db"))));
    EXPECT_EQ(module->locstock.recordCount(), 2);
    // A new day header.
    ASSERT_EQ(module->invoice.recordCount(), 1);
    EXPECT_TRUE(module->invoice.field(QStringLiteral("ID")).asString().startsWith(QStringLiteral("SI")));
    EXPECT_TRUE(module->invoice.field(QStringLiteral("ID")).asString().endsWith(QStringLiteral("A01")));
    EXPECT_EQ(module->invoice.field(QStringLiteral("FDATE")).asDate(), QDate(2026, 3, 14));
    EXPECT_EQ(module->invoice.field(QStringLiteral("CURRVALLC")).asCurrency(), c("1500.5"));
    EXPECT_EQ(module->invoice.field(QStringLiteral("USER_")).asString(), QStringLiteral("owner"));
    EXPECT_EQ(module->invoice.field(QStringLiteral("SID")).asString(), QStringLiteral("5301001"));
    EXPECT_EQ(module->invoice.field(QStringLiteral("YESNO")).asString(), QStringLiteral("ALL"));
}

// The switch is accepted with a slash and in capitals, as well as in the -ns form used by the
// fixture.
TEST_F(Site, SplashSwitchInAnyCaseSkipsTheSplash)
{
    int splashes = 0;
    prompts.password(QStringLiteral("1234"));
    module = std::make_unique<Tposmodule>();
    StartupEnvironment env = environment(prompts);
    env.arguments = QStringList{QStringLiteral("pos"), QStringLiteral("/NS")};
    env.showSplash = [&splashes](int) { ++splashes; };
    ASSERT_EQ(module->DataModuleCreate(env), Tposmodule::StartupResult::Ready);
    EXPECT_EQ(splashes, 0);
}

// A guard with the same title is already held, so the second copy must stop after its splash: no
// maintenance, no local table, no user and no day header.
TEST_F(Site, SecondCopyShowsItsSplashThenRefusesAndTouchesNothing)
{
    const QString title = QStringLiteral("pos-test-") + QUuid::createUuid().toString();
    pos::SingleInstanceGuard running(title);
    ASSERT_TRUE(running.acquire());
    pos::SingleInstanceGuard second(title);
    QStringList log;
    RecordingMaintenance maintenance;
    maintenance.log = &log;
    module = std::make_unique<Tposmodule>();
    StartupEnvironment env = environment(prompts);
    env.arguments = QStringList{QStringLiteral("pos")};
    env.showSplash = [&log](int) { log << QStringLiteral("splash"); };
    env.guard = &second;
    env.maintenance = &maintenance;

    EXPECT_EQ(module->DataModuleCreate(env), Tposmodule::StartupResult::AlreadyRunning);
    EXPECT_EQ(log, QStringList{QStringLiteral("splash")});
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("The Program Already Running"));
    EXPECT_EQ(prompts.shown()[0].kind, pos::Prompts::MessageKind::Warning);
    EXPECT_FALSE(QFile::exists(QDir(driveC).filePath(QStringLiteral("maint.txt"))));
    EXPECT_FALSE(QFile::exists(QDir(workDir).filePath(QStringLiteral("user_.db"))));
    EXPECT_TRUE(pos::CurrentUser.isEmpty());
    onTerminal([](Database &db) { EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from INVOICE")).toInt(), 0); });
}

TEST_F(Site, MarkerFileSkipsTheMaintenanceAndStays)
{
    const QString marker = QDir(driveC).filePath(QStringLiteral("maint.txt"));
    // An empty file is enough, as its presence counts and not its content.
    pos::test::writeTextFile(marker, QString());
    QStringList log;
    RecordingMaintenance maintenance;
    maintenance.log = &log;
    prompts.password(QStringLiteral("1234"));
    module = std::make_unique<Tposmodule>();
    StartupEnvironment env = environment(prompts);
    env.maintenance = &maintenance;
    ASSERT_EQ(module->DataModuleCreate(env), Tposmodule::StartupResult::Ready);
    EXPECT_TRUE(log.isEmpty());
    // Start-up leaves a marker it did not put there, so the maintenance stays off for later starts
    // too.
    EXPECT_TRUE(QFile::exists(marker));
}

TEST_F(Site, CancelledLogInEndsWithoutADayHeader)
{
    // The second answer carries the right password but is cancelled, and the cancel wins. A wrong
    // first answer alone does not end the log-in.
    prompts.password(QStringLiteral("9")).password(QStringLiteral("1234"), false);
    module = std::make_unique<Tposmodule>();
    EXPECT_EQ(module->DataModuleCreate(environment(prompts)), Tposmodule::StartupResult::Cancelled);
    EXPECT_TRUE(pos::CurrentUser.isEmpty());
    module.reset();
    onTerminal([](Database &db) { EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from INVOICE")).toInt(), 0); });
}

TEST_F(Site, PasswordIsComparedCaseSensitivelyAndWhole)
{
    onBackoffice([](Database &db) {
        db.exec(QStringLiteral("insert into USER_ (USERNAME, PASS) values ('chef', 'Ab')"));
    });
    // 'ab' differs in case and 'A' is only the beginning, so both are refused before 'Ab' matches.
    prompts.password(QStringLiteral("ab")).password(QStringLiteral("A")).password(QStringLiteral("Ab"));
    module = std::make_unique<Tposmodule>();
    ASSERT_EQ(module->DataModuleCreate(environment(prompts)), Tposmodule::StartupResult::Ready);
    EXPECT_EQ(prompts.passwordPrompts(), 3);
    EXPECT_EQ(pos::CurrentUser, QStringLiteral("chef"));
}

TEST_F(Site, ExistingDayHeaderIsRestampedAndKeepsItsId)
{
    // A header from an earlier day, with old values in its dates, user, type, YESNO and SID, so a
    // field that start-up skips would keep its old value.
    onTerminal([](Database &db) {
        db.exec(QStringLiteral("insert into INVOICE (ID, FDATE, FIDATE, USER_, YESNO, FTYPE, SID) "
                               "values ('SI7A01', '2026-03-10 00:00:00', '2026-03-10 00:00:00', 'old', 'X', 5, 'x')"));
    });
    start();
    ASSERT_EQ(module->invoice.recordCount(), 1);
    EXPECT_EQ(module->invoice.field(QStringLiteral("ID")).asString(), QStringLiteral("SI7A01"));
    EXPECT_EQ(module->invoice.field(QStringLiteral("FDATE")).asDate(), QDate(2026, 3, 14));
    EXPECT_EQ(module->invoice.field(QStringLiteral("FIDATE")).asDate(), QDate(2026, 3, 14));
    EXPECT_EQ(module->invoice.field(QStringLiteral("USER_")).asString(), QStringLiteral("owner"));
    EXPECT_EQ(module->invoice.field(QStringLiteral("YESNO")).asString(), QStringLiteral("ALL"));
    EXPECT_EQ(module->invoice.field(QStringLiteral("FTYPE")).asInt(), 1);
    EXPECT_EQ(module->invoice.field(QStringLiteral("SID")).asString(), QStringLiteral("5301001"));
    EXPECT_EQ(module->invoice.field(QStringLiteral("CURRVALLC")).asCurrency(), c("1500.5"));
    EXPECT_EQ(pos::LocalRate, c("1500.5"));
    // Reading over a new connection shows that the new stamp reached the database and not only the
    // dataset.
    module.reset();
    onTerminal([](Database &db) {
        EXPECT_EQ(db.scalar(QStringLiteral("select USER_ from INVOICE")).toString(), QStringLiteral("owner"));
    });
}

TEST_F(Site, UnreachableBackOfficeKeepsThePreviousLocalCopies)
{
    // The first start makes the local copies that the second one must fall back on.
    start();
    module.reset();
    // ip.txt now names a database that does not exist, so nothing can be copied; the log-in and
    // the two stock rows come from the tables left in the working folder.
    pos::test::writeTextFile(QDir(programDir).filePath(QStringLiteral("ip.txt")), dir.filePath(QStringLiteral("missing.gdb")));
    start();
    EXPECT_EQ(pos::CurrentUser, QStringLiteral("owner"));
    EXPECT_EQ(module->locstock.recordCount(), 2);
}

// Without ip.txt start-up fails before the log-in: one message naming the file and no password
// prompt.
TEST_F(Site, MissingIpFileEndsTheStartUpWithAMessage)
{
    QFile::remove(QDir(programDir).filePath(QStringLiteral("ip.txt")));
    module = std::make_unique<Tposmodule>();
    EXPECT_EQ(module->DataModuleCreate(environment(prompts)), Tposmodule::StartupResult::Failed);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages()[0].contains(QStringLiteral("ip.txt")));
    EXPECT_EQ(prompts.passwordPrompts(), 0);
}

TEST_F(Site, Ip2FileNamesTheTerminalDatabase)
{
    const QString other = QDir(dir.path()).filePath(QStringLiteral("OTHER.gdb"));
    pos::test::makeDatabaseFile(pos::test::TestDatabase::Kind::Terminal, other);
    // Only the first line of ip2.txt counts as the path.
    pos::test::writeTextFile(QDir(programDir).filePath(QStringLiteral("ip2.txt")), other + QStringLiteral("\nignored\n"));
    start();
    EXPECT_EQ(module->posPath(), other);
    // Even a connectPos() that names another path leaves the database from ip2.txt in place.
    module->connectPos(terminalPath);
    EXPECT_EQ(module->posPath(), other);
}

// --- rights ------------------------------------------------------------------------

TEST_F(Site, RightsReadTheLoggedInUsersRow)
{
    start();
    // 'Yes', 'True' and an empty value all count as granted, while the right to close, which the
    // insert does not set, is refused.
    EXPECT_TRUE(module->hasRight(pos::rights::UDESIGN));
    EXPECT_TRUE(module->hasRight(pos::rights::posreport));
    EXPECT_TRUE(module->hasRight(pos::rights::alltable));
    EXPECT_FALSE(module->hasRight(pos::rights::posclose));
}

TEST_F(Site, OverrideAuthorisesOnceAndTheLoggedInUserStaysCurrent)
{
    // The rights are swapped before start(), because the module reads the copy taken then: the
    // owner loses CHANGEPRICE and the waiter gains it.
    onBackoffice([](Database &db) { db.exec(QStringLiteral("update USER_ set CHANGEPRICE = 'No' where USERNAME = 'owner'")); });
    onBackoffice([](Database &db) { db.exec(QStringLiteral("update USER_ set CHANGEPRICE = 'Yes' where USERNAME = 'waiter'")); });
    start();
    EXPECT_FALSE(module->hasRight(pos::rights::CHANGEPRICE));
    prompts.password(QStringLiteral("77"));
    QString during;
    // The action runs while the waiter's row is current, so the name can be caught in it;
    // afterwards the owner's row is back and the owner has gained nothing.
    EXPECT_TRUE(module->SupervisorOverride(pos::rights::CHANGEPRICE, prompts, pos::Prompts::PasswordStyle::Keypad, {},
                                           [&] { during = module->touser.field(QStringLiteral("username")).asString(); }));
    EXPECT_EQ(during, QStringLiteral("waiter"));
    EXPECT_EQ(module->touser.field(QStringLiteral("username")).asString(), QStringLiteral("owner"));
    EXPECT_FALSE(module->hasRight(pos::rights::CHANGEPRICE));
}

TEST_F(Site, DesignerHotKeyNeedsTheDesignRight)
{
    start();
    int opened = 0;
    module->designerHotKey(prompts, [&opened] { ++opened; });
    EXPECT_EQ(opened, 1);
    prompts.password(QStringLiteral("77"));
    // Moving to the waiter's row takes the design right away, and the queued password 77 is the
    // waiter's as well, so it cannot grant the right either and the designer stays closed.
    module->users().locatePassword(QStringLiteral("77"));
    module->designerHotKey(prompts, [&opened] { ++opened; });
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("You dont Have permission!!!")});
}

// --- record events -------------------------------------------------------------------

TEST_F(Site, NewTicketGetsItsIdAndDefaults)
{
    start();
    module->ZALE.open();
    module->CURRFAC.open();
    module->CURRFAC.append();
    Dataset &t = module->CURRFAC;
    EXPECT_GT(t.field(QStringLiteral("ID")).asInt(), 0);
    EXPECT_EQ(t.field(QStringLiteral("IACTIVE")).asString(), QStringLiteral("False"));
    EXPECT_EQ(t.field(QStringLiteral("FNO")).asString(), module->invoice.field(QStringLiteral("ID")).asString());
    EXPECT_EQ(t.field(QStringLiteral("SID")).asString(), QStringLiteral("5301001"));
    EXPECT_EQ(t.field(QStringLiteral("USER_")).asString(), QStringLiteral("owner"));
    // 30 December 1899 is day zero of the Delphi date count, so a value on that day carries a time
    // of day only.
    EXPECT_EQ(t.field(QStringLiteral("CREATETIME")).asDateTime().date(), QDate(1899, 12, 30));
    const int firstId = t.field(QStringLiteral("ID")).asInt();
    // Blanked so that the post has to fill it in again.
    t.field(QStringLiteral("SID")).setString(QString());
    t.post();
    // Empty fields are filled before the post; the database's number shows.
    EXPECT_EQ(t.field(QStringLiteral("SID")).asString(), QStringLiteral("5301001"));
    EXPECT_EQ(t.field(QStringLiteral("CHEF")).asString(), QStringLiteral("owner"));
    EXPECT_GT(t.field(QStringLiteral("AUTONO")).asInt(), 0);
    // A second append must draw a fresh ID, even though this ticket is then cancelled.
    t.append();
    EXPECT_NE(t.field(QStringLiteral("ID")).asInt(), firstId);
    t.cancel();
}

TEST_F(Site, LineAddedThroughTheDataModuleGetsItsTotals)
{
    start();
    newTicket();
    pos::CurrentContact = 42;
    Dataset &l = module->items;
    l.append();
    EXPECT_EQ(l.field(QStringLiteral("PACK")).asCurrency(), c("1"));
    EXPECT_EQ(l.field(QStringLiteral("PRN")).asString(), QStringLiteral("False"));
    EXPECT_EQ(l.field(QStringLiteral("MID")).asString(), module->invoice.field(QStringLiteral("ID")).asString());
    EXPECT_EQ(l.field(QStringLiteral("CURRFAC")).asInt(), module->CURRFAC.field(QStringLiteral("ID")).asInt());
    EXPECT_EQ(l.field(QStringLiteral("SITE")).asString(), QStringLiteral("01"));
    EXPECT_EQ(l.field(QStringLiteral("FDATE")).asDate(), QDate(2026, 3, 14));
    // The totals follow from the field changes alone, before the post: 2 * 12 + 3 = 27, times 1.5
    // less 10 % is 36.45, with 3.6122 of VAT in it.
    l.field(QStringLiteral("ITEM")).setString(QStringLiteral("BREAD"));
    l.field(QStringLiteral("PACK")).setCurrency(c("12"));
    l.field(QStringLiteral("QTY")).setCurrency(c("2"));
    l.field(QStringLiteral("FRAC")).setCurrency(c("3"));
    l.field(QStringLiteral("DISCOUNT")).setCurrency(c("10"));
    l.field(QStringLiteral("VAT")).setCurrency(c("11"));
    l.field(QStringLiteral("PRICE")).setCurrency(c("1.5"));
    EXPECT_EQ(l.field(QStringLiteral("ALLQTY")).asCurrency(), c("27"));
    EXPECT_EQ(l.field(QStringLiteral("TOTAL")).asCurrency(), c("36.45"));
    EXPECT_EQ(l.field(QStringLiteral("VATAMOUNT")).asCurrency(), c("3.6122"));
    // Kept now, because the module is destroyed before the row is looked up by this ID.
    const int id = l.field(QStringLiteral("ID")).asInt();
    l.post();
    module.reset();
    onTerminal([id](Database &db) {
        const auto rows = db.query(QStringLiteral("select TOTAL, VATAMOUNT, ALLQTY, CONTACT, SID from ITEMS where ID = :id"),
                                   {{QStringLiteral("id"), id}});
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(Currency::fromVariant(rows[0].value(QStringLiteral("TOTAL"))), c("36.45"));
        EXPECT_EQ(Currency::fromVariant(rows[0].value(QStringLiteral("VATAMOUNT"))), c("3.6122"));
        EXPECT_EQ(Currency::fromVariant(rows[0].value(QStringLiteral("ALLQTY"))), c("27"));
        EXPECT_EQ(rows[0].value(QStringLiteral("CONTACT")).toInt(), 42);
        EXPECT_EQ(rows[0].value(QStringLiteral("SID")).toString(), QStringLiteral("5301001"));
    });
}

TEST_F(Site, SettingsChangeHowTheLineIsTotalled)
{
    start();
    newTicket();
    // Price per pack and VAT on top: 2 * 1.5 less 10 % is 2.7, and 11 % of that is 0.297.
    setConfig(QStringLiteral("PERCE"), 0);
    setConfig(QStringLiteral("VATTYPE"), QStringLiteral("NOTTC"));
    Dataset &l = module->items;
    l.append();
    l.field(QStringLiteral("PACK")).setCurrency(c("12"));
    l.field(QStringLiteral("QTY")).setCurrency(c("2"));
    l.field(QStringLiteral("FRAC")).setCurrency(c("3"));
    l.field(QStringLiteral("DISCOUNT")).setCurrency(c("10"));
    l.field(QStringLiteral("VAT")).setCurrency(c("11"));
    l.field(QStringLiteral("PRICE")).setCurrency(c("1.5"));
    EXPECT_EQ(l.field(QStringLiteral("TOTAL")).asCurrency(), c("2.7"));
    EXPECT_EQ(l.field(QStringLiteral("VATAMOUNT")).asCurrency(), c("0.297"));
    // 1375 is 5.5 steps of 250, and the tie goes to the even 6, giving 1500. The VAT still comes
    // from the unrounded 1375: 11 % is 151.25.
    setConfig(QStringLiteral("ROUNDING"), 250);
    l.field(QStringLiteral("PACK")).setCurrency(c("1"));
    l.field(QStringLiteral("DISCOUNT")).setCurrency(c("0"));
    l.field(QStringLiteral("QTY")).setCurrency(c("1"));
    l.field(QStringLiteral("PRICE")).setCurrency(c("1375"));
    EXPECT_EQ(l.field(QStringLiteral("TOTAL")).asCurrency(), c("1500"));
    EXPECT_EQ(l.field(QStringLiteral("VATAMOUNT")).asCurrency(), c("151.25"));
    l.cancel();
}

TEST_F(Site, LooseGoodsArePricedByQuantityThroughTheirOwnLookup)
{
    start();
    newTicket();
    // FALET turns on pricing by quantity; the next test shows the price staying put without it.
    setConfig(QStringLiteral("FALET"), QStringLiteral("True"));
    // Parks the code-entry lookup on another item, so a line that used it for its own prices would
    // be noticed.
    module->lookupStock(QStringLiteral("BREAD"));
    Dataset &l = module->items;
    l.append();
    l.field(QStringLiteral("ITEM")).setString(QStringLiteral("CHEESE"));
    struct Case { const char *qty; bool special; const char *price; };
    const Case cases[] = {
        {"0.5", false, "10"}, {"0.4999", false, "12"}, {"2", true, "8"}, {"0.25", true, "8"},
        // A void takes the price of the quantity it cancels.
        {"-1", false, "10"}, {"-0.25", false, "12"},
    };
    for (const Case &k : cases) {
        // The flag is read when QTY changes, so it has to be set first.
        pos::SpecialPriceChecked = k.special;
        l.field(QStringLiteral("QTY")).setCurrency(c(k.qty));
        EXPECT_EQ(l.field(QStringLiteral("PRICE")).asCurrency(), c(k.price)) << k.qty;
        // PACK is 1 and the line has no discount, so the total is price times quantity: 12 *
        // 0.4999 = 5.9988.
        EXPECT_EQ(l.field(QStringLiteral("TOTAL")).asCurrency(), c(k.price) * c(k.qty)) << k.qty;
    }
    // Code entry's lookup stays where it was.
    EXPECT_EQ(module->stock.field(QStringLiteral("ITEM")).asString(), QStringLiteral("BREAD"));
    // An item the local stock lacks reads its prices as 0.
    pos::SpecialPriceChecked = false;
    l.field(QStringLiteral("ITEM")).setString(QStringLiteral("NOSUCH"));
    l.field(QStringLiteral("QTY")).setCurrency(c("1"));
    EXPECT_EQ(l.field(QStringLiteral("PRICE")).asCurrency(), c("0"));
    l.cancel();
}

TEST_F(Site, WithoutLooseGoodsTheQuantityKeepsThePrice)
{
    start();
    newTicket();
    Dataset &l = module->items;
    l.append();
    l.field(QStringLiteral("ITEM")).setString(QStringLiteral("CHEESE"));
    // 0.25 would take the PRICEF of 12 if pricing by quantity were on; here the typed 3 stays and
    // 3 * 0.25 = 0.75.
    l.field(QStringLiteral("PRICE")).setCurrency(c("3"));
    l.field(QStringLiteral("QTY")).setCurrency(c("0.25"));
    EXPECT_EQ(l.field(QStringLiteral("PRICE")).asCurrency(), c("3"));
    EXPECT_EQ(l.field(QStringLiteral("TOTAL")).asCurrency(), c("0.75"));
    l.cancel();
}

TEST_F(Site, FailingIdProcedureCreatesNoLineAndSaysWhy)
{
    start();
    newTicket();
    const int before = module->items.recordCount();
    // Replaces the procedure that supplies line IDs with one that only raises an exception, so the
    // append fails inside the database.
    module->pos().exec(QStringLiteral("ALTER PROCEDURE GETITEMS RETURNS (MYJID INTEGER) AS "
                                      "BEGIN EXCEPTION NO_DAY_HEADER; END"));
    try {
        module->items.append();
        FAIL() << "append should fail";
    } catch (const pos::db::DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("GETITEMS"))) << e.message().toStdString();
    }
    // No half-made row is left: the dataset is browsing again with as many lines as before.
    EXPECT_EQ(module->items.state(), Dataset::State::Browse);
    EXPECT_EQ(module->items.recordCount(), before);
}

TEST_F(Site, ItemLookupComputesTheDiscountedPrice)
{
    start();
    module->lookupStock(QStringLiteral("CHEESE"));
    ASSERT_EQ(module->stock.recordCount(), 1);
    // 10 less SALESDISC 10 % is 9; with discount type 2 DISC2 applies, and 10 less 25 % is 7.5.
    EXPECT_EQ(module->stock.field(QStringLiteral("pricedisc")).asCurrency(), c("9"));
    setConfig(QStringLiteral("DISCOUNTTYPE"), 2);
    module->lookupStock(QStringLiteral("CHEESE"));
    EXPECT_EQ(module->stock.field(QStringLiteral("pricedisc")).asCurrency(), c("7.5"));
}

TEST_F(Site, FirstTicketAfterADayCloseMakesANewHeader)
{
    start();
    const QString first = module->invoice.field(QStringLiteral("ID")).asString();
    // Mimics a day close: the header row goes, and the refresh lets the module's dataset see it.
    module->pos().exec(QStringLiteral("delete from INVOICE"));
    module->invoice.refresh();
    ASSERT_TRUE(module->invoice.isEmpty());
    newTicket();
    module->invoice.refresh();
    ASSERT_EQ(module->invoice.recordCount(), 1);
    EXPECT_NE(module->invoice.field(QStringLiteral("ID")).asString(), first);
    EXPECT_EQ(module->CURRFAC.field(QStringLiteral("FNO")).asString(),
              module->invoice.field(QStringLiteral("ID")).asString());
}

TEST_F(Site, NoteOfALineTakesTheLinesId)
{
    start();
    newTicket();
    Dataset &l = module->items;
    l.append();
    l.field(QStringLiteral("ITEM")).setString(QStringLiteral("BREAD"));
    // The line is posted and stays current, which is where the note takes its ID from.
    l.post();
    module->itemsinfo.open();
    module->itemsinfo.append();
    EXPECT_EQ(module->itemsinfo.field(QStringLiteral("ID")).asInt(), l.field(QStringLiteral("ID")).asInt());
    module->itemsinfo.cancel();
}

TEST_F(Site, HallChangeRefreshesTheFloorAndSwallowsItsErrors)
{
    onTerminal([](Database &db) {
        db.exec(QStringLiteral("insert into MYZALE (ID, NAME) values (1, 'Hall')"));
        db.exec(QStringLiteral("insert into MYZALE (ID, NAME) values (2, 'Terrace')"));
    });
    start();
    int refreshes = 0;
    module->onHallChanged = [&refreshes] {
        ++refreshes;
        // An error in the floor display must not reach whoever moves the hall dataset.
        throw std::runtime_error("floor closed");
    };
    module->ZALE.first();
    // first() may itself call the handler, so only the calls made by next() are counted.
    const int before = refreshes;
    EXPECT_NO_THROW(module->ZALE.next());
    EXPECT_EQ(refreshes, before + 1);
    // A new ticket belongs to the current hall.
    newTicket();
    EXPECT_EQ(module->CURRFAC.field(QStringLiteral("ZALEID")).asInt(), 2);
}

} // namespace
