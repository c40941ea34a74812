/*
 * Exercises what a code entered at the sale turns into: a scale label, an item or pack barcode, an
 * external company, or a short number that becomes the quantity of the next scan. The tests on the
 * fixture scan into an open ticket and read back the lines, the total, the pending quantity and
 * what the screen recorded. Settings, password answers and list picks have to be in place before
 * the call that uses them. Void adds a negated line and leaves the original on the ticket.
 */
#include "salesite.h"

#include "sales/linestate.h"

using namespace salestest;

namespace {

// --- scale labels --------------------------------------------------------------------

struct LabelCase
{
    const char *name;
    const char *code;
    // Length of the item code, counted from the first digit and including the prefix. With 0 a
    // label is recognised but cannot be read.
    int length;
    // When true the last digit is left out of the amount: 012347 after the code becomes 01234.
    bool checkDigit;
    // When true the last two digits of the amount are decimals, so 01234 means 12.34 and not 1234.
    bool fraction;
    // Tells that the prefix matched, while ok tells that the amount could be read; a broken label
    // has the first true and the second false.
    bool isLabel;
    bool ok;
    // The whole scanned code is expected here when no amount could be read.
    const char *item;
    const char *amount;
};

TEST(ScaleLabel, ReadsItemCodeAndAmount)
{
    // The 27 prefix needs a 0 after it: 2700123012347 is a label, while 2712345000995 stays an
    // ordinary code. The 26 prefix has no such condition, as 2612345009995 shows.
    const LabelCase cases[] = {
        {"check digit and fraction", "2700123012347", 7, true, true, true, true, "2700123", "12.34"},
        {"no check digit", "2700123012347", 7, false, true, true, true, "2700123", "123.47"},
        {"whole amount", "2700123012347", 7, true, false, true, true, "2700123", "1234"},
        {"prefix 26", "2612345009995", 7, true, true, true, true, "2612345", "9.99"},
        {"not a label", "5000001", 7, true, true, false, false, "5000001", "0"},
        {"27 without 0 is no label", "2712345000995", 5, true, true, false, false, "2712345000995", "0"},
        {"26 shorter than the code", "2612", 5, false, true, true, false, "2612", "0"},
        {"only the check digit after the code", "26123459", 7, true, true, true, false, "26123459", "0"},
        {"amount not a number", "26123AB", 5, false, false, true, false, "26123AB", "0"},
        {"code length not set", "2612345", 0, false, false, true, false, "2612345", "0"},
    };
    for (const LabelCase &k : cases) {
        SCOPED_TRACE(k.name);
        const pos::ScaleLabel label
            = pos::ParseScaleLabel(S(k.code), pos::ScaleLabelSettings{k.length, k.checkDigit, k.fraction});
        EXPECT_EQ(label.isLabel, k.isLabel);
        EXPECT_EQ(label.ok, k.ok);
        EXPECT_EQ(label.code, S(k.item));
        if (k.ok) {
            EXPECT_EQ(label.amount, c(k.amount));
        }
        // An error text is expected only for a broken label. An ordinary code such as 5000001 has
        // ok false too, but that is not an error.
        EXPECT_EQ(label.error.isEmpty(), k.ok || !k.isLabel);
    }
}

// Adds nothing to SaleSite and only gives these tests their own suite name. gtest builds a new
// fixture object for each test, but cases looped over inside one test share it.
class CodeEntryTest : public SaleSite
{
};

TEST_F(CodeEntryTest, ScaleLabelSellsTheWeightOfItsAmount)
{
    setConfig("MIZANENO", 7);
    setConfig("MIZANEDIGIT", S("YES"));
    setConfig("FRACTIONPRICE", S("YES"));
    newTicket();
    scan("2700123012347");
    ASSERT_EQ(lineCount(), 1);
    EXPECT_EQ(lineText("ITEM"), S("2700123"));
    EXPECT_EQ(lineText("BARCODE"), S("2700123"));
    // The label carries money, not weight, so the quantity is worked back from the item's price:
    // 12.34 / 5 = 2.468. The line total then matches the label.
    EXPECT_EQ(line("QTY"), c("2.468"));
    EXPECT_EQ(ticket("TOTAL"), c("12.34"));
    EXPECT_TRUE(screen.codeText().isEmpty());
}

TEST_F(CodeEntryTest, ScaleLabelOfAnItemWithoutPriceKeepsOneUnitAndSaysSo)
{
    setConfig("MIZANENO", 7);
    setConfig("MIZANEDIGIT", S("YES"));
    setConfig("FRACTIONPRICE", S("YES"));
    newTicket();
    scan("2700999012347");
    ASSERT_EQ(lineCount(), 1);
    // A price of zero leaves nothing to divide the amount by, so the quantity stays at one.
    EXPECT_EQ(line("QTY"), c("1"));
    EXPECT_EQ(screen.statuses.back(), S("Price Is Zero  :"));
    EXPECT_EQ(screen.sounds.back(), pos::SaleSound::PriceIsZero);
}

TEST_F(CodeEntryTest, ItemLookupsAreIndexed)
{
    const pos::db::Rows rows = module->local().database().query(
        S("select name from sqlite_master where type = 'index' and tbl_name = 'stock'"));
    QStringList names;
    for (const pos::db::Row &r : rows)
        names << r.value(0).toString();
    // Only index names are compared, so renaming an index fails this test even if the column is
    // still indexed.
    for (const char *column : {"item", "barcode1", "barcode2", "barcode3", "barcode4"})
        EXPECT_TRUE(names.contains(S("ix_stock_") + S(column))) << column;
}

TEST_F(CodeEntryTest, BrokenScaleLabelIsDroppedAndKeepsTheEdit)
{
    setConfig("MIZANENO", 7);
    newTicket();
    scan("26123");
    EXPECT_EQ(lineCount(), 0);
    EXPECT_EQ(screen.codeText(), S("26123"));
    // 26123 is also a number, so this makes sure a broken label is not taken as the quantity of
    // the next scan.
    EXPECT_TRUE(pending.isZero());
}

// --- prices by code ----------------------------------------------------------------------

struct CodePriceCase
{
    const char *name;
    int level;
    // Discount set on the ticket; in the last case its 7 wins over the item's 20.
    const char *sdisc;
    // Picks which of the item's two discounts applies: for PIZZA1, 1 gives 5 and 2 gives 20.
    int discountType;
    const char *code;
    const char *price;
    const char *discount;
};

TEST_F(CodeEntryTest, CodePriceFollowsTheLevelAndDiscountTheTicketOrItem)
{
    const CodePriceCase cases[] = {
        {"level 1", 1, "0", 1, "COLA", "2", "0"},
        {"level 2 price C", 2, "0", 1, "COLA", "1.8", "0"},
        {"level 3 price E", 3, "0", 1, "COLA", "1.5", "0"},
        {"level 3 price E even when 0", 3, "0", 1, "PIZZA1", "0", "5"},
        {"level 5 is the normal price by code", 5, "0", 1, "COLA", "2", "0"},
        {"item discount", 1, "0", 1, "PIZZA1", "9", "5"},
        {"second item discount", 1, "0", 2, "PIZZA1", "9", "20"},
        {"account discount first", 1, "7", 2, "PIZZA1", "9", "7"},
    };
    for (const CodePriceCase &k : cases) {
        SCOPED_TRACE(k.name);
        setConfig("PRICE", k.level);
        setConfig("DISCOUNTTYPE", k.discountType);
        newTicket();
        // Set between newTicket() and the scan, because the line takes its discount when it is
        // added.
        setTicket("SDISC", c(k.sdisc).toVariant());
        scan(k.code);
        ASSERT_EQ(lineCount(), 1);
        EXPECT_EQ(line("PRICE"), c(k.price));
        EXPECT_EQ(line("DISCOUNT"), c(k.discount));
        EXPECT_EQ(lineText("PRN"), pos::LineState::New);
        EXPECT_EQ(lines().state(), Dataset::State::Browse);
    }
}

TEST_F(CodeEntryTest, ZeroPriceIsReportedAndTheLineStillAdded)
{
    newTicket();
    scan("FREE");
    EXPECT_EQ(lineCount(), 1);
    // The whole list is compared, so the order counts: the item is reported as found before its
    // price is reported as zero.
    EXPECT_EQ(screen.statuses, (QStringList{S("Item Exist  :"), S("Price Is Zero  :")}));
    EXPECT_EQ(screen.sounds, std::vector<pos::SaleSound>{pos::SaleSound::PriceIsZero});
}

// --- pack barcodes ------------------------------------------------------------------------

struct PackBarcodeCase
{
    const char *name;
    const char *code;
    int level;
    bool sp;
    // Expected BARCODE of the line: the item's own barcodes are kept as scanned, while a pack
    // table code is replaced by COLA.
    const char *barcode;
    const char *pack;
    const char *price;
};

TEST_F(CodeEntryTest, PackBarcodesSellTheirPackAtTheirPrice)
{
    // A pack price of 0 falls back to the normal price, here 2, unlike price E at level 3, which
    // is used even when it is 0.
    const PackBarcodeCase cases[] = {
        {"item barcode 1", "5000001", 1, false, "5000001", "6", "5.5"},
        {"item barcode 2", "5000002", 2, false, "5000002", "24", "20"},
        {"pack table price1", "9900006", 1, false, "COLA", "6", "10"},
        {"pack table price2", "9900006", 2, false, "COLA", "6", "9"},
        {"pack table price3", "9900006", 3, false, "COLA", "6", "8"},
        {"level without a column sells at price1", "9900006", 5, false, "COLA", "6", "10"},
        {"SP box reads price2, then price F of a pack", "9900006", 1, true, "COLA", "6", "9"},
        {"pack price 0 sells at the normal price", "9900012", 1, false, "COLA", "12", "2"},
    };
    for (const PackBarcodeCase &k : cases) {
        SCOPED_TRACE(k.name);
        setConfig("PRICE", k.level);
        // The box keeps its state between turns, so each case sets it along with the price level.
        screen.sp = k.sp;
        newTicket();
        scan(k.code);
        ASSERT_EQ(lineCount(), 1);
        EXPECT_EQ(lineText("BARCODE"), S(k.barcode));
        EXPECT_EQ(line("PACK"), c(k.pack));
        EXPECT_EQ(line("QTY"), c("1"));
        EXPECT_EQ(line("PRICE"), c(k.price));
    }
}

// --- pending quantity ---------------------------------------------------------------------

TEST_F(CodeEntryTest, ShortNumberMultipliesTheNextScanOnly)
{
    newTicket();
    scan("3");
    EXPECT_EQ(lineCount(), 0);
    // The number adds no line but waits in pending, and the next successful scan uses it up.
    EXPECT_EQ(pending, c("3"));
    EXPECT_EQ(screen.pendingShown, c("3"));
    scan("COLA");
    EXPECT_EQ(line("QTY"), c("3"));
    EXPECT_TRUE(pending.isZero());
    EXPECT_TRUE(screen.pendingShown.isZero());
    scan("COLA");
    EXPECT_EQ(line("QTY"), c("1"));
    // A pack scan is multiplied too.
    scan("2");
    scan("9900006");
    EXPECT_EQ(line("QTY"), c("2"));
    EXPECT_EQ(line("PACK"), c("6"));
    // The three lines are 3 x 2 for the first cola, 1 x 2 for the second and 2 packs x 6 units x
    // 10, which makes 6 + 2 + 120 = 128.
    EXPECT_EQ(ticket("TOTAL"), c("128")); // a pack line counts its units (PERCE 1)
}

TEST_F(CodeEntryTest, UnknownLongCodeClearsThePendingQuantity)
{
    newTicket();
    scan("4");
    scan("123456");
    EXPECT_TRUE(pending.isZero());
    EXPECT_EQ(screen.statuses.back(), S("Item Not Exist !!!!!  :"));
    EXPECT_EQ(screen.sounds.back(), pos::SaleSound::ItemNotFound);
    scan("abc"); // short, not a number: nothing
    EXPECT_TRUE(pending.isZero());
    // A quantity of 1 shows that the 4 is gone; otherwise a mistyped code would multiply whatever
    // is scanned after it.
    scan("COLA");
    EXPECT_EQ(line("QTY"), c("1"));
}

TEST_F(CodeEntryTest, PendingQuantitySurvivesANewTicket)
{
    newTicket();
    scan("2.5");
    // Opening a ticket leaves pending alone, so the 2.5 entered before it still applies: 2.5 x 20
    // = 50.
    newTicket();
    scan("STEAK");
    EXPECT_EQ(line("QTY"), c("2.5"));
    EXPECT_EQ(ticket("TOTAL"), c("50"));
}

// --- void ---------------------------------------------------------------------------------

TEST_F(CodeEntryTest, VoidAddsTheNegatedLineAtItsOwnPriceAndDiscount)
{
    newTicket();
    scan("PIZZA1");
    scan("COLA");
    goToLine(1);
    ops->quantityByDigit(2);
    // The answer is queued before changePrice() asks for it. Since 7 differs from the item's price
    // of 9, the void below shows that it takes the price from the line and does not look it up
    // again.
    prompts.text(S("7"));
    ops->changePrice();
    goToLine(1);
    entry->voidCurrentLine();
    ASSERT_EQ(lineCount(), 3);
    lines().last();
    EXPECT_EQ(lineText("ITEM"), S("PIZZA1"));
    EXPECT_EQ(line("QTY"), c("-2"));
    EXPECT_EQ(line("PRICE"), c("7"));
    EXPECT_EQ(line("DISCOUNT"), c("5"));
    EXPECT_EQ(ticket("TOTAL"), c("2")); // the cola is left
    EXPECT_TRUE(pending.isZero());
}

TEST_F(CodeEntryTest, VoidOfAQuantityTooLongForAShortCodeAddsNothing)
{
    newTicket();
    scan("COLA");
    // The quantity is written straight into the line. Negated it is -12345, six characters long,
    // and the void then adds no line and leaves no quantity pending.
    lines().edit();
    lines().field(S("QTY")).setCurrency(c("12345"));
    lines().post();
    entry->voidCurrentLine();
    EXPECT_EQ(lineCount(), 1);
    EXPECT_TRUE(pending.isZero());
}

TEST_F(CodeEntryTest, MinusNeedsThePasswordOfAUserWhoMayAdjust)
{
    setConfig("MINUSQTY", S("YES"));
    newTicket();
    screen.setCodeText(S("-2"));
    // This password is turned down, which empties the edit so that the minus cannot stay in it.
    prompts.password(S("77"));
    entry->e_barKeyDown('5'); // already the third key asks
    EXPECT_TRUE(screen.codeText().isEmpty());
    prompts.password(S("1234"));
    scan("-2");
    EXPECT_EQ(pending, c("-2"));
    // With false as the second argument even the good password does not let -3 in, so pending
    // keeps the -2 from the scan before.
    prompts.password(S("1234"), false);
    scan("-3");
    EXPECT_EQ(pending, c("-2"));
    EXPECT_EQ(prompts.shown().back().text, S("Enter Password:"));
    // The logged-in user stays current.
    EXPECT_EQ(module->touser.field(S("USERNAME")).asString(), S("owner"));
    // Void asks too.
    pending = Currency();
    // With pending reset, this sells one cola; the leftover -2 would have turned the scan itself
    // into a minus line.
    scan("COLA");
    prompts.password(S("1234"));
    entry->voidCurrentLine();
    EXPECT_EQ(lineCount(), 2);
    EXPECT_EQ(ticket("TOTAL"), c("0"));
    // Fails if a queued answer was not used, that is, if a step above did not ask for the
    // password.
    EXPECT_TRUE(prompts.scriptDone());
}

// --- other keys ------------------------------------------------------------------------------

TEST_F(CodeEntryTest, EnterOnAnEmptyEditTendersAndOtherKeysOnlyRecompute)
{
    newTicket();
    scan("");
    EXPECT_EQ(screen.tenders, 1);
    screen.setCodeText(S("CO"));
    // Counted first, so that only what the next key writes to the pole can raise the number.
    const size_t poles = screen.poleLines.size();
    entry->e_barKeyDown('L');
    EXPECT_EQ(lineCount(), 0);
    EXPECT_EQ(screen.codeText(), S("CO"));
    EXPECT_GT(screen.poleLines.size(), poles);
}

TEST_F(CodeEntryTest, ExternalCompanyCodeAddsAnAmountLine)
{
    module->pos().exec(S("insert into EXTCOMP (CODE, MYTYPE, COMPANY) values ('GIFT', 'ITEM', 'Gift card')"));
    module->pos().exec(S("insert into EXTCOMP (CODE, MYTYPE, COMPANY) values ('2612345', 'SCALE', 'Deli')"));
    // MIZANEDIGIT is not set in this test, so all four digits after 2612345 are the amount: 0999
    // gives 9.99.
    setConfig("MIZANENO", 7);
    setConfig("FRACTIONPRICE", S("YES"));
    newTicket();
    screen.companyAmount = c("12.5");
    scan("GIFT");
    ASSERT_EQ(lineCount(), 1);
    EXPECT_EQ(lineText("DESCR"), S("Gift card"));
    EXPECT_EQ(line("PRICE"), c("12.5"));
    EXPECT_EQ(line("VAT"), c("0"));
    EXPECT_EQ(lines().field(S("EXTYESNO")).asInt(), 1);
    EXPECT_TRUE(screen.codeText().isEmpty());
    scan("26123450999");
    ASSERT_EQ(lineCount(), 2);
    lines().last();
    EXPECT_EQ(lineText("DESCR"), S("Deli"));
    // The screen would still answer 12.5, so 9.99 shows that a SCALE company takes its amount from
    // the label.
    EXPECT_EQ(line("PRICE"), c("9.99"));
}

TEST_F(CodeEntryTest, VoidOfACompanyLineCancelsItsAmountWithoutAskingAgain)
{
    module->pos().exec(S("insert into EXTCOMP (CODE, MYTYPE, COMPANY) values ('GIFT', 'ITEM', 'Gift card')"));
    newTicket();
    screen.companyAmount = c("12.5");
    scan("GIFT");
    ops->ticketTotals();
    // Changed so that a void which asked for the amount again would show up as 99 instead of 12.5.
    screen.companyAmount = c("99");
    entry->voidCurrentLine();
    ASSERT_EQ(lineCount(), 2);
    lines().last();
    EXPECT_EQ(line("QTY"), c("-1"));
    EXPECT_EQ(line("PRICE"), c("12.5"));
    // Recomputed so that TOTAL includes the void line: 12.5 - 12.5 = 0.
    ops->ticketTotals();
    EXPECT_EQ(ticket("TOTAL"), c("0"));
    EXPECT_TRUE(pending.isZero());
}

TEST_F(CodeEntryTest, StockListPutsTheChosenPackBarcodeThroughCodeEntry)
{
    newTicket();
    screen.stockPick = S("WATER");
    // With this choice WATER goes in by its barcode 5000001, a pack of 6, and not by its item
    // code.
    screen.packChoices = {1};
    ops->addByStockList(*entry);
    ASSERT_EQ(lineCount(), 1);
    EXPECT_EQ(lineText("BARCODE"), S("5000001"));
    EXPECT_EQ(line("PACK"), c("6"));
    // The lookup is left with its own statement.
    module->lookupStock(S("5000002"));
    EXPECT_EQ(module->stock.field(S("ITEM")).asString(), S("WATER"));
    screen.barcodePick = S("9900006");
    ops->addByBarcodeList(*entry);
    EXPECT_EQ(lineCount(), 2);
    // No pick stands for leaving the list without a choice, which must not add a line.
    screen.stockPick.reset();
    ops->addByStockList(*entry);
    EXPECT_EQ(lineCount(), 2);
}

} // namespace
