/*
 * Runs the window's data layer and the cash till loop against real Firebird files instead of
 * fakes. The fixture builds a site, logs the owner in through a scripted password and puts
 * PosnvData on top of the data module. Tests then switch terminals, ask for rights, change the
 * user and sell through that one module. Stored results are checked over separate connections. The
 * order matters: databases and users must exist before the module starts, and the module must
 * outlive PosnvData.
 */
#include "core/datamodule/p_posmodule.h"
#include "core/launchers.h"
#include "core/paths.h"
#include "core/posnvdata.h"
#include "core/settings.h"
#include "support/scriptedprompts.h"
#include "support/sitefolders.h"
#include "support/testdatabases.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using pos::db::Database;
using pos::test::ScriptedPrompts;

namespace {

// A site with two terminal databases and a back office with two users; the
// owner is logged in.
class WindowSite : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        site = std::make_unique<pos::test::SiteFolders>(dir.path(), pos::test::SiteFolders::DriveC::WorkFolder);
        programDir = site->programDir;
        workDir = site->workDir;
        mainPath = site->terminalPath;
        backofficePath = site->backofficePath;
        terracePath = QDir(workDir).filePath(QStringLiteral("TERRACE.gdb"));
        pos::test::makeDatabaseFile(pos::test::TestDatabase::Kind::Terminal, terracePath);
        // Each database gets its own CASHNAME, so this one setting tells which terminal is
        // connected.
        onDb(terracePath, [](Database &db) { db.exec(QStringLiteral("update CONFIGS set CASHNAME = 'Terrace'")); });
        onDb(mainPath, [](Database &db) { db.exec(QStringLiteral("update CONFIGS set CASHNAME = 'Main'")); });
        onDb(backofficePath, [](Database &db) {
            // Only boss has POSCONFIGS in capitals, and only owner has ALLTABLE set to NO, which
            // later identifies the owner's row.
            db.exec(QStringLiteral("insert into USER_ (USERNAME, PASS, POSCONFIGS, ALLTABLE) values ('owner', '1234', 'True', 'NO')"));
            db.exec(QStringLiteral("insert into USER_ (USERNAME, PASS, POSCONFIGS, ALLTABLE) values ('boss', '99', 'TRUE', '')"));
            db.exec(QStringLiteral("insert into USER_ (USERNAME, PASS, POSCONFIGS, ALLTABLE) values ('manager', '55', 'True', '')"));
        });
        // Both are globals that outlive a test, so they are reset before the login.
        pos::CurrentUser.clear();
        pos::CurrentContact = 0;

        // Has to be queued before DataModuleCreate, which takes it as the login and makes owner
        // the current user.
        prompts.password(QStringLiteral("1234"));
        module = std::make_unique<Tposmodule>();
        StartupEnvironment env;
        env.arguments = QStringList{QStringLiteral("pos"), QStringLiteral("-ns")};
        env.prompts = &prompts;
        env.terminalPath = mainPath;
        env.today = QDate(2026, 3, 14);
        ASSERT_EQ(module->DataModuleCreate(env), Tposmodule::StartupResult::Ready);
        data = std::make_unique<pos::PosnvData>(*module);
    }

    void TearDown() override
    {
        data.reset();
        module.reset();
        site.reset();
    }

    // Opens a connection of its own under a unique name, so the work does not go through the data
    // module's connection or datasets.
    void onDb(const QString &path, const std::function<void(Database &)> &work)
    {
        Database db = Database::openFirebird(path, pos::settings::dbUser, pos::settings::dbPassword,
                                             pos::test::uniqueConnectionName());
        work(db);
        db.remove();
    }

    QTemporaryDir dir;
    std::unique_ptr<pos::test::SiteFolders> site;
    QString programDir, workDir, mainPath, terracePath, backofficePath;
    ScriptedPrompts prompts;
    std::unique_ptr<Tposmodule> module;
    std::unique_ptr<pos::PosnvData> data;
};

// Disconnecting also closes CONFIGS, and config then gives an empty text instead of failing. A
// terminal that cannot be opened throws and leaves nothing connected, not even Terrace from the
// step before.
TEST_F(WindowSite, ChoosingATerminalConnectsItAndOpensItsSettings)
{
    EXPECT_EQ(data->config(QStringLiteral("CASHNAME")), QStringLiteral("Main"));
    data->disconnectPos();
    EXPECT_FALSE(data->isPosConnected());
    EXPECT_FALSE(module->CONFIGS.isOpen());
    EXPECT_EQ(data->config(QStringLiteral("CASHNAME")), QString());

    data->chooseTerminal(terracePath);
    EXPECT_TRUE(data->isPosConnected());
    EXPECT_EQ(data->config(QStringLiteral("CASHNAME")), QStringLiteral("Terrace"));

    EXPECT_THROW(data->chooseTerminal(dir.filePath(QStringLiteral("missing.gdb"))), std::exception);
    EXPECT_FALSE(data->isPosConnected());
}

// The first line of ip2.txt names the database and later lines are ignored: Main is asked for, but
// Terrace gets connected.
TEST_F(WindowSite, Ip2FileWinsOverThePickedTerminal)
{
    pos::test::writeTextFile(QDir(programDir).filePath(QStringLiteral("ip2.txt")), terracePath + QStringLiteral("\r\nignored\r\n"));
    data->disconnectPos();
    data->chooseTerminal(mainPath);
    EXPECT_EQ(data->config(QStringLiteral("CASHNAME")), QStringLiteral("Terrace"));
    EXPECT_EQ(module->posPath(), terracePath);
}

TEST_F(WindowSite, RightPromptUsesItsOwnUsersAndNeverMovesTheLoggedInRow)
{
    EXPECT_EQ(pos::CurrentUser, QStringLiteral("owner"));
    // Answers are used in order: 55 is manager with "True", 99 is boss with "TRUE", and the last
    // matches no user. The lookups move only the private table, so touser stays on owner.
    ScriptedPrompts ask;
    ask.password(QStringLiteral("55")).password(QStringLiteral("99")).password(QStringLiteral("nobody"));
    EXPECT_TRUE(pos::RightPrompt(data->privateUsers(), ask, pos::rights::posconfigs));
    EXPECT_FALSE(pos::RightPrompt(data->privateUsers(), ask, pos::rights::posconfigs)); // "TRUE"
    EXPECT_FALSE(pos::RightPrompt(data->privateUsers(), ask, pos::rights::posconfigs));
    EXPECT_EQ(module->touser.field(QStringLiteral("USERNAME")).asString(), QStringLiteral("owner"));
    EXPECT_EQ(data->loggedInValue(QStringLiteral("alltable")), QStringLiteral("NO"));
    EXPECT_TRUE(ask.messages().isEmpty());
}

// The argument is the password, not the name: 55 selects manager, and an unknown one returns false
// and keeps the current user.
TEST_F(WindowSite, ChangeUserMakesTheTypedUserCurrent)
{
    EXPECT_FALSE(data->changeUser(QStringLiteral("nobody")));
    EXPECT_EQ(pos::CurrentUser, QStringLiteral("owner"));
    EXPECT_TRUE(data->changeUser(QStringLiteral("55")));
    EXPECT_EQ(pos::CurrentUser, QStringLiteral("manager"));
    EXPECT_EQ(data->loggedInValue(QStringLiteral("USERNAME")), QStringLiteral("manager"));
}

TEST_F(WindowSite, TerminalListReadsPosDbInItsOrder)
{
    Database local = module->local().database();
    // Not in alphabetical order: sorted by name, the third row would be Terrace, so finding Shop
    // there shows that the list is not sorted by name.
    for (const char *name : {"Bar", "Terrace", "Shop"})
        local.exec(QStringLiteral("insert into pos.pos (Name, Ip) values (:n, :i)"),
                   {{"n", QString::fromLatin1(name)}, {"i", QStringLiteral("/srv/%1.gdb").arg(QLatin1String(name))}});
    data->openTerminals();
    QAbstractItemModel *m = data->terminals();
    ASSERT_EQ(m->rowCount(), 3);
    // Found by its header, whatever the case, so the test does not depend on the position of the
    // column.
    int nameColumn = -1;
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString().compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0)
            nameColumn = c;
    ASSERT_GE(nameColumn, 0);
    EXPECT_EQ(m->index(2, nameColumn).data().toString(), QStringLiteral("Shop"));
    data->closeTerminals();
    EXPECT_EQ(m->rowCount(), 0);
}

// A till that sells on the first showing and leaves the second one empty.
class TwoPassTill : public pos::launchers::CashTillScreen
{
public:
    TwoPassTill(Tposmodule &m, QStringList &log) : module(m), seen(log) {}
    void clearSpecialPrice() override {}
    void setRunningTotal(const QString &) override {}
    int showModal() override
    {
        seen << module.CURRFAC.field(QStringLiteral("ID")).asString();
        // seen doubles as the pass counter and must start empty: size 1 is the first showing,
        // which sells two COLA on one line.
        if (seen.size() == 1) {
            module.items.append();
            module.items.field(QStringLiteral("ITEM")).setString(QStringLiteral("COLA"));
            module.items.field(QStringLiteral("QTY")).setInt(2);
            module.items.post();
        }
        return pos::launchers::mrOk;
    }
    Tposmodule &module;
    QStringList &seen;
};

TEST_F(WindowSite, CashTillLoopOnTheDataModuleKeepsTheSoldTicketAndDropsTheEmptyOne)
{
    data->disconnectPos(); // as after the window showed: the till connects again
    QStringList seen;
    // A reference to the global pos::CurrentContact, so the launcher's reset from 12 to 0 shows
    // there.
    int &contact = data->currentContact();
    contact = 12;
    const auto out = pos::launchers::runCashTill(
        data->launcherDatasets(), [&] { return std::make_unique<TwoPassTill>(*module, seen); }, contact);
    EXPECT_TRUE(out.error.isEmpty()) << out.error.toStdString();
    ASSERT_EQ(seen.size(), 2);
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_EQ(pos::CurrentContact, 0);
    // Another connection sees only committed work: the first ticket with its single line, and no
    // trace of the second.
    onDb(mainPath, [&](Database &db) {
        const auto rows = db.query(QStringLiteral("select ID, IACTIVE from CURRFAC"));
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].value(0).toString(), seen[0]);
        EXPECT_EQ(rows[0].value(1).toString(), QStringLiteral("False"));
        EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from ITEMS")).toInt(), 1);
    });
}

} // namespace
