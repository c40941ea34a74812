/*
 * Feeds small XML templates through the report engine and checks the pages that come back, either
 * by their geometry in millimetres or as a text dump. A test fills the in-memory lines first, then
 * calls prepare, which parses the template and runs a new engine over the fixture's sources.
 * Nothing is printed and no database is opened. The barcode test stands apart and checks only the
 * module widths of encoded text.
 */
#include "core/reports/barcode.h"
#include "core/reports/reportengine.h"
#include "core/reports/reporterror.h"
#include "core/reports/reportrenderer.h"
#include "core/reports/reporttemplate.h"

#include "reportfixture.h"

#include <gtest/gtest.h>

using namespace pos;
using namespace pos::reports;
using namespace pos::reports::testing;

namespace {

class Engine : public ::testing::Test
{
protected:
    // Builds a new engine for each call, so one test can prepare the same template twice with
    // different rows. The sources belong to the fixture, and the engine reaches them through the
    // lambda.
    PreparedReport prepare(const QByteArray &xml)
    {
        // Template names are matched without regard to case, and any name other than these two
        // yields a null source.
        ReportEngine engine([this](const QString &name) -> ReportDataSource * {
            if (name.compare(QLatin1String("frxitems"), Qt::CaseInsensitive) == 0)
                return &lines;
            if (name.compare(QLatin1String("frxcurrfac"), Qt::CaseInsensitive) == 0)
                return &data.currfac;
            return nullptr;
        });
        // A fixed clock keeps the output independent of the day the tests run.
        engine.setNow(QDateTime(QDate(2026, 3, 14), QTime(23, 10)));
        return engine.prepare(parseTemplate(xml, QStringLiteral("test.fr3")));
    }

    // Replaces the whole table with count rows. Each has a total of 2.5, and the sections repeat
    // every four rows: rows 1 and 2 are BAR, 3 is KITCHEN, 4 is PIZZA, and 5 is BAR again.
    void fillLines(int count)
    {
        QList<QVariantList> rows;
        const char *sections[] = {"BAR", "BAR", "KITCHEN", "PIZZA"};
        for (int i = 1; i <= count; ++i)
            rows << QVariantList{i, QStringLiteral("Dish %1").arg(i), money("1"), money("2.5"), QString::fromLatin1(sections[(i - 1) % 4])};
        lines.setFields({"ID", "DESCR", "QTY", "TOTAL", "MYPRN"});
        lines.setRows(rows);
    }

    ExposedData data;
    MemoryDataSource lines;
};

// Height 0 means a roll page, whose length follows its content instead of breaking.
TEST_F(Engine, RollPageGrowsWithItsLines)
{
    const QByteArray xml = R"(<report><page width="80" height="0" margins="3 4 3 5"/>
      <title height="10"><text x="0" y="0" w="74" h="6">Receipt</text></title>
      <data dataset="frxitems"><row height="4"><text x="0" y="0" w="74" h="4">[frxitems."DESCR"]</text></row></data>
    </report>)";
    fillLines(5);
    const PreparedReport small = prepare(xml);
    fillLines(60);
    const PreparedReport large = prepare(xml);
    ASSERT_EQ(small.pages.size(), 1);
    ASSERT_EQ(large.pages.size(), 1);
    // Top margin, title, rows and bottom margin add up to 39 mm for 5 lines and 259 mm for 60.
    EXPECT_DOUBLE_EQ(small.pages[0].size.height(), 4 + 10 + 5 * 4 + 5);
    EXPECT_DOUBLE_EQ(large.pages[0].size.height(), 4 + 10 + 60 * 4 + 5);
    EXPECT_DOUBLE_EQ(large.pages[0].size.width(), 80);
}

TEST_F(Engine, PagesBreakWithHeaderAndFooterOnEveryPage)
{
    fillLines(25);
    // The title takes 10 mm of the first page, so only five rows fit there. The 25 rows fall as 5
    // + 6 + 6 + 6 + 2, and the summary still fits below the last two.
    const PreparedReport r = prepare(R"(<report><page width="210" height="100" margins="10"/>
      <title height="10"><text x="0" y="0" w="190" h="8">Sales report</text></title>
      <pageheader height="6"><text x="0" y="0" w="190" h="5">Item  Total</text></pageheader>
      <data dataset="frxitems"><row height="10"><text x="0" y="0" w="190" h="5">[frxitems."DESCR"]</text></row></data>
      <summary height="10"><text x="0" y="0" w="190" h="5">Lines [count(frxitems)]</text></summary>
      <pagefooter height="6"><text x="0" y="0" w="190" h="5">Page [Page] of [TotalPages]</text></pagefooter>
    </report>)");
    const QString text = textDump(r);
    // 100 mm less margins and footer leaves 74 mm: six lines on later pages.
    ASSERT_EQ(r.pages.size(), 5);
    EXPECT_EQ(text.count(QStringLiteral("Item  Total")), 5);
    // The total is printed on page 1 already, so it has to be known before the first footer text
    // is final.
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of 5")));
    EXPECT_TRUE(text.contains(QStringLiteral("Page 5 of 5")));
    EXPECT_EQ(text.count(QStringLiteral("Sales report")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Dish 25\nLines 25")));
    // Nothing, page footers included, may reach into the 10 mm bottom margin; 0.01 allows for
    // rounding.
    for (const PreparedPage &page : r.pages) {
        for (const PreparedItem &it : page.items)
            EXPECT_LE(it.rect.bottom(), 100.0 - 10 + 0.01) << it.text.toStdString();
    }
}

// Rows of a group must be adjacent in the source, as they are here. The line number restarts at 1
// in each group, and the footer's sum picks its rows by comparing MYPRN with the current group:
// two BAR rows at 2.5 give 5.00.
TEST_F(Engine, GroupsHaveHeadersAndFootersWithTheirOwnTotals)
{
    fillLines(4); // BAR, BAR, KITCHEN, PIZZA
    // Quotes inside an attribute have to be written as &quot;, while the expressions in element
    // text can use them plainly.
    const PreparedReport r = prepare(R"(<report><page width="80" height="0" margins="2"/>
      <data dataset="frxitems" group="frxitems.&quot;MYPRN&quot;">
        <groupheader height="5"><text x="0" y="0" w="70" h="5">== [Group] ==</text></groupheader>
        <row height="5"><text x="0" y="0" w="70" h="5">[Line]. [frxitems."DESCR"]</text></row>
        <groupfooter height="5"><text x="0" y="0" w="70" h="5" format="#,0.00">[Group] total [sum(frxitems."TOTAL", frxitems."MYPRN" = Group)]</text></groupfooter>
      </data>
    </report>)");
    EXPECT_EQ(textDump(r), QStringLiteral("=== page 1 ===\n== BAR ==\n1. Dish 1\n2. Dish 2\nBAR total 5.00\n"
                                          "== KITCHEN ==\n1. Dish 3\nKITCHEN total 2.50\n"
                                          "== PIZZA ==\n1. Dish 4\nPIZZA total 2.50\n"));
}

TEST_F(Engine, DataBandFilterAndHiddenBands)
{
    fillLines(4);
    // Both tickets in the fixture have a discount of 0, so the second band's condition is false
    // and it drops out. In the last band only one text is hidden, and its neighbour still prints.
    const PreparedReport r = prepare(R"(<report><page width="80" height="0" margins="2"/>
      <data dataset="frxitems" filter="MYPRN = 'BAR'"><row height="5"><text x="0" y="0" w="70" h="5">[DESCR]</text></row></data>
      <band height="5" visible="frxcurrfac.&quot;DISCOUNT&quot; &lt;&gt; 0"><text x="0" y="0" w="70" h="5">Discount</text></band>
      <band height="5"><text x="0" y="0" w="70" h="5" visible="false">hidden</text><text x="0" y="0" w="70" h="5">shown</text></band>
    </report>)");
    EXPECT_EQ(textDump(r), QStringLiteral("=== page 1 ===\nDish 1\nDish 2\nshown\n"));
}

TEST_F(Engine, StretchedTextGrowsItsBand)
{
    lines.setFields({"DESCR"});
    // The first text is far too long for a 30 mm box, while the second fits on one line.
    lines.setRows({{QStringLiteral("Grilled halloumi with za'atar, rocket, cherry tomatoes and pomegranate molasses")}, {QStringLiteral("Tea")}});
    const PreparedReport r = prepare(R"(<report><page width="80" height="0" margins="2"/>
      <data dataset="frxitems"><row height="4"><text x="0" y="0" w="30" h="4" stretch="true">[DESCR]</text></row></data>
    </report>)");
    ASSERT_EQ(r.pages[0].items.size(), 2);
    const PreparedItem &longOne = r.pages[0].items[0];
    // More than 8 mm means the box grew to over twice its nominal 4 mm. The next row must then
    // start below it, not at the template's fixed offset.
    EXPECT_GT(longOne.rect.height(), 8.0);
    EXPECT_GE(r.pages[0].items[1].rect.top(), longOne.rect.bottom() - 0.01);
}

TEST_F(Engine, ArabicTextReadsRightToLeft)
{
    // The row stops at TABLENO, the fourth field and the only one this template reads.
    data.currfac.setRows({{1, 1, "", QStringLiteral("طاولة ٥")}});
    const PreparedReport r = prepare(R"(<report><page width="80" height="0" margins="2"/>
      <title height="10"><text x="0" y="0" w="70" h="5">[frxcurrfac."TABLENO"]</text><text x="0" y="5" w="70" h="5">Table</text></title>
    </report>)");
    ASSERT_EQ(r.pages[0].items.size(), 2);
    EXPECT_TRUE(r.pages[0].items[0].rightToLeft);
    EXPECT_FALSE(r.pages[0].items[1].rightToLeft);
}

TEST_F(Engine, EmptyTemplateGivesNoPages)
{
    EXPECT_TRUE(prepare("<report/>").isEmpty());
}

TEST(Barcode, Code128SymbolsHaveTheirWidths)
{
    // The samples mix odd and even digit counts with letters, so that different code set choices
    // are exercised.
    for (const char *text : {"101", "4001", "SI17A-0042", "1234567"}) {
        const QList<int> modules = code128Modules(QString::fromLatin1(text));
        ASSERT_FALSE(modules.isEmpty()) << text;
        int total = 0;
        for (int m : modules)
            total += m;
        // Every symbol is 11 modules of three bars and three spaces; the stop is 13.
        EXPECT_EQ((total - 13) % 11, 0) << text;
        // Six widths per symbol and seven for the stop leave a remainder of 1.
        EXPECT_EQ(modules.size() % 6, 1) << text;
    }
    // Set C packs digit pairs: "4001" is start, 40, 01, check, stop.
    EXPECT_EQ(code128Modules(QStringLiteral("4001")).size(), 4 * 6 + 7);
    // The accented letter cannot be encoded, and the whole text is refused with an empty list
    // instead of being encoded in part.
    EXPECT_TRUE(code128Modules(QStringLiteral("caf\u00e9")).isEmpty());
}

} // namespace
