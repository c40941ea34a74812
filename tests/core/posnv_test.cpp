/*
 * Exercises the rules behind the main window: the sale buttons, the daily database copy, the
 * password check for rights, the stored language, and the launchers that run the till, take-away,
 * floor and control screens. Temporary folders hold the files, and the launchers that need
 * datasets work on a small SQLite database. Fake screens and a fake users table play scripted
 * steps; since the code under test owns them, what they record is kept in variables of the test.
 * Fixtures change process-wide state, such as the current folder and the program folder, and put
 * it back in TearDown.
 */
#include "core/language.h"
#include "core/launchers.h"
#include "core/paths.h"
#include "core/posnv.h"
#include "core/rightprompt.h"
#include "core/db/dataset.h"
#include "support/scriptedprompts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <deque>
#include <functional>

using namespace pos;
using namespace pos::db;

namespace {

// A file that cannot be opened gives a marker text, so a missing copy is told apart from an empty
// one.
QString readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
}

// ASSERT_TRUE returns from the function it stands in, so this helper has to be void; after a
// failed open the failure is recorded but the calling test runs on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// ---- sale buttons ------------------------------------------------------

struct ButtonCase
{
    const char *posbar, *postoush, *postouch;
    bool bar, cash, rest;
};

// The first character decides, in either case: T or Y means yes, so "Tx" switches rest on, while
// "NO", an empty text and "1" leave a button off.
TEST(MainWindowRules, SaleButtonsFollowTheirSettingsReadAsYes)
{
    const ButtonCase cases[] = {
        {"True", "yes", "False", true, true, false},
        {"true", "Y", "no", true, true, false},
        {"YES", "t", "", true, true, false},
        {"False", "NO", "Tx", false, false, true},
        {"", "", "", false, false, false},
        {" True", "1", "y", false, false, true}, // a leading blank or a digit is no yes
    };
    for (const ButtonCase &c : cases) {
        const QHash<QString, QString> row{{"POSBAR", c.posbar}, {"POSTOUSH", c.postoush}, {"POSTOUCH", c.postouch}};
        // saleButtons takes a lookup function, so a plain hash can serve as the settings row; a
        // column missing from it reads as an empty text, which is no yes.
        const auto b = posnv::saleButtons([&](const QString &column) { return row.value(column); });
        EXPECT_EQ(b.bar, c.bar) << c.posbar;
        EXPECT_EQ(b.cash, c.cash) << c.postoush;
        EXPECT_EQ(b.rest, c.rest) << c.postouch;
    }
}

// ---- daily copy --------------------------------------------------------

class DailyCopy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid());
        ASSERT_TRUE(driveC.isValid());
        saved = QDir::currentPath();
        // The source database is found by its bare name in the current folder, so this must happen
        // before makeDailyCopy runs.
        QDir::setCurrent(work.path());
        // Maps drive C to a temporary folder: c:\POSNORVANE.gdbU ends up as POSNORVANE.gdbU inside
        // driveC.
        qputenv("POS_DRIVE_C", driveC.path().toLocal8Bit());
    }
    void TearDown() override
    {
        // Leave the work folder before its QTemporaryDir is destroyed; some systems refuse to
        // delete a process's current folder.
        QDir::setCurrent(saved);
        qunsetenv("POS_DRIVE_C");
    }
    QTemporaryDir work;
    QTemporaryDir driveC;
    QString saved;
};

// The parity of the day of the month picks the suffix: 15 is odd and gives U, 16 is even and gives
// p.
TEST_F(DailyCopy, OddDaysGoToUAndEvenDaysToP)
{
    EXPECT_EQ(posnv::dailyCopyName(QDate(2026, 3, 15)), QStringLiteral("c:\\POSNORVANE.gdbU"));
    EXPECT_EQ(posnv::dailyCopyName(QDate(2026, 3, 16)), QStringLiteral("c:\\POSNORVANE.gdbp"));
    // The month's end breaks the alternation: 31 January and 1 February are both odd, so they
    // share one file name.
    EXPECT_EQ(posnv::dailyCopyName(QDate(2026, 1, 31)), QStringLiteral("c:\\POSNORVANE.gdbU"));
    EXPECT_EQ(posnv::dailyCopyName(QDate(2026, 2, 1)), QStringLiteral("c:\\POSNORVANE.gdbU"));
}

TEST_F(DailyCopy, CopiesThroughTheDriveMappingAndReplacesTheOlderCopy)
{
    writeFile(work.filePath("POSNORVANE.gdb"), "day one");
    ASSERT_TRUE(posnv::makeDailyCopy(QDate(2026, 3, 15)));
    EXPECT_EQ(readAll(driveC.filePath("POSNORVANE.gdbU")), QStringLiteral("day one"));

    writeFile(work.filePath("POSNORVANE.gdb"), "day two, longer");
    ASSERT_TRUE(posnv::makeDailyCopy(QDate(2026, 3, 16)));
    EXPECT_EQ(readAll(driveC.filePath("POSNORVANE.gdbp")), QStringLiteral("day two, longer"));
    EXPECT_EQ(readAll(driveC.filePath("POSNORVANE.gdbU")), QStringLiteral("day one"));

    // The 17th is odd again and replaces the copy of the 15th. The new text is shorter than "day
    // one", so leftover bytes of the older copy would show.
    writeFile(work.filePath("POSNORVANE.gdb"), "day 3");
    ASSERT_TRUE(posnv::makeDailyCopy(QDate(2026, 3, 17)));
    EXPECT_EQ(readAll(driveC.filePath("POSNORVANE.gdbU")), QStringLiteral("day 3"));
}

// No source file is written, so the copy fails. Deleting the target before the source is known to
// exist would break the last check.
TEST_F(DailyCopy, AMissingDatabaseFailsQuietlyAndKeepsTheOlderCopy)
{
    writeFile(driveC.filePath("POSNORVANE.gdbU"), "older");
    EXPECT_FALSE(posnv::makeDailyCopy(QDate(2026, 3, 15)));
    EXPECT_EQ(readAll(driveC.filePath("POSNORVANE.gdbU")), QStringLiteral("older"));
}

// ---- RightPrompt -------------------------------------------------------

class FakeUsers : public UsersTable
{
public:
    // One user: the password it is found by, and its columns. The hash is case-sensitive, so keys
    // must be spelled like the column names asked for.
    struct Row { QString pass; QHash<QString, QString> values; };
    // The counters belong to the test because the table is already destroyed when RightPrompt
    // returns; a null pointer switches that count off.
    explicit FakeUsers(std::vector<Row> rows, int *opened = nullptr, int *closed = nullptr)
        : m_rows(std::move(rows)), m_closed(closed)
    {
        if (opened)
            ++*opened;
    }
    ~FakeUsers() override
    {
        if (m_closed)
            ++*m_closed;
    }
    // Makes the first row with this password current. A miss keeps the earlier position, or -1 if
    // nothing has been found yet.
    bool locatePassword(const QString &pass) override
    {
        for (size_t i = 0; i < m_rows.size(); ++i)
            if (m_rows[i].pass == pass) {
                m_current = int(i);
                return true;
            }
        return false;
    }
    QString currentPassword() const override { return m_current < 0 ? QString() : m_rows[m_current].pass; }
    // Gives nullopt when no row is current and when the row lacks the column, so a missing column
    // differs from one that holds an empty text.
    std::optional<QString> currentValue(const QString &column) const override
    {
        if (m_current < 0)
            return std::nullopt;
        const auto &v = m_rows[m_current].values;
        if (!v.contains(column))
            return std::nullopt;
        return v.value(column);
    }

private:
    std::vector<Row> m_rows;
    int m_current = -1;
    int *m_closed;
};

// Other case, a trailing blank or another word for yes all refuse. This is stricter than the sale
// buttons, which accept "true" and "Y".
TEST(RightPromptTest, GrantsOnlyOnExactlyTrue)
{
    struct Case { const char *value; bool granted; };
    const Case cases[] = {{"True", true}, {"TRUE", false}, {"true", false}, {"Yes", false},
                          {"True ", false}, {"", false}};
    for (const Case &c : cases) {
        int opened = 0, closed = 0;
        // The first user does hold the right, so reading the first row instead of the one found by
        // password 42 would wrongly grant the refusing cases.
        PrivateUsersOpener open = [&] {
            return std::make_unique<FakeUsers>(
                std::vector<FakeUsers::Row>{{"11", {{"posconfigs", "True"}}},
                                            {"42", {{"posconfigs", QString::fromLatin1(c.value)}}}},
                &opened, &closed);
        };
        test::ScriptedPrompts prompts;
        prompts.password(QStringLiteral("42"));
        EXPECT_EQ(RightPrompt(open, prompts, rights::posconfigs), c.granted) << c.value;
        EXPECT_TRUE(prompts.messages().isEmpty());
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(closed, 1) << "the private table is closed again";
    }
}

// The keypad closes as not accepted, yet the typed 7 is looked up and grants the right: only the
// text counts.
TEST(RightPromptTest, LooksUpTheTypedTextHoweverTheKeypadClosed)
{
    PrivateUsersOpener open = [] {
        return std::make_unique<FakeUsers>(std::vector<FakeUsers::Row>{{"7", {{"posclose", "True"}}}});
    };
    test::ScriptedPrompts prompts;
    prompts.password(QStringLiteral("7"), /*accepted=*/false);
    EXPECT_TRUE(RightPrompt(open, prompts, rights::posclose));
}

TEST(RightPromptTest, RefusesSilentlyOnUnknownPasswordMissingColumnOrError)
{
    PrivateUsersOpener open = [] {
        return std::make_unique<FakeUsers>(std::vector<FakeUsers::Row>{{"7", {{"posreport", "True"}}}});
    };
    test::ScriptedPrompts unknown;
    unknown.password(QStringLiteral("8"));
    EXPECT_FALSE(RightPrompt(open, unknown, rights::posreport));

    test::ScriptedPrompts noColumn;
    noColumn.password(QStringLiteral("7"));
    EXPECT_FALSE(RightPrompt(open, noColumn, rights::posconfigs));

    // The table is opened before the keypad is asked, so this error ends the check with no
    // password prompt. The return type is spelled out because a body that only throws would deduce
    // void.
    PrivateUsersOpener broken = []() -> std::unique_ptr<UsersTable> { throw DbError(QStringLiteral("no user_.db")); };
    test::ScriptedPrompts none; // the keypad is never shown
    EXPECT_FALSE(RightPrompt(broken, none, rights::posreport));
    EXPECT_EQ(none.passwordPrompts(), 0);
    EXPECT_TRUE(none.messages().isEmpty());
}

// ---- language file -----------------------------------------------------

class LanguageFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The program folder is global and decides where lang.inf is read and written; TearDown
        // empties it so that later tests do not point into a deleted folder.
        paths::setProgramFolder(dir.path());
    }
    void TearDown() override { paths::setProgramFolder(QString()); }
    QTemporaryDir dir;
};

// The numbers are a file format: changing one would make existing files read as another language.
TEST_F(LanguageFile, StoresTheLanguageNumberOnOneLine)
{
    using language::Language;
    const std::pair<Language, const char *> cases[] = {
        {Language::English, "1"}, {Language::Arabic, "2"}, {Language::French, "3"}, {Language::Portuguese, "4"}};
    for (const auto &[lang, text] : cases) {
        language::store(lang);
        EXPECT_EQ(readAll(dir.filePath("lang.inf")).trimmed(), QString::fromLatin1(text));
        EXPECT_EQ(language::stored(), lang);
    }
}

// Valid content is a whole number from 1 to 4, so 0 and 5 are out of range and "2x" is not read as
// 2. Blanks around the number and lines after the first are ignored.
TEST_F(LanguageFile, MissingOrBadFileLeavesTheLanguageUnchosen)
{
    EXPECT_EQ(language::stored(), std::nullopt);
    const char *bad[] = {"", "two", "0", "5", "2x"};
    for (const char *text : bad) {
        writeFile(dir.filePath("lang.inf"), text);
        EXPECT_EQ(language::stored(), std::nullopt) << text;
    }
    writeFile(dir.filePath("lang.inf"), " 3 \r\nignored\r\n");
    EXPECT_EQ(language::stored(), language::Language::French);
}

TEST_F(LanguageFile, AnUnwritableFileIsAnErrorAndKeepsTheStoredChoice)
{
    writeFile(dir.filePath("lang.inf"), "3\r\n");
    // The missing folder makes the write fail. Back in the real folder the earlier 3 still reads
    // as French, so the failed store changed nothing there.
    paths::setProgramFolder(dir.filePath("no/such/folder"));
    EXPECT_THROW(language::store(language::Language::Arabic), language::IoError);
    paths::setProgramFolder(dir.path());
    EXPECT_EQ(language::stored(), language::Language::French);
}

// ---- launchers on the datasets ---------------------------------------

class Launchers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = Database::openSqlite(dir.filePath(QStringLiteral("t.sqlite")), QStringLiteral("launchers_test"));
        db.exec(QStringLiteral("CREATE TABLE CURRFAC (ID INTEGER PRIMARY KEY, TABLENO VARCHAR(30), IACTIVE VARCHAR(5), TOTAL REAL)"));
        db.exec(QStringLiteral("CREATE TABLE ITEMS (ID INTEGER PRIMARY KEY, CURRFAC INTEGER, ITEM VARCHAR(20))"));
        db.exec(QStringLiteral("CREATE TABLE STOCK (ITEM VARCHAR(20), DESCR1 VARCHAR(30))"));
        db.exec(QStringLiteral("INSERT INTO CURRFAC VALUES (1, 'Table 5', 'True', 10)"));
        db.exec(QStringLiteral("INSERT INTO ITEMS VALUES (1, 1, 'OLD')"));
        // Inserted out of order, so a listing as A, B, C proves the sort by DESCR1.
        for (const char *it : {"B", "A", "C"})
            db.exec(QStringLiteral("INSERT INTO STOCK VALUES (:i, :d)"),
                    {{"i", QString::fromLatin1(it)}, {"d", QStringLiteral("Item %1").arg(QLatin1String(it))}});

        CURRFAC = std::make_unique<Dataset>(db);
        CURRFAC->setTableName(QStringLiteral("CURRFAC"));
        CURRFAC->setIndexFieldNames(QStringLiteral("ID"));
        // The data module's new-record event gives each ticket its id.
        CURRFAC->onNewRecord = [this](Dataset &ds) { ds.field(QStringLiteral("ID")).setInt(++lastId); };
        items = std::make_unique<Dataset>(db);
        items->setTableName(QStringLiteral("ITEMS"));
        // The link limits items to the current ticket and fills their CURRFAC column on append.
        items->setMaster(CURRFAC.get(), {QStringLiteral("ID")}, {QStringLiteral("CURRFAC")});
        items->onNewRecord = [this](Dataset &ds) { ds.field(QStringLiteral("ID")).setInt(++lastItem); };
        stock = std::make_unique<Dataset>(db);
        stock->setSql(QStringList{QStringLiteral("select * from STOCK"), QStringLiteral("where ITEM = :myitem"),
                                  QStringLiteral("order by DESCR1")});
        ds = {CURRFAC.get(), items.get(), stock.get()};
    }
    void TearDown() override
    {
        // The detail goes before its master, and all three datasets go before the connection they
        // use is removed.
        items.reset();
        CURRFAC.reset();
        stock.reset();
        db.remove();
    }

    // Renders tickets as ID:TABLENO:IACTIVE straight from the database, past any dataset filter;
    // one without a table name reads as "101::False".
    QStringList tickets()
    {
        QStringList out;
        for (const Row &r : db.query(QStringLiteral("SELECT ID, TABLENO, IACTIVE FROM CURRFAC ORDER BY ID")))
            out << QStringLiteral("%1:%2:%3").arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString());
        return out;
    }
    // Sets only ITEM: the ID comes from onNewRecord and CURRFAC from the master link, so a ticket
    // must be current here.
    void addLine(const char *item)
    {
        items->append();
        items->field(QStringLiteral("ITEM")).setString(QString::fromLatin1(item));
        items->post();
    }

    QTemporaryDir dir;
    Database db;
    std::unique_ptr<Dataset> CURRFAC, items, stock;
    launchers::Datasets ds;
    int lastId = 100;
    int lastItem = 100;
};

// A till that runs one scripted step per showing.
class ScriptedTill : public launchers::CashTillScreen
{
public:
    // The launcher frees the till: what it saw is kept outside.
    explicit ScriptedTill(QStringList *log = nullptr) : calls(log ? *log : own) {}
    std::deque<std::function<int()>> passes;
    QStringList own;
    // Must stay declared after own: members are initialised in this order, and calls is bound to
    // own when no outside log is given.
    QStringList &calls;
    void clearSpecialPrice() override { calls << QStringLiteral("cbsp cleared"); }
    void setRunningTotal(const QString &t) override { calls << QStringLiteral("Label2=") + t; }
    int showModal() override
    {
        calls << QStringLiteral("shown");
        if (passes.empty())
            throw std::runtime_error("till shown more often than scripted");
        // Copied out first, since pop_front destroys the stored function; a step that throws is
        // used up too.
        auto step = passes.front();
        passes.pop_front();
        return step();
    }
};

// Ticket 101 gets two lines and is kept, so the loop opens ticket 102. That one stays empty, is
// deleted, and the loop ends after two passes.
TEST_F(Launchers, CashTillOpensANewTicketAfterAPassWithLinesAndDeletesAnEmptyOne)
{
    auto till = std::make_unique<ScriptedTill>();
    ScriptedTill *t = till.get(); // alive while the loop runs
    QStringList seen;
    t->passes.push_back([&] {
        seen << QStringLiteral("%1 %2 lines=%3").arg(CURRFAC->field("ID").asString(),
                                                    CURRFAC->field("IACTIVE").asString()).arg(items->recordCount());
        addLine("COLA");
        addLine("WATER");
        return int(launchers::mrOk);
    });
    t->passes.push_back([&] {
        seen << QStringLiteral("%1 %2 lines=%3").arg(CURRFAC->field("ID").asString(),
                                                    CURRFAC->field("IACTIVE").asString()).arg(items->recordCount());
        return int(launchers::mrOk); // nothing sold: the loop ends
    });
    int contact = 77;
    // The factory gives its only till away and could not deliver a second one; the same till
    // serves both passes.
    const auto out = launchers::runCashTill(ds, [&] { return std::move(till); }, contact);
    EXPECT_TRUE(out.error.isEmpty()) << out.error.toStdString();
    EXPECT_EQ(out.passes, 2);
    EXPECT_EQ(contact, 0);
    EXPECT_EQ(seen, (QStringList{"101 False lines=0", "102 False lines=0"}));
    EXPECT_EQ(tickets(), (QStringList{"1:Table 5:True", "101::False"}));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ITEMS WHERE CURRFAC = 101")).toInt(), 2);
    EXPECT_FALSE(CURRFAC->isOpen());
    EXPECT_FALSE(items->isOpen());
}

// mrAbort ends the loop although the pass sold a line. The log also fixes the order: special price
// cleared, total set to 0, and only then the till shown.
TEST_F(Launchers, CashTillEndsOnAbortKeepingTheSoldTicket)
{
    QStringList calls;
    auto till = std::make_unique<ScriptedTill>(&calls);
    till->passes.push_back([&] {
        addLine("COLA");
        return int(launchers::mrAbort);
    });
    int contact = 5;
    const auto out = launchers::runCashTill(ds, [&] { return std::move(till); }, contact);
    EXPECT_EQ(out.passes, 1);
    EXPECT_EQ(tickets(), (QStringList{"1:Table 5:True", "101::False"}));
    EXPECT_EQ(calls, (QStringList{"cbsp cleared", "Label2=0", "shown"}));
}

TEST_F(Launchers, CashTillPostsATicketLeftInEditAndEndsWhenNoTicketCanBeMade)
{
    auto till = std::make_unique<ScriptedTill>();
    till->passes.push_back([&] {
        addLine("TEA");
        // The screen leaves the ticket in edit mode with an unsaved total; unless the launcher
        // posts it, the 3 never reaches the database.
        CURRFAC->edit();
        CURRFAC->field(QStringLiteral("TOTAL")).setInt(3);
        return int(launchers::mrAbort);
    });
    int contact = 0;
    launchers::runCashTill(ds, [&] { return std::move(till); }, contact);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT TOTAL FROM CURRFAC WHERE ID = 101")).value<Currency>(), Currency::fromInt(3));

    // A ticket id that is taken: the ticket cannot be stored, the till is
    // never shown and the loop ends with the reason.
    lastId = 0;
    QStringList calls;
    auto second = std::make_unique<ScriptedTill>(&calls);
    // The new-record event now hands out ID 1, which the seeded Table 5 ticket already holds as
    // its primary key.
    const auto out = launchers::runCashTill(ds, [&] { return std::move(second); }, contact);
    EXPECT_FALSE(out.error.isEmpty());
    EXPECT_EQ(out.passes, 0);
    EXPECT_FALSE(calls.contains(QStringLiteral("shown")));
    EXPECT_FALSE(CURRFAC->isOpen());
}

// The exception does not reach the caller and leaves out.error empty, unlike a ticket that cannot
// be stored. Ticket 101 has a line by then and is kept.
TEST_F(Launchers, CashTillErrorInsideTheScreenIsSwallowedAndEndsTheLoop)
{
    auto till = std::make_unique<ScriptedTill>();
    till->passes.push_back([&]() -> int {
        addLine("COLA");
        throw std::runtime_error("printer on fire");
    });
    int contact = 0;
    const auto out = launchers::runCashTill(ds, [&] { return std::move(till); }, contact);
    EXPECT_TRUE(out.error.isEmpty());
    EXPECT_EQ(tickets(), (QStringList{"1:Table 5:True", "101::False"}));
}

class ScriptedTakeAway : public launchers::TakeAwayScreen
{
public:
    // Has to be set before the launcher shows the screen; calling an empty std::function throws.
    std::function<int()> step;
    bool *printHidden = nullptr;
    void hidePrintButton() override
    {
        if (printHidden)
            *printHidden = true;
    }
    int showModal() override { return step(); }
};

// With mrOk a ticket with lines is stored as 101:Take Away:C and an empty one is deleted. With
// mrCancel even an empty ticket stays.
TEST_F(Launchers, TakeAwayFiltersWhileOpenAndOnlyOkStoresOrDeletes)
{
    struct Case { int result; bool addLines; QStringList expected; };
    const Case cases[] = {
        {launchers::mrOk, true, {"1:Table 5:True", "101:Take Away:C"}},
        {launchers::mrOk, false, {"1:Table 5:True"}},
        {launchers::mrCancel, false, {"1:Table 5:True", "101:Take Away:C"}}, // left as it was
    };
    for (const Case &c : cases) {
        // Back to the seeded ticket alone, with the counter reset, so that the new ticket is 101
        // in each case.
        db.exec(QStringLiteral("DELETE FROM CURRFAC WHERE ID > 1"));
        db.exec(QStringLiteral("DELETE FROM ITEMS WHERE CURRFAC > 1"));
        lastId = 100;
        bool multiAsked = true;
        bool printHidden = false;
        QString filterWhileOpen;
        int visible = -1;
        const auto out = launchers::runTakeAway(ds, false, [&](bool multi) {
            multiAsked = multi;
            auto s = std::make_unique<ScriptedTakeAway>();
            s->printHidden = &printHidden;
            s->step = [&] {
                // Sampled while the screen is open, because the filter is cleared and the datasets
                // are closed by the time the launcher returns.
                filterWhileOpen = CURRFAC->filtered() ? CURRFAC->filter() : QString();
                visible = CURRFAC->recordCount();
                if (c.addLines)
                    addLine("BURGER");
                return c.result;
            };
            return s;
        });
        EXPECT_TRUE(out.error.isEmpty());
        EXPECT_FALSE(multiAsked);
        EXPECT_TRUE(printHidden);
        EXPECT_EQ(filterWhileOpen, QStringLiteral("iactive='C'"));
        EXPECT_EQ(visible, 1) << "only take-away tickets are visible";
        EXPECT_EQ(tickets(), c.expected) << c.result << c.addLines;
        EXPECT_FALSE(CURRFAC->filtered());
        EXPECT_TRUE(CURRFAC->filter().isEmpty());
        EXPECT_FALSE(CURRFAC->isOpen());
        EXPECT_FALSE(items->isOpen());
    }
}

// An empty text counts as 0 and gives false, while 1 and 2 both give true, so 1 is not the only
// value that means yes.
TEST(LaunchersRules, MultiPriceReadsAsANumber)
{
    EXPECT_FALSE(launchers::multiPriceScreen(QStringLiteral("0")));
    EXPECT_FALSE(launchers::multiPriceScreen(QString()));
    EXPECT_TRUE(launchers::multiPriceScreen(QStringLiteral("1")));
    EXPECT_TRUE(launchers::multiPriceScreen(QStringLiteral("2")));
}

class ScriptedFloor : public launchers::FloorScreen
{
public:
    explicit ScriptedFloor(std::optional<bool> &seen) : delivery(seen) {}
    // Stays without a value until setDeliveryVisible is called, which tells a skipped call from a
    // false one.
    std::optional<bool> &delivery;
    void setDeliveryVisible(bool v) override { delivery = v; }
    int showModal() override { throw std::runtime_error("floor error"); }
};

// The comparison is exact: "no" and an empty text leave delivery visible. The screen throws in
// showModal, yet the launcher returns normally with ran set and the contact at 0.
TEST(LaunchersRules, FloorHidesDeliveryOnlyForExactlyNOAndSwallowsItsErrors)
{
    const std::pair<const char *, bool> cases[] = {{"NO", false}, {"no", true}, {"", true}, {"YES", true}};
    for (const auto &[value, shown] : cases) {
        std::optional<bool> delivery;
        int contact = 9;
        const auto out = launchers::runFloor(QString::fromLatin1(value), [&] {
            return std::make_unique<ScriptedFloor>(delivery);
        }, contact);
        EXPECT_TRUE(out.ran);
        EXPECT_EQ(contact, 0);
        ASSERT_TRUE(delivery.has_value());
        EXPECT_EQ(*delivery, shown) << value;
    }
}

// The dataset starts out open on item A alone. The launcher has to list all three items and then
// put the where line back, so that the lookup by :myitem finds the single row for C.
TEST_F(Launchers, ControlSeesEveryItemAndTheLookupByCodeWorksAfterwards)
{
    stock->setParam(QStringLiteral("myitem"), QStringLiteral("A"));
    stock->open();
    QStringList seen;
    const auto out = launchers::runControl(ds, [&] {
        for (stock->first(); !stock->eof(); stock->next())
            seen << stock->field(QStringLiteral("ITEM")).asString();
    });
    EXPECT_TRUE(out.error.isEmpty());
    EXPECT_EQ(seen, (QStringList{"A", "B", "C"}));
    EXPECT_FALSE(stock->isOpen());
    EXPECT_EQ(stock->sql().value(1), QStringLiteral("where ITEM = :myitem"));
    stock->setParam(QStringLiteral("myitem"), QStringLiteral("C"));
    stock->open();
    ASSERT_EQ(stock->recordCount(), 1);
    EXPECT_EQ(stock->field(QStringLiteral("DESCR1")).asString(), QStringLiteral("Item C"));
}

} // namespace
