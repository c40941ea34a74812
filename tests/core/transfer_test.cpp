// The transfer of the posted days from the terminal to the back office.
#include "core/transfer.h"

#include "dayfixture.h"
#include "support/scriptedprompts.h"

#include <QSqlDatabase>

using pos::TransferResult;
using pos::TransferStage;
using pos::TransferToBackOffice;
using pos::test::DayBuilder;
using pos::test::ScriptedPrompts;
using pos::test::TestDatabase;
using pos::test::textOne;
using pos::test::textRows;

namespace {

// Gives each test its own terminal and back office database, with a builder that writes sample
// days into the terminal. Tests compare snapshots of both sides to prove that a failed or skipped
// transfer left no trace.
class Transfer : public ::testing::Test
{
protected:
    // Also called by hand inside loops, where it replaces both databases so that each case starts
    // fresh. day.db must be set again after term is replaced, or the builder would go on using the
    // previous terminal.
    void SetUp() override
    {
        term = TestDatabase::terminal();
        office = TestDatabase::backoffice();
        day.db = term->db();
    }

    // Builds a new transfer object for each click, so nothing but the databases carries over
    // between clicks. Messages to the user end up in prompts.
    TransferResult click(ScriptedPrompts &prompts)
    {
        TransferToBackOffice t(term->db(), office->db());
        return t.TransferdatetoServer1Click(prompts);
    }

    QStringList officeSnapshot() { return pos::test::snapshot(office->db(), pos::test::backofficeTables()); }
    QStringList termSnapshot() { return pos::test::snapshot(term->db(), pos::test::terminalTables()); }

    std::unique_ptr<TestDatabase> term;
    std::unique_ptr<TestDatabase> office;
    DayBuilder day;
};

// The fixed order makes the rows comparable as text, whatever order they were sent in.
const QString kInvoices = QStringLiteral(
    "SELECT ID, SID, SUBTOTAL, DISCOUNT, OTHER, VAT, NET, FTYPE, USER_, FDATE FROM INVOICE ORDER BY ID");
const QString kSummed = QStringLiteral(
    "SELECT MID, ITEM, PRICE, QTY, TOTAL, ALLQTY, SID, FDATE FROM ITEMS ORDER BY MID, ITEM");
// %1 is the table name, as single lines go to ITEMS or ITEMS2 depending on the BYITEM setting.
// Ordering by QTY too separates two lines of the same item.
const QString kSingle = QStringLiteral("SELECT MID, ITEM, QTY, TOTAL, BARCODE FROM %1 ORDER BY MID, ITEM, QTY");

} // namespace

// The sample day has two invoices with four lines. SI7A011 sold COF twice, 1 and 2 pieces at 2.50,
// which become one ITEMS row with quantity 3 and total 7.50, while ITEMS2 keeps both lines. Its
// subtotal is 7.50 + 1.75 = 9.25, and less the discount of 2.00 the net is 7.25.
TEST_F(Transfer, SummedModeSendsOneRowPerItemAndEveryLineAndEmptiesTheTerminal)
{
    day.postedDay();
    ScriptedPrompts prompts;

    const TransferResult r = click(prompts);

    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("The Transfer Is Complete")});
    // The posted discount arrives in OTHER; DISCOUNT stays empty.
    EXPECT_EQ(pos::test::joined(textRows(office->db(), kInvoices)),
              pos::test::joined(QStringList{QStringLiteral("SI7A011|5301001|9.2500|-|2.0000|0.0000|7.2500|1|anna|2026-12-24"),
                           QStringLiteral("SI7A012|5302002|10.0000|-|0.0000|0.0000|10.0000|1|anna|2026-12-24")}));
    EXPECT_EQ(pos::test::joined(textRows(office->db(), kSummed)),
              pos::test::joined(QStringList{QStringLiteral("SI7A011|COF|2.5000|3.0000|7.5000|3.0000|5301001|2026-12-24"),
                           QStringLiteral("SI7A011|TEA|1.7500|1.0000|1.7500|1.0000|5301001|2026-12-24"),
                           QStringLiteral("SI7A012|COF|2.5000|4.0000|10.0000|4.0000|5302002|2026-12-24")}));
    EXPECT_EQ(pos::test::joined(textRows(office->db(), kSingle.arg(QStringLiteral("ITEMS2")))),
              pos::test::joined(QStringList{QStringLiteral("SI7A011|COF|1.0000|2.5000|COF"), QStringLiteral("SI7A011|COF|2.0000|5.0000|COF"),
                           QStringLiteral("SI7A011|TEA|1.0000|1.7500|TEA"),
                           QStringLiteral("SI7A012|COF|4.0000|10.0000|COF")}));
    // The terminal is emptied only as part of a successful transfer; the failure tests below
    // expect its rows untouched.
    EXPECT_EQ(textOne(term->db(), QStringLiteral("SELECT COUNT(*) FROM INVOICE2")), QStringLiteral("0"));
    EXPECT_EQ(textOne(term->db(), QStringLiteral("SELECT COUNT(*) FROM ITEMS2")), QStringLiteral("0"));
}

TEST_F(Transfer, ByItemModeSendsEveryLineToItemsOnlyWhenTheSettingIsExactlyYes)
{
    struct Case
    {
        QString byItem;
        int items;
        int items2;
    };
    // With YES the four lines go to ITEMS and ITEMS2 stays empty. Lower-case "yes" acts like NO:
    // three summed rows in ITEMS and the four lines in ITEMS2.
    for (const Case &c : {Case{QStringLiteral("YES"), 4, 0}, Case{QStringLiteral("yes"), 3, 4},
                          Case{QStringLiteral("NO"), 3, 4}}) {
        SCOPED_TRACE(c.byItem.toStdString());
        SetUp();
        day.postedDay();
        day.setConfig(QStringLiteral("BYITEM"), c.byItem);
        ScriptedPrompts prompts;
        ASSERT_TRUE(click(prompts).ok());
        EXPECT_EQ(textOne(office->db(), QStringLiteral("SELECT COUNT(*) FROM ITEMS")), QString::number(c.items));
        EXPECT_EQ(textOne(office->db(), QStringLiteral("SELECT COUNT(*) FROM ITEMS2")), QString::number(c.items2));
        // Summing must not change the quantity sold: 1 + 2 + 1 + 4 and 3 + 1 + 4 both make 8.
        EXPECT_EQ(textOne(office->db(), QStringLiteral("SELECT SUM(QTY) FROM ITEMS")), QStringLiteral("8.0000"));
    }
    // One by one, the single lines carry their own values.
    EXPECT_EQ(textRows(office->db(), kSingle.arg(QStringLiteral("ITEMS"))).size(), 3);
}

TEST_F(Transfer, NothingPostedStillCommitsAndSaysSo)
{
    // No day was built, so there are no posted rows to send; that counts as success and not as a
    // skip.
    ScriptedPrompts prompts;
    EXPECT_TRUE(click(prompts).ok());
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("The Transfer Is Complete")});
}

TEST_F(Transfer, ExternalTerminalDoesNothingAndShowsNothing)
{
    day.postedDay();
    // This setting makes the click return before anything is sent or shown, even though a posted
    // day is waiting. Skipped is an outcome of its own, so callers can tell it from a finished
    // transfer.
    day.setConfig(QStringLiteral("EXTYESNO"), QStringLiteral("YES"));
    const QStringList before = termSnapshot();
    ScriptedPrompts prompts;

    EXPECT_EQ(click(prompts).outcome, TransferResult::Outcome::Skipped);

    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(termSnapshot(), before);
    EXPECT_EQ(textOne(office->db(), QStringLiteral("SELECT COUNT(*) FROM INVOICE")), QStringLiteral("0"));
}

TEST_F(Transfer, AnotherInvoiceUnderTheSameIdFailsTheWholeTransfer)
{
    day.postedDay();
    // Same ID as the second sample invoice but another SID, 5309009 instead of 5302002. An equal
    // ID alone must not pass for "already sent", or the terminal would delete an invoice the back
    // office does not hold.
    office->db().exec(QStringLiteral("INSERT INTO INVOICE (ID, SID, NET) VALUES ('SI7A012', '5309009', 1)"));
    const QStringList termBefore = termSnapshot();
    const QStringList officeBefore = officeSnapshot();
    ScriptedPrompts prompts;

    const TransferResult r = click(prompts);

    EXPECT_EQ(r.outcome, TransferResult::Outcome::Failed);
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("Error to transport to server!!!")});
    // SI7A011 has no conflict, yet it must not arrive alone: both databases have to look exactly
    // as before the click.
    EXPECT_EQ(termSnapshot(), termBefore);
    EXPECT_EQ(officeSnapshot(), officeBefore);
}

TEST_F(Transfer, ALineTheBackOfficeRefusesKeepsEverythingOnTheTerminal)
{
    day.postedDay();
    // Of the sample quantities 1, 2, 1 and 4, only the last breaks this check. Rows the back
    // office does accept must be rolled back along with the refused one.
    office->db().exec(QStringLiteral("ALTER TABLE ITEMS2 ADD CONSTRAINT CK_TEST_QTY CHECK (QTY < 4)"));
    const QStringList termBefore = termSnapshot();
    const QStringList officeBefore = officeSnapshot();
    ScriptedPrompts prompts;

    EXPECT_EQ(click(prompts).outcome, TransferResult::Outcome::Failed);

    EXPECT_EQ(termSnapshot(), termBefore);
    EXPECT_EQ(officeSnapshot(), officeBefore);
}

// The back office committed but the terminal did not: the next run finds
// the invoices there, sends nothing twice and empties the terminal.
TEST_F(Transfer, DaysTheBackOfficeAlreadyHoldsAreRecognisedAndNotSentTwice)
{
    // Both modes are run because the sold lines live in different tables, and neither may receive
    // them twice.
    for (bool byItem : {false, true}) {
        SCOPED_TRACE(byItem ? "by item" : "summed");
        SetUp();
        day.postedDay();
        if (byItem)
            day.setConfig(QStringLiteral("BYITEM"), QStringLiteral("YES"));
        TransferToBackOffice first(term->db(), office->db());
        // Throwing from the stage callback stops the run between the two commits. run() turns the
        // exception into a Failed result, with the back office filled and the terminal still
        // holding its four lines.
        first.onStage = [](TransferStage s) {
            if (s == TransferStage::BackOfficeCommitted)
                throw std::runtime_error("terminal commit lost");
        };
        EXPECT_EQ(first.run().outcome, TransferResult::Outcome::Failed);
        EXPECT_EQ(textOne(term->db(), QStringLiteral("SELECT COUNT(*) FROM ITEMS2")), QStringLiteral("4"));
        const QStringList officeAfterFirst = officeSnapshot();

        // A later day posted on top of the pending one goes with it.
        day.header(QStringLiteral("SI8A01"), QStringLiteral("2026-12-25"));
        // Ticket 3 under header SI8A01 becomes invoice SI8A013. After DOEMPTY the posted tables
        // hold this day next to the two invoices left from the failed run.
        day.ticket(3, QStringLiteral("False"));
        day.line(31, 3, QStringLiteral("TEA"), 2, QStringLiteral("1.75"));
        term->db().exec(QStringLiteral("EXECUTE PROCEDURE DOEMPTY"));

        TransferToBackOffice second(term->db(), office->db());
        const TransferResult r = second.run();
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        // Invoices found in the back office are listed apart and not counted as sent, so only the
        // new one makes up r.invoices.
        EXPECT_EQ(r.alreadyHeld, (QStringList{QStringLiteral("SI7A011"), QStringLiteral("SI7A012")}));
        EXPECT_EQ(r.invoices, 1);
        EXPECT_EQ(textRows(office->db(), QStringLiteral("SELECT ID FROM INVOICE ORDER BY ID")),
                  (QStringList{QStringLiteral("SI7A011"), QStringLiteral("SI7A012"), QStringLiteral("SI8A013")}));
        const QString lines = byItem ? QStringLiteral("ITEMS") : QStringLiteral("ITEMS2");
        // Every sold line once: the ticket number, item and quantity name it.
        EXPECT_EQ(textRows(office->db(), QStringLiteral("SELECT COUNT(*) FROM %1 GROUP BY AUTOCURRFAC, ITEM, QTY"
                                                        " HAVING COUNT(*) > 1").arg(lines)),
                  QStringList{});
        // Four lines from the first run and one from the new day.
        EXPECT_EQ(textOne(office->db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(lines)), QStringLiteral("5"));
        // The first day brought 8 pieces and the new TEA line adds 2. A day sent twice would show
        // up here as 18.
        EXPECT_EQ(textOne(office->db(), QStringLiteral("SELECT SUM(QTY) FROM ITEMS")), QStringLiteral("10.0000"));
        EXPECT_EQ(textOne(term->db(), QStringLiteral("SELECT COUNT(*) FROM INVOICE2")), QStringLiteral("0"));
        EXPECT_EQ(textOne(term->db(), QStringLiteral("SELECT COUNT(*) FROM ITEMS2")), QStringLiteral("0"));
        // Guards against a second run that reports success without having sent the new day.
        EXPECT_NE(officeSnapshot(), officeAfterFirst);
    }
}

TEST_F(Transfer, UnreachableBackOfficeSaysWhyAndChangesNothing)
{
    day.postedDay();
    const QStringList before = termSnapshot();
    const QString name = pos::test::uniqueConnectionName(QStringLiteral("nowhere"));
    {
        // The connection lives in an inner block because removeDatabase needs every QSqlDatabase
        // copy gone first, including the one held by the transfer object.
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
        // The folder does not exist, so opening the connection fails before any data moves.
        c.setDatabaseName(term->folder() + QStringLiteral("/missing/ERP.GDB"));
        ScriptedPrompts prompts;
        TransferToBackOffice t(term->db(), pos::db::Database(c));
        EXPECT_EQ(t.TransferdatetoServer1Click(prompts).outcome, TransferResult::Outcome::Unreachable);
        ASSERT_EQ(prompts.messages().size(), 1);
        // The text of the reason comes from the failure and is not fixed here; the test only
        // insists on one message that is not the success message.
        EXPECT_NE(prompts.messages().first(), TransferToBackOffice::completeMessage());
    }
    QSqlDatabase::removeDatabase(name);
    EXPECT_EQ(termSnapshot(), before);
}

// Another program posts on the same terminal file while the transfer runs:
// nothing it posted may be deleted unsent.
TEST_F(Transfer, ADayPostedDuringTheTransferIsNeitherLostNorSentHalf)
{
    day.postedDay();
    const QStringList officeBefore = officeSnapshot();
    // A second connection to the same file stands for the other program, with transactions
    // separate from those of the transfer.
    QSqlDatabase other = term->openAnother();
    TransferToBackOffice t(term->db(), office->db());
    // The late rows are written at the Sent stage, when the transfer has already read what it will
    // send but has not yet finished with the terminal. Deleting whole tables at that point would
    // lose them.
    t.onStage = [&](TransferStage s) {
        if (s != TransferStage::Sent)
            return;
        pos::db::Database o(other);
        o.exec(QStringLiteral("INSERT INTO INVOICE2 (ID, FNO, SID) VALUES ('SI9A019', 'SI9A01', '5301001')"));
        o.exec(QStringLiteral("INSERT INTO ITEMS2 (ID, MID, ITEM, QTY) VALUES (91, 'SI9A019', 'TEA', 9)"));
    };

    // Either the late rows stay behind for the next transfer, or the whole
    // transfer fails and everything stays: never a row deleted unsent.
    const TransferResult first = t.run();
    if (first.ok()) {
        EXPECT_EQ(textRows(term->db(), QStringLiteral("SELECT MID, ITEM FROM ITEMS2")),
                  QStringList{QStringLiteral("SI9A019|TEA")});
    } else {
        EXPECT_EQ(officeSnapshot(), officeBefore);
        // The four sample lines plus the late one.
        EXPECT_EQ(textOne(term->db(), QStringLiteral("SELECT COUNT(*) FROM ITEMS2")), QStringLiteral("5"));
    }

    TransferToBackOffice again(term->db(), office->db());
    // Whichever way the first run ended, this one must bring both sides to the same state: five
    // lines in the back office, each sent once, and none left on the terminal.
    ASSERT_TRUE(again.run().ok());
    EXPECT_EQ(textOne(office->db(), QStringLiteral("SELECT COUNT(*) FROM ITEMS2")), QStringLiteral("5"));
    EXPECT_EQ(textOne(term->db(), QStringLiteral("SELECT COUNT(*) FROM ITEMS2")), QStringLiteral("0"));
}
