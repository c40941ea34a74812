/*
 * Prints the shipped templates through the report module and checks the text of the resulting job
 * files. The database is filled once for the whole suite and shared by its tests, while each test
 * gets its own datasets, module and output directory setting. SetUp registers the datasets and
 * moves to ticket 2; a test may call onTicket to change ticket, then print to load, prepare and
 * print a template. The expected figures all follow from the rows inserted here, so a change to
 * that data has to be carried through to the tests.
 */
#include "core/db/dataset.h"
#include "core/reports/p_repmodule.h"
#include "core/reports/reporterror.h"

#include "reportfixture.h"
#include "support/testdatabases.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace pos;
using namespace pos::reports;
using namespace pos::reports::testing;

namespace {

// The templates the program ships, printed from a terminal database with a
// small restaurant day in it: two closed tickets, an open table with lines
// waiting for the kitchen and the bar, and a posted day in the history.
class ShippedTemplates : public ::testing::Test
{
protected:
    // Runs once before the first test. The tests only read from these tables, which is what lets
    // them share one database in any order.
    static void SetUpTestSuite()
    {
        tdb = test::TestDatabase::terminal().release();
        db::Database &db = tdb->db();
        // Clears any settings already in the table, so the row inserted next is the only one.
        db.exec(QStringLiteral("delete from CONFIGS"));
        db.exec(QStringLiteral("insert into CONFIGS (ID, CASHNAME, SN, MYPRN) values (1, 'Counter 1', 'A', 'ON')"));
        db.exec(QStringLiteral("insert into INVOICE (ID, FDATE, FIDATE, USER_, SID) values ('SI17A', '2026-03-14', '2026-03-14', 'ali', '5300')"));
        // IACTIVE 'True' marks the open table, ticket 2; the other two are closed. Totals are
        // subtotal plus VAT less discount: 71.9 + 3.6 - 5 = 70.5 for ticket 2. The closed tickets
        // add up to 38 + 23 = 61, the figure the day reports must show.
        const char *tickets[] = {
            "insert into CURRFAC (ID, TABLENO, IACTIVE, SID, SUBTOTAL, VAT, DISCOUNT, TOTAL, CASHIN, CASHOUT, COVER, CHEF, USER_, CREATETIME, FNO, NAME)"
            " values (1, 'Take Away', 'False', '5300', 36.1, 1.9, 0, 38, 50, 12, 0, '', 'ali', '2026-03-14 12:30:00', 'SI17A', '')",
            "insert into CURRFAC (ID, TABLENO, IACTIVE, SID, SUBTOTAL, VAT, DISCOUNT, TOTAL, CASHIN, CASHOUT, COVER, CHEF, USER_, CREATETIME, FNO, NAME)"
            " values (2, '12', 'True', '4001', 71.9, 3.6, 5, 70.5, 0, 0, 4, 'Hassan', 'ali', '2026-03-14 20:05:00', 'SI17A', 'Nadia Haddad')",
            "insert into CURRFAC (ID, TABLENO, IACTIVE, SID, SUBTOTAL, VAT, DISCOUNT, TOTAL, CASHIN, CASHOUT, COVER, CHEF, USER_, CREATETIME, FNO, NAME)"
            " values (3, '7', 'False', '5300', 21.9, 1.1, 0, 23, 23, 0, 2, 'Rami', 'samir', '2026-03-14 19:40:00', 'SI17A', '')",
        };
        for (const char *sql : tickets)
            db.exec(QString::fromLatin1(sql));
        struct Line
        {
            int id, ticket;
            const char *item, *descr, *qty, *price, *total, *section, *prn;
        };
        // The last column is the kitchen state: "False" is not yet sent, "BOOK" is held and "True"
        // is sent. Line totals match the tickets, so ticket 3 has 12 + 8 - 4 + 7 = 23. Its
        // quantity of -1 is the void line that the day report counts separately.
        const Line lines[] = {
            {11, 1, "P001", "Margherita Pizza", "2", "9.5", "19", "PIZZA", "True"},
            {12, 1, "B010", "Fresh Lemon Mint", "3", "4", "12", "BAR", "True"},
            {13, 1, "D002", "Kunafa", "1", "7", "7", "KITCHEN", "True"},
            {21, 2, "G004", "Mixed Grill", "2", "18.25", "36.5", "KITCHEN", "False"},
            {22, 2, "S003", "Fattoush", "1", "6.5", "6.5", "KITCHEN", "False"},
            {23, 2, "B021", "Arak (glass)", "2", "5", "10", "BAR", "False"},
            {24, 2, "M001", "Hummus", "1", "4.5", "4.5", "KITCHEN", "BOOK"},
            {25, 2, "S010", "Tabbouleh", "2", "7.2", "14.4", "KITCHEN", "True"},
            {31, 3, "P002", "Pizza Quattro Formaggi", "1", "12", "12", "PIZZA", "True"},
            {32, 3, "B010", "Fresh Lemon Mint", "2", "4", "8", "BAR", "True"},
            {33, 3, "B010", "Fresh Lemon Mint", "-1", "4", "-4", "BAR", "True"},
            {34, 3, "D002", "Kunafa", "1", "7", "7", "KITCHEN", "True"},
        };
        for (const Line &l : lines) {
            // Amounts are parsed as Currency from text, so they do not pass through a double. VAT
            // is worked out as 5% of the line total, and the item code serves as the barcode too.
            db.exec(QStringLiteral("insert into ITEMS (ID, CURRFAC, ITEM, DESCR, QTY, PRICE, TOTAL, VATAMOUNT, MYPRN, PRN, DISCOUNT, BARCODE)"
                                   " values (:id, :t, :item, :descr, :qty, :price, :total, :vat, :sect, :prn, 0, :item)"),
                    {{"id", l.id}, {"t", l.ticket}, {"item", QString::fromLatin1(l.item)}, {"descr", QString::fromLatin1(l.descr)},
                     {"qty", Currency::fromString(QString::fromLatin1(l.qty)).toVariant()},
                     {"price", Currency::fromString(QString::fromLatin1(l.price)).toVariant()},
                     {"total", Currency::fromString(QString::fromLatin1(l.total)).toVariant()},
                     {"vat", (Currency::fromString(QString::fromLatin1(l.total)) * Currency::fromString(QStringLiteral("0.05"))).toVariant()},
                     {"sect", QString::fromLatin1(l.section)}, {"prn", QString::fromLatin1(l.prn)}});
        }
        // The ID is that of the Mixed Grill line on ticket 2, which ties the note to that dish on
        // the kitchen slip.
        db.exec(QStringLiteral("insert into ITEMSINFO (ID, DESCR) values (21, 'Medium well, no onions')"));
        for (int i = 0; i < 3; ++i) {
            db.exec(QStringLiteral("insert into ITEMS3 (ID, MID, ITEM, DESCR, QTY, PRICE, DISCOUNT, TOTAL, VATAMOUNT, FDATE, FIDATE, SID, CURRFAC, AUTOCURRFAC)"
                                   " values (:id, 'SI16A7', :item, :descr, 1, :p, 0, :p, 0.5, '2026-03-13', '2026-03-13 21:00:00', '5300', :t, :a)"),
                    {{"id", 100 + i}, {"item", i == 2 ? "B010" : "G004"}, {"descr", i == 2 ? "Fresh Lemon Mint" : "Mixed Grill"},
                     {"p", i == 2 ? 4 : 18.25}, {"t", 90 + i / 2}, {"a", 45 + i / 2}});
        }
    }
    // The pointer was released from its owner in SetUpTestSuite, so it has to be deleted here.
    static void TearDownTestSuite()
    {
        delete tdb;
        tdb = nullptr;
    }

    // Opens new datasets for each test and hands them to the module. The order matters at the end:
    // onTicket needs currfac open and the items query in place.
    void SetUp() override
    {
        // With POS_TEMPLATE_LOOK set, jobs go to that directory and remain there after the run for
        // viewing. Otherwise they go to a temporary directory that is removed with the fixture.
        const QString look = qEnvironmentVariable("POS_TEMPLATE_LOOK");
        outDir = look.isEmpty() ? out.path() : look;
        // Has to be set before anything is printed, because print looks for the job files in this
        // directory. TearDown unsets it so that later tests in the same process are not
        // redirected.
        qputenv("POS_PRINT_TO", outDir.toUtf8());
        currfac = std::make_unique<db::Dataset>(tdb->db());
        currfac->setSql(QStringLiteral("select * from CURRFAC order by ID"));
        currfac->open();
        items = std::make_unique<db::Dataset>(tdb->db());
        // Not opened here, since :ID has no value until onTicket binds it.
        items->setSql(QStringLiteral("select * from ITEMS where CURRFAC = :ID order by ID"));
        invoice = std::make_unique<db::Dataset>(tdb->db());
        invoice->setSql(QStringLiteral("select * from INVOICE"));
        invoice->open();
        configs = std::make_unique<db::Dataset>(tdb->db());
        configs->setSql(QStringLiteral("select * from CONFIGS"));
        configs->open();
        module.setExposedDataset(QStringLiteral("frxcurrfac"), currfac.get());
        module.setExposedDataset(QStringLiteral("frxitems"), items.get());
        module.setExposedDataset(QStringLiteral("frxinv"), invoice.get());
        module.setExposedDataset(QStringLiteral("frxconfigs"), configs.get());
        // The user table comes from the in-memory fixture; the other datasets registered here read
        // the database.
        module.setExposedDataset(QStringLiteral("frxuser_"), &fixture.user);
        // Lets templates run queries of their own, which the day and history reports need because
        // they go beyond the current ticket.
        module.setTemplateDatabase(tdb->db());
        module.setReportTime(QDateTime(QDate(2026, 3, 14), QTime(23, 15)));
        onTicket(2);
    }
    void TearDown() override { qunsetenv("POS_PRINT_TO"); }

    // Moves currfac to the ticket and reruns the items query for it. The Dataset objects stay the
    // same, so the module's pointers remain valid and nothing has to be registered again. A failed
    // ASSERT leaves only this helper, and the calling test goes on.
    void onTicket(int id)
    {
        ASSERT_TRUE(currfac->locate(QStringLiteral("ID"), id));
        items->close();
        items->setParam(QStringLiteral("ID"), id);
        items->open();
    }

    // Loads a shipped template, prints it and returns the text of the job.
    QString print(const QString &name, const QString &filter = {})
    {
        const QString path = QDir(QStringLiteral(POS_SOURCE_DIR)).filePath(QStringLiteral("templates/") + name);
        EXPECT_TRUE(module.loadFromFile(path)) << name.toStdString();
        if (!filter.isEmpty()) {
            // The filter goes on the template's own dataset, so this must come after loading and
            // before preparing. EXPECT is used with a separate null check because ASSERT cannot be
            // used in a function that returns a value.
            TemplateDataset *lines = module.findDataset(QStringLiteral("BDEtable1"));
            EXPECT_NE(lines, nullptr);
            if (lines)
                lines->setFilter(filter);
        }
        // The template's base name doubles as the printer name, which is how its job files are
        // recognised below.
        module.setPrinterName(QFileInfo(name).completeBaseName());
        try {
            module.prepareReport();
            module.print();
        } catch (const ReportError &e) {
            // A report error fails the test with its message, and the empty text returned lets the
            // remaining checks run.
            ADD_FAILURE() << name.toStdString() << ": " << e.message().toStdString();
            return {};
        }
        // The hyphens on both sides keep similar names apart: "-posinv-" matches neither posinva4
        // nor oldposinv. If there are several jobs, the last in name order is taken, which relies
        // on names sorting in the order of printing.
        const QStringList jobs = QDir(outDir).entryList({QStringLiteral("*-%1-*.txt").arg(QFileInfo(name).completeBaseName())},
                                                         QDir::Files, QDir::Name);
        return jobs.isEmpty() ? QString() : QString::fromUtf8(readFile(QDir(outDir).filePath(jobs.last())));
    }

    static test::TestDatabase *tdb;
    QTemporaryDir out;
    QString outDir;
    ExposedData fixture;
    // Declared before the module, so that they are destroyed after it and its dataset pointers
    // stay valid throughout its lifetime.
    std::unique_ptr<db::Dataset> currfac, items, invoice, configs;
    Trepmodule module;
};

test::TestDatabase *ShippedTemplates::tdb = nullptr;

TEST_F(ShippedTemplates, SectionSlipHoldsTheUnsentLinesOfItsSection)
{
    // This filter selects only the section. Held and already sent lines must be left out by other
    // means, which the Hummus and Tabbouleh checks below prove.
    const QString kitchen = print(QStringLiteral("touchorder.fr3"), QStringLiteral("myprn='KITCHEN'"));
    EXPECT_TRUE(kitchen.contains(QStringLiteral("KITCHEN")));
    EXPECT_TRUE(kitchen.contains(QStringLiteral("Table 12  No 2")));
    EXPECT_TRUE(kitchen.contains(QStringLiteral("2  Mixed Grill\n>> Medium well, no onions")));
    EXPECT_TRUE(kitchen.contains(QStringLiteral("1  Fattoush")));
    EXPECT_TRUE(kitchen.contains(QStringLiteral("Waiter: Hassan")));
    EXPECT_FALSE(kitchen.contains(QStringLiteral("Hummus")));    // held
    EXPECT_FALSE(kitchen.contains(QStringLiteral("Tabbouleh"))); // already sent
    EXPECT_FALSE(kitchen.contains(QStringLiteral("Arak")));      // the bar's
}

TEST_F(ShippedTemplates, ChefOrderGroupsTheUnsentLinesBySection)
{
    const QString text = print(QStringLiteral("orderchef.fr3"));
    const int bar = int(text.indexOf(QStringLiteral("BAR\n2  Arak (glass)")));
    const int kitchen = int(text.indexOf(QStringLiteral("KITCHEN\n2  Mixed Grill")));
    // indexOf gives -1 for missing text. Once bar is known to be at least 0, a kitchen position
    // beyond it proves both that the second group exists and that it comes later.
    EXPECT_GE(bar, 0) << text.toStdString();
    EXPECT_GT(kitchen, bar);
    // Arak, Mixed Grill and Fattoush are the lines of ticket 2 still waiting.
    EXPECT_TRUE(text.contains(QStringLiteral("3 line(s)")));
}

TEST_F(ShippedTemplates, BillsShowTheTicketLinesAndTotals)
{
    const QString bill = print(QStringLiteral("touchinv.fr3"));
    EXPECT_TRUE(bill.contains(QStringLiteral("Mixed Grill  2  18.25  36.50")));
    EXPECT_TRUE(bill.contains(QStringLiteral("Discount  -5.00")));
    EXPECT_TRUE(bill.contains(QStringLiteral("TOTAL  70.50")));
    EXPECT_TRUE(bill.contains(QStringLiteral("Customer: Nadia Haddad")));
    EXPECT_TRUE(bill.contains(QStringLiteral("Covers: 4")));
    // Ticket 2 has no cash in or out, so the change line must be absent.
    EXPECT_FALSE(bill.contains(QStringLiteral("Change")));

    onTicket(1);
    const QString receipt = print(QStringLiteral("posinv.fr3"));
    EXPECT_TRUE(receipt.contains(QStringLiteral("Margherita Pizza")));
    EXPECT_TRUE(receipt.contains(QStringLiteral("TOTAL  38.00")));
    // Ticket 1 was paid with 50 against 38.
    EXPECT_TRUE(receipt.contains(QStringLiteral("Change  12.00")));
    EXPECT_TRUE(receipt.contains(QStringLiteral("Counter 1")));

    const QString a4 = print(QStringLiteral("posinva4.fr3"));
    EXPECT_TRUE(a4.contains(QStringLiteral("INVOICE")));
    // Stands in for the name, which is empty on ticket 1.
    EXPECT_TRUE(a4.contains(QStringLiteral("Cash customer")));
    EXPECT_TRUE(a4.contains(QStringLiteral("TOTAL DUE  38.00")));
    EXPECT_TRUE(a4.contains(QStringLiteral("Page 1 of 1")));
}

// The module is still on ticket 2 here, yet the reports must cover the whole day.
TEST_F(ShippedTemplates, DayReportsAddUpTheClosedTickets)
{
    const QString zed = print(QStringLiteral("zed.fr3"));
    EXPECT_TRUE(zed.contains(QStringLiteral("Day  SI17A")));
    EXPECT_TRUE(zed.contains(QStringLiteral("Tickets closed  2")));
    EXPECT_TRUE(zed.contains(QStringLiteral("TOTAL  61.00")));
    // Only closed tickets count towards a section: pizza is 2 + 1 pieces for 19 + 12 = 31.
    EXPECT_TRUE(zed.contains(QStringLiteral("PIZZA  3  31.00")));
    // The void reduces both figures: 3 + 2 - 1 = 4 pieces and 12 + 8 - 4 = 16.
    EXPECT_TRUE(zed.contains(QStringLiteral("BAR  4  16.00")));
    EXPECT_TRUE(zed.contains(QStringLiteral("Void lines (1)  -4.00")));
    EXPECT_TRUE(zed.contains(QStringLiteral("Open tables (1)  70.50")));

    const QString x = print(QStringLiteral("zreport.fr3"));
    EXPECT_TRUE(x.contains(QStringLiteral("Total pizza  3  31.00"))) << x.toStdString();
    EXPECT_TRUE(x.contains(QStringLiteral("TOTAL  61.00")));

    const QString details = print(QStringLiteral("zdetails.fr3"));
    EXPECT_TRUE(details.contains(QStringLiteral("Open table")));
    EXPECT_TRUE(details.contains(QStringLiteral("Hummus  (held)")));
    // Unlike the totals, this listing takes in the open table: 3 + 5 + 4 lines.
    EXPECT_TRUE(details.contains(QStringLiteral("12 line(s)")));

    const QString chef = print(QStringLiteral("chef.fr3"));
    // Rami has one closed ticket with 2 covers. Hassan's is still open, and ticket 1 names no
    // chef.
    EXPECT_TRUE(chef.contains(QStringLiteral("Rami  1  2  23.00"))) << chef.toStdString();
    EXPECT_TRUE(chef.contains(QStringLiteral("Total Rami  23.00")));
}

TEST_F(ShippedTemplates, HistoryReportsReadTheLatestPostedDay)
{
    const QString old = print(QStringLiteral("oldzreport.fr3"));
    EXPECT_TRUE(old.contains(QStringLiteral("Business date 13/03/2026")));
    // Both invoices of the posted day together: 36.50 + 4.00.
    EXPECT_TRUE(old.contains(QStringLiteral("TOTAL  40.50")));
    const QString invoices = print(QStringLiteral("oldposinv.fr3"));
    EXPECT_TRUE(invoices.contains(QStringLiteral("Invoice 45")));
    EXPECT_TRUE(invoices.contains(QStringLiteral("Invoice total  36.50")));
    EXPECT_TRUE(invoices.contains(QStringLiteral("Day total 40.50")));
}

TEST_F(ShippedTemplates, SlipsOfTheOtherScreens)
{
    EXPECT_TRUE(print(QStringLiteral("drawer.fr3")).contains(QStringLiteral("CASH DRAWER OPENED")));

    // These sources are handed over by address, so they must stay in scope until the print that
    // uses them has finished.
    MemoryDataSource from({"ID", "AUTONO", "TABLENO", "TOTAL"}, {{2, 102, "12", money("70.5")}});
    MemoryDataSource to({"ID", "AUTONO", "TABLENO", "TOTAL"}, {{5, 105, "14", money("12")}});
    module.setExposedDataset(QStringLiteral("frominv"), &from);
    module.setExposedDataset(QStringLiteral("toinv"), &to);
    const QString merge = print(QStringLiteral("merge.fr3"));
    // The number shown is AUTONO, 102, and not the ID, 2.
    EXPECT_TRUE(merge.contains(QStringLiteral("Table 12  No 102")));
    EXPECT_TRUE(merge.contains(QStringLiteral("Table 14  No 105")));

    // The balance agrees with the points: 340 in less 100 out is 240.
    MemoryDataSource customer({"ID", "NAME", "CRADNO", "WPHONE", "POINTIN", "POINTOUT", "BAL"},
                              {{7, "Layla Khoury", "LC-0042", "03 555 012", money("340"), money("100"), money("240")}});
    module.setExposedDataset(QStringLiteral("frxcontactlist"), &customer);
    const QString points = print(QStringLiteral("PointOut.fr3"));
    EXPECT_TRUE(points.contains(QStringLiteral("Customer  Layla Khoury")));
    EXPECT_TRUE(points.contains(QStringLiteral("Balance  240")));
}

} // namespace
