/*
 * Drives the report module from loading a template to the finished print job. With POS_PRINT_TO
 * set, a job becomes a text dump and a PDF in a folder, and the tests read the dump to see what
 * was printed. The usual order is loadFromFile(), then printer, copies and filters, then
 * prepareReport() and print(), because loading brings in the template's own settings. Data comes
 * from the shared fixture tables, from a function standing in for the database, or from SQLite in
 * memory.
 */
#include "core/reports/p_repmodule.h"
#include "core/reports/reporterror.h"
#include "core/reports/reportrenderer.h"

#include "reportfixture.h"
#include "core/supervisor.h"
#include "support/scriptedprompts.h"

#include <gtest/gtest.h>

#include <QDir>
#include "core/db/database.h"
#include "core/db/dataset.h"

using namespace pos;
using namespace pos::reports;
using namespace pos::reports::testing;

namespace {

// Every test prints into its own folder through POS_PRINT_TO.
class RepModule : public ::testing::Test
{
protected:
    // The print folder is passed through the environment, which belongs to the whole process, so
    // tests of this fixture cannot run side by side in threads. The report time is fixed to keep
    // the output the same on each run.
    void SetUp() override
    {
        ASSERT_TRUE(program.isValid() && out.isValid());
        qputenv("POS_PRINT_TO", out.path().toUtf8());
        data.exposeTo(module);
        module.setReportTime(QDateTime(QDate(2026, 3, 14), QTime(21, 47)));
    }
    // Without this the variable would still point to a deleted folder when the next test starts.
    void TearDown() override { qunsetenv("POS_PRINT_TO"); }

    QString templatePath(const QString &name) const { return QDir(program.path()).filePath(name); }
    void writeTemplate(const QString &name, const QByteArray &xml) { writeFile(templatePath(name), xml); }
    // These are the real templates from the source tree, so editing touchinv.fr3 can break tests
    // here that look for its wording.
    QString shipped(const QString &name) const
    {
        return QDir(QStringLiteral(POS_SOURCE_DIR)).filePath(QStringLiteral("templates/") + name);
    }
    // File names begin with a four-digit number, so sorting by name gives the order of printing.
    // The PDF that goes with a job is not listed.
    QStringList jobs() const
    {
        return QDir(out.path()).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    }
    // value(i) gives an empty name if there is no such job, where [i] would run past the end of
    // the list.
    QString dump(int i) const { return QString::fromUtf8(readFile(QDir(out.path()).filePath(jobs().value(i)))); }

    // Members are destroyed in reverse order: the module goes first, while the tables exposed to
    // it and both folders still exist.
    QTemporaryDir program;
    QTemporaryDir out;
    ExposedData data;
    Trepmodule module;
};

// A slip with its own SELECT, whose :id is filled from the current ticket. Two tests swap parts of
// the SQL by searching for its exact wording; if the statement is changed here and not there,
// their replacements find nothing and the original runs.
const QByteArray kSectionSlip = R"(<report name="Order">
  <page width="80" height="0" margins="3"/>
  <printer name="Kitchen-Default" copies="1"/>
  <dataset name="BDEtable1">
    <sql>select * from items where currfac = :id and prn = 'False'</sql>
    <param name="id">frxcurrfac."ID"</param>
  </dataset>
  <title height="6"><text x="0" y="0" w="74" h="5">Table [frxcurrfac."TABLENO"]</text></title>
  <data dataset="BDEtable1">
    <row height="5"><text x="0" y="0" w="60" h="5">[BDEtable1."QTY"] x [BDEtable1."DESCR"]</text></row>
  </data>
</report>)";

TEST_F(RepModule, BillShowsTheCurrentTicketAndTheLoggedInUser)
{
    // A supervisor check searched a copy of the users; the logged-in user
    // stays the current row of "frxuser_".
    data.user.setCurrentRow(0);
    // The items stand on their second row. The bill must still start with the first one, and the
    // row is checked again at the end.
    data.items.setCurrentRow(1);
    ASSERT_TRUE(module.loadFromFile(shipped(QStringLiteral("touchinv.fr3"))));
    module.setPrinterName(QStringLiteral("CASH-PRN"));
    ASSERT_TRUE(module.prepareReport());
    module.print();

    ASSERT_EQ(jobs().size(), 1);
    // The name is made of the job number, the template's name without extension, and the printer.
    EXPECT_EQ(jobs()[0], QStringLiteral("0001-touchinv-CASH-PRN.txt"));
    const QString text = dump(0);
    EXPECT_TRUE(text.contains(QStringLiteral("Ticket No 101")));
    // In the dump, texts on the same line are separated by two blanks.
    EXPECT_TRUE(text.contains(QStringLiteral("Margherita Pizza  2  9.50  19.00")));
    EXPECT_TRUE(text.contains(QStringLiteral("Fresh Lemon Mint  3  4.00  12.00")));
    EXPECT_TRUE(text.contains(QStringLiteral("Kunafa  1  7.00  7.00")));
    EXPECT_TRUE(text.contains(QStringLiteral("TOTAL  38.00")));
    EXPECT_TRUE(text.contains(QStringLiteral("Cashier: ali")));
    EXPECT_FALSE(text.contains(QStringLiteral("boss")));
    EXPECT_TRUE(QFile::exists(QDir(out.path()).filePath(QStringLiteral("0001-touchinv-CASH-PRN.pdf"))));
    // The report leaves the shared datasets where they stood.
    EXPECT_EQ(data.items.currentRow(), 1);
    EXPECT_EQ(data.user.currentRow(), 0);
}

// The users as the rights checks see them, over the report fixture's table.
class FixtureUsers : public UsersTable
{
public:
    // Holds a reference, so the table must outlive this object, and a search here moves the row
    // that the report reads too.
    explicit FixtureUsers(MemoryDataSource &users) : m_users(users) {}
    // Walks the rows from the top and stays on the first match. If there is none, the table is
    // left on its last row, so callers must not read the current user after a false result.
    bool locatePassword(const QString &pass) override
    {
        for (int row = 0; row < m_users.rowCount(); ++row) {
            m_users.setCurrentRow(row);
            if (m_users.value(QStringLiteral("pass")).toString() == pass)
                return true;
        }
        return false;
    }
    QString currentPassword() const override { return m_users.value(QStringLiteral("pass")).toString(); }
    // An unknown column gives nullopt, which keeps it apart from a column that exists but is
    // empty.
    std::optional<QString> currentValue(const QString &column) const override
    {
        if (!m_users.hasField(column))
            return std::nullopt;
        return m_users.value(column).toString();
    }

private:
    MemoryDataSource &m_users;
};

TEST_F(RepModule, BillRightAfterASupervisorCheckShowsTheLoggedInUser)
{
    data.user.setCurrentRow(0); // ali is logged in
    // The check searches data.user itself and thereby moves its current row to the user with the
    // entered password. The bill has to name ali all the same.
    FixtureUsers users(data.user);
    test::ScriptedPrompts prompts;
    prompts.password(QStringLiteral("9999")); // boss authorises
    ASSERT_TRUE(SupervisorOverride(users, prompts, rights::UDESIGN));

    ASSERT_TRUE(module.loadFromFile(shipped(QStringLiteral("touchinv.fr3"))));
    module.prepareReport();
    module.print();
    EXPECT_TRUE(dump(0).contains(QStringLiteral("Cashier: ali")));
    EXPECT_FALSE(dump(0).contains(QStringLiteral("boss")));
}

TEST_F(RepModule, BillFollowsTheTicketMadeCurrent)
{
    // The template is not told which ticket to print. It follows the current row of this table,
    // here the second one, number 102.
    data.currfac.setCurrentRow(1);
    ASSERT_TRUE(module.loadFromFile(shipped(QStringLiteral("touchinv.fr3"))));
    module.prepareReport();
    module.print();
    const QString text = dump(0);
    EXPECT_TRUE(text.contains(QStringLiteral("Ticket No 102")));
    EXPECT_TRUE(text.contains(QStringLiteral("Waiter: Hassan")));
    EXPECT_TRUE(text.contains(QStringLiteral("TOTAL  10.00")));
}

TEST_F(RepModule, PrinterAndCopiesApplyToTheTemplateJustLoaded)
{
    writeTemplate(QStringLiteral("touchorder.fr3"), kSectionSlip);
    // Takes the place of the database and ignores both the statement and its parameters, so the
    // rows are the same whatever the template asks for.
    module.setSelectFunction([](const QString &, const QVariantMap &) {
        return MemoryDataSource({"QTY", "DESCR", "MYPRN"}, {{2, "Shish Tawook", "KITCHEN"}});
    });
    ASSERT_TRUE(module.loadFromFile(QStringLiteral("%1/touchorder.fr3").arg(program.path())));
    EXPECT_EQ(module.printerName(), QStringLiteral("Kitchen-Default"));
    // This has to come after loading, which has just set the printer to the template's
    // Kitchen-Default.
    module.setPrinterName(QStringLiteral("KITCHEN-PRN"));
    module.setCopies(2);
    module.prepareReport();
    module.print();

    // The next load brings the next template's own settings back.
    ASSERT_TRUE(module.loadFromFile(shipped(QStringLiteral("touchinv.fr3"))));
    EXPECT_EQ(module.printerName(), QStringLiteral("Default"));
    EXPECT_EQ(module.copies(), 1);
    module.prepareReport();
    module.print();

    ASSERT_EQ(jobs().size(), 2);
    EXPECT_EQ(jobs()[0], QStringLiteral("0001-touchorder-KITCHEN-PRN.txt"));
    EXPECT_TRUE(dump(0).contains(QStringLiteral("copies 2\n")));
    // Both copies are in the document, one after the other.
    const QByteArray pdf = readFile(QDir(out.path()).filePath(QStringLiteral("0001-touchorder-KITCHEN-PRN.pdf")));
    // Counts the page objects in the PDF. The character after "/Page" is part of the search so
    // that the "/Pages" node, which holds the list of pages, is not counted. One page in two
    // copies makes two.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 2) << pdf.left(2000).toStdString();
    EXPECT_TRUE(dump(0).contains(QStringLiteral("2 x Shish Tawook")));
    EXPECT_EQ(jobs()[1], QStringLiteral("0002-touchinv-Default.txt"));
    EXPECT_TRUE(dump(1).contains(QStringLiteral("copies 1\n")));
}

TEST_F(RepModule, SectionWithoutMatchingLinesPrintsNoPage)
{
    writeTemplate(QStringLiteral("touchorder.fr3"), kSectionSlip);
    module.setSelectFunction([](const QString &, const QVariantMap &) {
        return MemoryDataSource({"QTY", "DESCR", "MYPRN"}, {{2, "Shish Tawook", "KITCHEN"}, {1, "Mojito", "BAR"}});
    });
    ASSERT_TRUE(module.loadFromFile(QStringLiteral("touchorder.fr3").prepend(program.path() + QLatin1Char('/'))));
    const QStringList sections = {QStringLiteral("KITCHEN"), QStringLiteral("BAR"), QStringLiteral("PIZZA")};
    for (const QString &section : sections) {
        TemplateDataset *lines = module.findDataset(QStringLiteral("BDEtable1"));
        ASSERT_NE(lines, nullptr);
        // The filter picks lines out of what the SELECT returned, so one loaded template serves
        // all sections in turn.
        lines->setFilter(QStringLiteral("myprn='%1'").arg(section));
        module.setPrinterName(section + QStringLiteral("-PRN"));
        module.prepareReport();
        lines->open();
        // This check keeps an empty slip from being printed. PIZZA has no lines here, so three
        // sections give two jobs.
        if (!lines->isEmpty())
            module.print();
    }
    ASSERT_EQ(jobs().size(), 2);
    EXPECT_EQ(jobs()[0], QStringLiteral("0001-touchorder-KITCHEN-PRN.txt"));
    EXPECT_TRUE(dump(0).contains(QStringLiteral("2 x Shish Tawook")));
    EXPECT_FALSE(dump(0).contains(QStringLiteral("Mojito")));
    EXPECT_EQ(jobs()[1], QStringLiteral("0002-touchorder-BAR-PRN.txt"));
    EXPECT_TRUE(dump(1).contains(QStringLiteral("1 x Mojito")));
}

TEST_F(RepModule, MissingTemplatePrintsNothingAndRaisesNothing)
{
    // A good template is loaded first: if the failed load below left it in place, the module would
    // go on to print the wrong report.
    ASSERT_TRUE(module.loadFromFile(shipped(QStringLiteral("touchinv.fr3"))));
    EXPECT_FALSE(module.loadFromFile(QStringLiteral("%1/orderchef2.fr3").arg(program.path())));
    EXPECT_TRUE(module.isEmpty());
    EXPECT_EQ(module.findDataset(QStringLiteral("BDEtable1")), nullptr);
    // Callers may go through the usual steps without testing the result of the load. None of them
    // throws, and no job is written.
    EXPECT_NO_THROW(module.setPrinterName(QStringLiteral("CHEF")));
    EXPECT_FALSE(module.prepareReport());
    EXPECT_NO_THROW(module.print());
    EXPECT_TRUE(jobs().isEmpty());
}

TEST_F(RepModule, StatementOtherThanSelectIsRefused)
{
    // Reaching this function is itself the failure, since the check has to come before anything is
    // run. The return type is written out because "return {}" alone does not tell the compiler
    // what to build.
    module.setSelectFunction([](const QString &, const QVariantMap &) -> MemoryDataSource {
        ADD_FAILURE() << "a refused statement reached the database";
        return {};
    });
    const char *statements[] = {
        "delete from items",
        "update currfac set total = 0",
        "execute procedure doempty",
        "select * from items; delete from items",
        "  -- lines\n  drop table items",
    };
    for (const char *sql : statements) {
        QByteArray xml = kSectionSlip;
        xml.replace("select * from items where currfac = :id and prn = 'False'", sql);
        writeTemplate(QStringLiteral("bad.fr3"), xml);
        // Loading succeeds, as the statement is not judged until the report is prepared.
        ASSERT_TRUE(module.loadFromFile(templatePath(QStringLiteral("bad.fr3"))));
        try {
            module.prepareReport();
            ADD_FAILURE() << "accepted: " << sql;
        } catch (const ReportError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("Template dataset \"BDEtable1\" is refused")))
                << e.message().toStdString();
            // Which of the two messages appears depends on the statement: the one with a second
            // statement after the semicolon begins as a proper SELECT.
            EXPECT_TRUE(e.message().contains(QStringLiteral("only hold a SELECT"))
                        || e.message().contains(QStringLiteral("more than one statement")))
                << e.message().toStdString();
        }
    }
    // The module still holds the last refused template, and going straight to print() does not get
    // round the check.
    EXPECT_THROW(module.print(), ReportError);
    EXPECT_TRUE(jobs().isEmpty());
}

TEST(SelectCheck, AcceptsOneSelectWhateverItsText)
{
    // A semicolon inside a text literal does not separate statements. One at the very end is
    // allowed too, as the next line shows, and so is a comment in front.
    EXPECT_TRUE(isSingleSelect(QStringLiteral("select * from items where descr = 'a;b'")));
    EXPECT_TRUE(isSingleSelect(QStringLiteral("/* lines */ SELECT id from items;")));
    EXPECT_TRUE(isSingleSelect(QStringLiteral("with t as (select 1 as a from rdb$database) select a from t")));
    // The keyword must be a whole word; beginning with the letters "select" is not enough.
    EXPECT_FALSE(isSingleSelect(QStringLiteral("selectx from items")));
    EXPECT_FALSE(isSingleSelect(QString()));
}

TEST_F(RepModule, TemplateDatasetRunsItsSelectWithParametersFromTheCurrentTicket)
{
    db::Database db = db::Database::openSqlite(QStringLiteral(":memory:"), QStringLiteral("reptest"));
    db.exec(QStringLiteral("create table items (currfac integer, descr text, qty numeric, prn text, myprn text)"));
    // Just one of the three rows may be printed. Mojito fails on prn and on the section filter,
    // and Fattoush belongs to ticket 2 while the current ticket has ID 1.
    db.exec(QStringLiteral("insert into items values (1, 'Shish Tawook', 2, 'False', 'KITCHEN'),"
                           " (1, 'Mojito', 1, 'True', 'BAR'), (2, 'Fattoush', 1, 'False', 'KITCHEN')"));
    writeTemplate(QStringLiteral("touchorder.fr3"), kSectionSlip);
    module.setTemplateDatabase(db);
    ASSERT_TRUE(module.loadFromFile(templatePath(QStringLiteral("touchorder.fr3"))));
    module.findDataset(QStringLiteral("BDEtable1"))->setFilter(QStringLiteral("myprn='KITCHEN'"));
    ASSERT_TRUE(module.prepareReport());
    module.print();
    ASSERT_EQ(jobs().size(), 1);
    EXPECT_TRUE(dump(0).contains(QStringLiteral("2 x Shish Tawook")));
    EXPECT_FALSE(dump(0).contains(QStringLiteral("Mojito")));
    EXPECT_FALSE(dump(0).contains(QStringLiteral("Fattoush")));

    // A failing statement reaches the caller with the database's message.
    QByteArray xml = kSectionSlip;
    // The template has to be written and loaded again, because the module works from what it has
    // read and not from the file.
    xml.replace("from items", "from no_such_table");
    writeTemplate(QStringLiteral("touchorder.fr3"), xml);
    ASSERT_TRUE(module.loadFromFile(templatePath(QStringLiteral("touchorder.fr3"))));
    try {
        module.prepareReport();
        ADD_FAILURE() << "no error";
    } catch (const ReportError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("no_such_table"))) << e.message().toStdString();
    }
    db.remove();
}

TEST_F(RepModule, DataModuleDatasetsAreWalkedAndLeftOnTheirRow)
{
    db::Database db = db::Database::openSqlite(QStringLiteral(":memory:"), QStringLiteral("repds"));
    db.exec(QStringLiteral("create table items (id integer primary key, descr text, qty numeric, price numeric, total numeric)"));
    db.exec(QStringLiteral("insert into items values (1, 'Hummus', 1, 4.5, 4.5), (2, 'Mixed Grill', 2, 18.25, 36.5),"
                           " (3, 'Ayran', 3, 1.5, 4.5)"));
    db::Dataset items(db);
    items.setSql(QStringLiteral("select * from items order by id"));
    items.open();
    // The cursor stands on the second of three records, so both starting the report there and
    // failing to return would show.
    items.setRecNo(2);
    int scrolls = 0;
    items.afterScroll = [&](db::Dataset &) { ++scrolls; };
    // From here on the name frxitems means this dataset and no longer the fixture's table.
    module.setExposedDataset(QStringLiteral("frxitems"), &items);
    writeTemplate(QStringLiteral("lines.fr3"), R"(<report><page width="80" height="0" margins="3"/>
      <data dataset="frxitems"><row height="5">
        <text x="0" y="0" w="40" h="5">[frxitems."DESCR"]</text>
        <text x="40" y="0" w="30" h="5" align="right" format="#,0.00">[frxitems."TOTAL"]</text>
      </row></data>
      <summary height="5"><text x="0" y="0" w="70" h="5" format="#,0.00">Total [sum(frxitems."TOTAL")]</text></summary>
    </report>)");
    ASSERT_TRUE(module.loadFromFile(templatePath(QStringLiteral("lines.fr3"))));
    module.prepareReport();
    module.print();
    const QString text = dump(0);
    // All three rows appear in order, beginning with the first and not with the current record.
    // The total below is 4.5 + 36.5 + 4.5 = 45.5.
    EXPECT_TRUE(text.contains(QStringLiteral("Hummus  4.50\nMixed Grill  36.50\nAyran  4.50\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Total 45.50")));
    EXPECT_EQ(items.recNo(), 2);
    // If the walk switched the controls off, it has to switch them on again, or views bound to the
    // dataset would stop following it.
    EXPECT_FALSE(items.controlsDisabled());
    EXPECT_TRUE(items.isOpen());

    // A closed dataset prints as an empty one.
    items.close();
    module.prepareReport();
    module.print();
    // With no rows, sum() gives 0 and the summary is still printed. This is the second job, hence
    // dump(1).
    EXPECT_TRUE(dump(1).contains(QStringLiteral("Total 0.00")));
    db.remove();
}

TEST_F(RepModule, BrokenTemplateSaysWhereItIsBroken)
{
    writeTemplate(QStringLiteral("broken.fr3"), "<report>\n  <page width=\"80\"/>\n  <title height=\"x\"/>\n</report>");
    try {
        module.loadFromFile(templatePath(QStringLiteral("broken.fr3")));
        FAIL() << "no error";
    } catch (const ReportError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("broken.fr3, line 3"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("height=\"x\" is no number"))) << e.message().toStdString();
    }
    // A template that fails halfway leaves nothing behind that could be printed.
    EXPECT_TRUE(module.isEmpty());
}

TEST_F(RepModule, UnknownFieldInATemplateNamesTheBandAndField)
{
    writeTemplate(QStringLiteral("t.fr3"), R"(<report><page width="80" height="0"/>
      <title height="5"><text x="0" y="0" w="50" h="5">[frxcurrfac."NOSUCH"]</text></title></report>)");
    // The unknown field is no obstacle to loading; it shows when the text is filled in. The
    // message then gives the band and the object's place in it, counted from 1.
    ASSERT_TRUE(module.loadFromFile(templatePath(QStringLiteral("t.fr3"))));
    try {
        module.prepareReport();
        FAIL() << "no error";
    } catch (const ReportError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Band title, object 1"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("\"NOSUCH\""))) << e.message().toStdString();
    }
}

TEST_F(RepModule, JobsAreNumberedOnFromThoseAlreadyInTheFolder)
{
    // The highest number in the folder is 41, so the next job is 0042, even though this module has
    // printed nothing yet.
    writeFile(QDir(out.path()).filePath(QStringLiteral("0041-zed-Default.txt")), "old");
    ASSERT_TRUE(module.loadFromFile(shipped(QStringLiteral("touchinv.fr3"))));
    module.setPrinterName(QStringLiteral("../../etc/passwd"));
    // There is no prepareReport() before this; print() manages without it.
    module.print();
    // The printer's name becomes part of a file name. Slashes turn into underscores and the dots
    // in front are dropped, so ../../etc/passwd gives _.._etc_passwd and the file stays in the
    // print folder.
    EXPECT_EQ(jobs().last(), QStringLiteral("0042-touchinv-_.._etc_passwd.txt"));
}

TEST_F(RepModule, PrintingWithoutPrintersOrFolderIsAnError)
{
    // Takes back what SetUp has set, so the job has no folder to go to. Unsetting the variable
    // again in TearDown does no harm.
    qunsetenv("POS_PRINT_TO");
    ASSERT_TRUE(module.loadFromFile(shipped(QStringLiteral("touchinv.fr3"))));
    EXPECT_THROW(module.print(), ReportError);
}

} // namespace
