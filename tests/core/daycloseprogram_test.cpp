// A day sold through the data module on a site in a temporary folder, closed
// by the program's day close, reaches its back office; F10 with the back
// office gone keeps the local items.
#include "core/daycloseprogram.h"

#include "core/datamodule/p_posmodule.h"
#include "core/paths.h"
#include "core/reports/p_repmodule.h"
#include "core/settings.h"
#include "dayfixture.h"
#include "support/scriptedprompts.h"
#include "support/sitefolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using pos::Currency;
using pos::db::Database;
using pos::test::ScriptedPrompts;
using pos::test::textOne;
using pos::test::textRows;

namespace {

// Gives each test its own temporary site: folders, a seeded back office and a started module. The
// members are used in a fixed order: the folders come first, then the back-office rows, then the
// scripted password, and last the module that works on all of them.
class Site : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        site = std::make_unique<pos::test::SiteFolders>(dir.path(), pos::test::SiteFolders::DriveC::WorkFolder);
        programDir = site->programDir;
        workDir = site->workDir;
        terminalPath = site->terminalPath;
        backofficePath = site->backofficePath;
        // These rows go in before DataModuleCreate, because start-up brings the stock to the
        // terminal: the F10 test finds BREAD and CAKE there without inserting them locally.
        Database office = Database::openFirebird(backofficePath, pos::settings::dbUser, pos::settings::dbPassword,
                                                 pos::test::uniqueConnectionName());
        // The password matches the scripted answers, and the name owner is what the posted invoice
        // must carry in USER_.
        office.exec(QStringLiteral("insert into USER_ (USERNAME, PASS, POSCLOSE, POSREPORT) values ('owner', '1234', 'True', 'True')"));
        office.exec(QStringLiteral("insert into CURR (CURRID, CURRNAME, CURRVAL) values (1, 'LOC', 1)"));
        office.exec(QStringLiteral("insert into STOCK (ITEM, DESCR1, POSPRICE1, VAT, YESNO) values ('BREAD', 'Bread', 2, 0, 'YES')"));
        office.exec(QStringLiteral("insert into STOCK (ITEM, DESCR1, POSPRICE1, VAT, YESNO) values ('CAKE', 'Cake', 3.5, 0, 'YES')"));
        office.remove();
        // The current user is shared by the whole process, so one left by an earlier test must not
        // carry over.
        pos::CurrentUser.clear();

        // Answers are queued ahead of the call that asks for them, as nobody is there to type.
        prompts.password(QStringLiteral("1234"));
        module = std::make_unique<Tposmodule>();
        StartupEnvironment env;
        env.arguments = QStringList{QStringLiteral("pos"), QStringLiteral("-ns")};
        env.prompts = &prompts;
        env.terminalPath = terminalPath;
        env.today = QDate::currentDate();
        // A fatal failure in SetUp keeps the test body from running on a module that isn't ready.
        ASSERT_EQ(module->DataModuleCreate(env), Tposmodule::StartupResult::Ready);
    }

    void TearDown() override
    {
        // The module goes before the site whose folders hold its databases.
        module.reset();
        site.reset();
    }

    // Posts one sold line with item, quantity and price. No total is set here, although the
    // day-close test expects one. The price comes as text, so 3.5 becomes an exact amount.
    void sell(const QString &item, int qty, const char *price)
    {
        pos::db::Dataset &l = module->items;
        if (!l.isOpen())
            l.open();
        l.append();
        l.field(QStringLiteral("ITEM")).setString(item);
        l.field(QStringLiteral("QTY")).setCurrency(Currency::fromInt(qty));
        l.field(QStringLiteral("PRICE")).setCurrency(Currency::fromString(QString::fromLatin1(price)));
        l.post();
    }

    QTemporaryDir dir;
    std::unique_ptr<pos::test::SiteFolders> site;
    QString programDir, workDir, terminalPath, backofficePath;
    ScriptedPrompts prompts;
    std::unique_ptr<Tposmodule> module;
};

} // namespace

TEST_F(Site, ADaySoldClosesAndReachesTheBackOffice)
{
    // The ticket is posted ahead of its lines, with IACTIVE False as DayBuilder::postedDay also
    // gives its tickets.
    module->CURRFAC.open();
    module->CURRFAC.append();
    module->CURRFAC.field(QStringLiteral("IACTIVE")).setString(QStringLiteral("False"));
    module->CURRFAC.post();
    sell(QStringLiteral("BREAD"), 2, "2");
    sell(QStringLiteral("CAKE"), 1, "3.5");
    // Read before the close runs, to compare with the id that arrives at the back office.
    const QString header = module->invoice.field(QStringLiteral("ID")).asString();
    prompts.password(QStringLiteral("1234"));
    bool ended = false;

    // The callback must have run by the time this returns, since the flag is checked right after.
    pos::runDayClose(*module, nullptr, prompts, [&] { ended = true; });

    EXPECT_TRUE(ended);
    EXPECT_TRUE(prompts.messages().contains(QStringLiteral("The Transfer Is Complete")))
        << prompts.messages().join(QLatin1Char(';')).toStdString();
    // BREAD is 2 × 2 = 4 and CAKE 1 × 3.5 = 3.5; textRows writes amounts with four places.
    EXPECT_EQ(textRows(module->server(), QStringLiteral("SELECT ITEM, QTY, TOTAL FROM ITEMS2 ORDER BY ITEM")),
              (QStringList{QStringLiteral("BREAD|2.0000|4.0000"), QStringLiteral("CAKE|1.0000|3.5000")}));
    const QStringList invoices = textRows(module->server(), QStringLiteral("SELECT ID, NET, USER_ FROM INVOICE"));
    // Fatal, because first() may not be called on an empty list.
    ASSERT_EQ(invoices.size(), 1);
    EXPECT_TRUE(invoices.first().startsWith(header)) << invoices.first().toStdString();
    // NET is the sum of both lines, 4 + 3.5 = 7.5.
    EXPECT_TRUE(invoices.first().endsWith(QStringLiteral("|7.5000|owner"))) << invoices.first().toStdString();
    EXPECT_EQ(textOne(module->pos(), QStringLiteral("SELECT COUNT(*) FROM ITEMS2")), QStringLiteral("0"));
}

TEST_F(Site, F10WithTheBackOfficeGoneKeepsTheLocalItems)
{
    const QStringList before = textRows(module->local().database(), QStringLiteral("SELECT ITEM FROM stock ORDER BY ITEM"));
    ASSERT_EQ(before, (QStringList{QStringLiteral("BREAD"), QStringLiteral("CAKE")}));
    // Points the back office at a file in a folder that doesn't exist, so the refresh can't reach
    // its source.
    pos::test::writeTextFile(QDir(programDir).filePath(QStringLiteral("ip.txt")), dir.filePath(QStringLiteral("gone/ERP.GDB")));

    pos::runStockRefresh(*module);

    EXPECT_EQ(textRows(module->local().database(), QStringLiteral("SELECT ITEM FROM stock ORDER BY ITEM")), before);
    // The stock dataset has to stay open too, so that selling can go on, and the failed refresh
    // shows no message.
    EXPECT_TRUE(module->locstock.isOpen());
    EXPECT_TRUE(prompts.messages().isEmpty());
}

TEST_F(Site, TheTicketReprintOfANumberNoTicketHasPrintsNothing)
{
    QTemporaryDir out;
    // The variable holds for the whole process, so it is unset at the end. The checks between are
    // EXPECTs, which let the test reach that line even when one fails.
    qputenv("POS_PRINT_TO", out.path().toUtf8());
    pos::Trepmodule report;
    prompts.password(QStringLiteral("1234")).text(QStringLiteral("999"));
    EXPECT_FALSE(pos::mainReports(*module, &report, prompts).PrintInvoiceByNo1Click());
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty());
    // Both answers were used up, so the reprint got past the password and stopped at the number
    // 999.
    EXPECT_TRUE(prompts.scriptDone());
    qunsetenv("POS_PRINT_TO");
}
