/*
 * Checks how a ticket's lines are sent to the section printers and how its bill is printed. A
 * recording printer takes the place of real ones: the tests scan items, call SendOrder or
 * PrintTicketBill, then compare the recorded jobs, the PRN state of the lines and the messages
 * shown. Printer names come from configuration columns, and templates are files in the program
 * folder, so a test provokes a failure by listing a printer as failing or by removing or renaming
 * a template. The order matters: configuration and lines must be in place before a send, and a
 * line already marked True is not printed by a later one.
 */
#include "salesite.h"

#include "sales/linestate.h"
#include "sales/orderdispatch.h"

using namespace salestest;
using Job = RecordingPrinter::Job;

namespace {

// Extends the sale fixture with template copies and a recording printer, whose job list and
// failure list stay within the tests' reach.
class DispatchTest : public SaleSite
{
protected:
    void SetUp() override
    {
        SaleSite::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so this check keeps the
        // rest from using a site that was not built.
        if (HasFatalFailure())
            return;
        // The templates are copied, so tests can rename or delete them without touching the source
        // folder.
        const QDir source(QString::fromLocal8Bit(qgetenv("POS_SOURCE_DIR")) + S("/templates"));
        for (const char *name : {"touchorder.fr3", "touchinv.fr3", "orderchef.fr3"})
            ASSERT_TRUE(QFile::copy(source.filePath(S(name)), QDir(programDir).filePath(S(name)))) << name;
        auto printer = std::make_unique<RecordingPrinter>();
        // Both lists are shared pointers fetched before the printer is moved into the report
        // module; after the move the local pointer is empty.
        jobs = printer->jobs;
        failing = printer->failingPrinters;
        rep->setPrintBackend(std::move(printer));
        pos::ExposeTicketDatasets(*rep, *module);
    }

    void setAllSectionPrinters()
    {
        // Derives the printer name from the column, so BAR gets "barprn" and KITCHEN gets
        // "kitchenprn".
        for (const pos::SectionPrinter &s : pos::SectionPrinters)
            setConfig(s.printerColumn, QString::fromLatin1(s.printerColumn).toLower() + S("prn"));
    }

    QStringList printed() const
    {
        QStringList out;
        // Gives one text per job: template, printer, filter and copies. A job without a filter
        // leaves two blanks in a row, as in "touchinv.fr3 billprn  x1".
        for (const Job &j : *jobs)
            out << QStringLiteral("%1 %2 %3 x%4").arg(j.templateName, j.printer, j.filter).arg(j.copies);
        return out;
    }

    // Lists the lines as ITEM:PRN in ticket order. It walks the dataset to its end, so a test that
    // works on the current line afterwards must go back to it first.
    QStringList lineStates()
    {
        QStringList out;
        for (lines().first(); !lines().eof(); lines().next())
            out << lineText("ITEM") + S(":") + lineText("PRN");
        return out;
    }

    std::shared_ptr<std::vector<Job>> jobs;
    std::shared_ptr<QStringList> failing;
};

// PIZZA1 is scanned first but the BAR slip is printed first, so the order of sections decides and
// not the order of lines. The two COLA lines share one slip.
TEST_F(DispatchTest, OneSlipPerSectionWithLinesInSectionOrder)
{
    setAllSectionPrinters();
    newTicket();
    scan("PIZZA1");
    scan("COLA");
    scan("COLA");
    const pos::DispatchResult result = pos::SendOrder(*rep, *module, prompts);
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(printed(), (QStringList{S("touchorder.fr3 barprn myprn='BAR' x1"),
                                      S("touchorder.fr3 pizzaprn myprn='PIZZA' x1")}));
    EXPECT_EQ(lineStates(), (QStringList{S("PIZZA1:True"), S("COLA:True"), S("COLA:True")}));
    EXPECT_TRUE(prompts.messages().isEmpty());
    // Sent lines are not printed again.
    jobs->clear();
    pos::SendOrder(*rep, *module, prompts);
    EXPECT_TRUE(jobs->empty());
}

// Without a printer there is no slip to wait for, so the line is marked True and does not stay
// pending for later sends.
TEST_F(DispatchTest, SectionWithoutPrinterIsSkippedAndItsLinesMarkedSent)
{
    setConfig("BAR", S("barprn"));
    newTicket();
    scan("STEAK"); // KITCHEN, no printer
    scan("COLA");
    pos::SendOrder(*rep, *module, prompts);
    EXPECT_EQ(printed(), QStringList{S("touchorder.fr3 barprn myprn='BAR' x1")});
    EXPECT_EQ(lineStates(), (QStringList{S("STEAK:True"), S("COLA:True")}));
}

TEST_F(DispatchTest, HeldLinesAreNeitherPrintedNorMarkedUntilReleased)
{
    setAllSectionPrinters();
    newTicket();
    scan("STEAK");
    ops->holdLine();
    scan("COLA");
    ops->holdLine();
    pos::SendOrder(*rep, *module, prompts);
    EXPECT_TRUE(jobs->empty());
    EXPECT_EQ(lineStates(), (QStringList{S("STEAK:BOOK"), S("COLA:BOOK")}));
    // lineStates() has left the dataset at its end, so the first line is made current again before
    // its hold is changed.
    goToLine(1);
    // A second holdLine() on a held line releases it: STEAK goes from BOOK to sendable, while COLA
    // keeps BOOK.
    ops->holdLine();
    pos::SendOrder(*rep, *module, prompts);
    EXPECT_EQ(printed(), QStringList{S("touchorder.fr3 kitchenprn myprn='KITCHEN' x1")});
    EXPECT_EQ(lineStates(), (QStringList{S("STEAK:True"), S("COLA:BOOK")}));
}

TEST_F(DispatchTest, AFailingSectionPrinterKeepsItsLinesUnsentAndTheOthersPrint)
{
    setAllSectionPrinters();
    // Failures are chosen by printer name, so only jobs sent to "barprn" fail.
    failing->append(S("barprn"));
    newTicket();
    scan("STEAK");
    scan("COLA");
    scan("PIZZA1");
    // SendOrder switches printers for the sections, and the name set here has to be back
    // afterwards even though one section failed.
    const QString before = S("receiptprn");
    rep->setPrinterName(before);
    const pos::DispatchResult result = pos::SendOrder(*rep, *module, prompts);
    EXPECT_EQ(printed(), (QStringList{S("touchorder.fr3 kitchenprn myprn='KITCHEN' x1"),
                                      S("touchorder.fr3 pizzaprn myprn='PIZZA' x1")}));
    EXPECT_EQ(result.failedSections(), QStringList{S("BAR")});
    EXPECT_EQ(lineStates(), (QStringList{S("STEAK:True"), S("COLA:False"), S("PIZZA1:True")}));
    // One message has to name both the section and its printer, so that staff know which slip is
    // missing and where to look.
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages().front().contains(S("BAR")));
    EXPECT_TRUE(prompts.messages().front().contains(S("barprn")));
    EXPECT_EQ(rep->printerName(), before);
    // Once the printer works the next send prints only what is left.
    failing->clear();
    jobs->clear();
    pos::SendOrder(*rep, *module, prompts);
    EXPECT_EQ(printed(), QStringList{S("touchorder.fr3 barprn myprn='BAR' x1")});
    EXPECT_EQ(lineStates(), (QStringList{S("STEAK:True"), S("COLA:True"), S("PIZZA1:True")}));
}

TEST_F(DispatchTest, AMissingSlipTemplateKeepsTheLinesOfPrintedSectionsUnsent)
{
    // Only KITCHEN gets a printer, so it is the only section that needs the slip template. COLA is
    // marked sent although the file is gone, while STEAK stays False and can be sent again.
    setConfig("KITCHEN", S("kitchenprn"));
    QFile::remove(QDir(programDir).filePath(S("touchorder.fr3")));
    newTicket();
    scan("STEAK");
    scan("COLA"); // BAR has no printer: sent as before
    const pos::DispatchResult result = pos::SendOrder(*rep, *module, prompts);
    EXPECT_TRUE(jobs->empty());
    EXPECT_EQ(result.failedSections(), QStringList{S("KITCHEN")});
    EXPECT_EQ(lineStates(), (QStringList{S("STEAK:False"), S("COLA:True")}));
    EXPECT_EQ(prompts.messages().size(), 1);
}

TEST_F(DispatchTest, ChefSlipsComeFirstInTheirTwoForms)
{
    setConfig("KITCHEN", S("kitchenprn"));
    // From here only "orderchef2.fr3" exists, the file the Table form prints. Its job comes before
    // the KITCHEN slip.
    QFile::rename(QDir(programDir).filePath(S("orderchef.fr3")), QDir(programDir).filePath(S("orderchef2.fr3")));
    newTicket();
    scan("STEAK");
    pos::SendOrder(*rep, *module, prompts, pos::ChefSlipForm::Table);
    ASSERT_EQ(jobs->size(), 2u);
    EXPECT_EQ(jobs->at(0).templateName, S("orderchef2.fr3"));
    EXPECT_EQ(jobs->at(1).templateName, S("touchorder.fr3"));

    // The take-away form prints only "orderchef.fr3", on its printer.
    newTicket();
    scan("STEAK");
    jobs->clear();
    setConfig("ORDERCHEF", S("chefprn"));
    pos::SendOrder(*rep, *module, prompts, pos::ChefSlipForm::TakeAway);
    // The chef printer is set but "orderchef.fr3" is absent, so the chef slip is left out and the
    // section slip still prints.
    EXPECT_EQ(printed(), QStringList{S("touchorder.fr3 kitchenprn myprn='KITCHEN' x1")});
    QFile::rename(QDir(programDir).filePath(S("orderchef2.fr3")), QDir(programDir).filePath(S("orderchef.fr3")));
    // The previous STEAK line is already marked sent, so a new ticket is needed to have something
    // to print.
    newTicket();
    scan("STEAK");
    jobs->clear();
    pos::SendOrder(*rep, *module, prompts, pos::ChefSlipForm::TakeAway);
    ASSERT_EQ(jobs->size(), 2u);
    EXPECT_EQ(jobs->at(0).templateName, S("orderchef.fr3"));
    EXPECT_EQ(jobs->at(0).printer, S("chefprn"));
}

// One row of the bill table. When jobs is 0, printer and copies are not compared.
struct BillCase
{
    const char *name;
    pos::BillForm form;
    const char *sid;
    const char *pinvoice;
    const char *myprn;
    int jobs;
    const char *printer;
    int copies;
};

TEST_F(DispatchTest, BillCopiesAndPrinter)
{
    // The SID decides the copies: 4421001 gives two, 5301001 and a blank one give one. A card
    // payment goes to "Default" even with PINVOICE set, and a PINVOICE of blanks counts as not
    // set. MYPRN OFF stops the bills of both payment forms but not the Print button.
    const BillCase cases[] = {
        {"SID 4 prints twice", pos::BillForm::CashPayment, "4421001", "billprn", "ON", 1, "billprn", 2},
        {"SID 5 prints once", pos::BillForm::CashPayment, "5301001", "billprn", "ON", 1, "billprn", 1},
        {"blank SID prints once", pos::BillForm::PrintButton, "", "billprn", "ON", 1, "billprn", 1},
        {"card payment on the default printer", pos::BillForm::CardPayment, "4421001", "billprn", "ON", 1,
         "Default", 2},
        {"blank PINVOICE keeps the template's printer", pos::BillForm::CashPayment, "5301001", "  ", "ON", 1,
         "Default", 1},
        {"MYPRN OFF: no bill on payment", pos::BillForm::CashPayment, "4421001", "billprn", "OFF", 0, "", 0},
        {"MYPRN OFF: no bill on card payment", pos::BillForm::CardPayment, "4421001", "billprn", "OFF", 0, "", 0},
        {"MYPRN OFF: the Print button prints", pos::BillForm::PrintButton, "4421001", "billprn", "OFF", 1,
         "billprn", 2},
    };
    // One ticket serves all the cases, since printing a bill does not stop it from being billed
    // again; only SID and the configuration change between them.
    newTicket();
    scan("STEAK");
    for (const BillCase &k : cases) {
        SCOPED_TRACE(k.name);
        jobs->clear();
        setTicket("SID", S(k.sid));
        setConfig("PINVOICE", S(k.pinvoice));
        setConfig("MYPRN", S(k.myprn));
        EXPECT_FALSE(pos::PrintTicketBill(*rep, *module, k.form).has_value());
        // Has to be fatal, because the checks below read the front of the job list, which must not
        // be empty.
        ASSERT_EQ(int(jobs->size()), k.jobs);
        if (k.jobs) {
            EXPECT_EQ(jobs->front().templateName, S("touchinv.fr3"));
            EXPECT_EQ(jobs->front().printer, S(k.printer));
            EXPECT_EQ(jobs->front().copies, k.copies);
            EXPECT_GT(jobs->front().pages, 0);
        }
    }
}

TEST_F(DispatchTest, AFailedBillIsReported)
{
    setConfig("PINVOICE", S("billprn"));
    failing->append(S("billprn"));
    newTicket();
    scan("STEAK");
    const std::optional<pos::PrintFailure> failure = pos::PrintTicketBill(*rep, *module, pos::BillForm::PrintButton);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->printer, S("billprn"));
    QFile::remove(QDir(programDir).filePath(S("touchinv.fr3")));
    EXPECT_TRUE(pos::PrintTicketBill(*rep, *module, pos::BillForm::PrintButton).has_value());
}

TEST_F(DispatchTest, ATicketSoldByCodeAndByCardIsSentAndBilled)
{
    setAllSectionPrinters();
    setConfig("PINVOICE", S("billprn"));
    newTicket();
    // The "2" adds no line of its own: the states at the end list just COLA, PIZZA1 and WATER.
    scan("2");
    scan("COLA");
    ops->addByCard(card("PIZZA1"));
    // The answer to the pack question is queued before the WATER card is added, because the
    // question comes up during that call.
    screen.packChoices = {2};
    ops->addByCard(card("WATER"));
    // 24 units at 20 make 480, and 480 + 4 + 8.55 = 492.55.
    EXPECT_EQ(ticket("TOTAL"), c("492.55")); // 4 + 8.55 + 24 units at 20
    pos::SendOrder(*rep, *module, prompts, pos::ChefSlipForm::TakeAway);
    EXPECT_FALSE(pos::PrintTicketBill(*rep, *module, pos::BillForm::CashPayment).has_value());
    // The take-away form is asked for, but no chef slip is recorded here: just the two section
    // slips and then the bill, which has no filter.
    EXPECT_EQ(printed(), (QStringList{S("touchorder.fr3 barprn myprn='BAR' x1"),
                                      S("touchorder.fr3 pizzaprn myprn='PIZZA' x1"),
                                      S("touchinv.fr3 billprn  x1")}));
    EXPECT_EQ(lineStates(), (QStringList{S("COLA:True"), S("PIZZA1:True"), S("WATER:True")}));
}

} // namespace
