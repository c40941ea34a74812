// The reports and the ticket reprint of the main window's "Utilities" menu.
#include "core/mainreports.h"

#include "core/paths.h"
#include "core/reports/p_repmodule.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using pos::MainReports;

namespace {

// Printing goes to files: POS_PRINT_TO names the out folder, and jobs() counts the text files
// there. The program folder holds a minimal posinv.fr3 with fixed text, so a receipt can be
// printed without ticket data.
class Reports : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.isValid() && out.isValid());
        qputenv("POS_PRINT_TO", out.path().toUtf8());
        pos::paths::setProgramFolder(program.path());
        QFile f(QDir(program.path()).filePath(QStringLiteral("posinv.fr3")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"(<report name="Receipt">
  <page width="80" height="0" margins="3"/>
  <printer name="Default" copies="1"/>
  <title height="6"><text x="0" y="0" w="74" h="5">RECEIPT</text></title>
</report>
)");
        reports.report = &module;
        // Notes each right that is asked for and grants just the ones in granted, which a test
        // fills; while that list is empty everything is refused.
        reports.rightPrompt = [this](const pos::UserRight &right) {
            asked << QString::fromLatin1(right.column);
            return granted.contains(QString::fromLatin1(right.column));
        };
        reports.openTickets = [this] { steps << QStringLiteral("open"); };
        reports.closeTickets = [this] { steps << QStringLiteral("close"); };
    }
    void TearDown() override { qunsetenv("POS_PRINT_TO"); }

    int jobs() const { return int(QDir(out.path()).entryList({QStringLiteral("*.txt")}, QDir::Files).size()); }

    QTemporaryDir program;
    QTemporaryDir out;
    pos::Trepmodule module;
    MainReports reports;
    QStringList granted;
    QStringList asked;
    QStringList steps;
};

} // namespace

// The search would find a ticket, yet the reprint is refused before openTickets or any printing,
// because posreport was not granted. The recorded rights include the refused ones, in the order of
// the calls.
TEST_F(Reports, EachEntryAsksForItsOwnRight)
{
    granted = QStringList{QStringLiteral("posoldinvoice")};
    reports.searchTicket = [] { return true; };
    EXPECT_FALSE(reports.PrintZReport1Click());
    EXPECT_FALSE(reports.PrintDetailReport1Click());
    EXPECT_TRUE(reports.PrintOldZReport1Click());
    EXPECT_FALSE(reports.PrintChefDetail1Click());
    EXPECT_FALSE(reports.PrintInvoiceByNo1Click());
    EXPECT_EQ(asked, (QStringList{"posreport", "posreport", "posoldinvoice", "posreport", "posreport"}));
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_EQ(jobs(), 0);
}

// A search without result prints nothing but still closes the tickets that were opened, so the
// steps read open, close. With the same right and a search that succeeds, one job appears.
TEST_F(Reports, TheTicketReprintPrintsOnlyAFoundTicket)
{
    granted = QStringList{QStringLiteral("posreport")};
    reports.searchTicket = [] { return false; }; // cancelled, or no such number
    EXPECT_FALSE(reports.PrintInvoiceByNo1Click());
    EXPECT_EQ(jobs(), 0);
    EXPECT_EQ(steps, (QStringList{QStringLiteral("open"), QStringLiteral("close")}));

    reports.searchTicket = [] { return true; };
    EXPECT_TRUE(reports.PrintInvoiceByNo1Click());
    EXPECT_EQ(jobs(), 1);
}
