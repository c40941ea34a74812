/*
 * Exercises the sale operations from adding an item by card to deleting a line, mostly by
 * comparing stored amounts. A test makes a ticket, queues the answers to coming prompts, calls an
 * operation through ops, then reads the current line, the ticket, the prompts or the fake screen.
 * Ticket and lines live in the data module, so they survive a change of policy, while ops is
 * rebuilt. Answers must be queued before the call that asks for them. Expected amounts follow from
 * the stock rows that SaleSite inserts.
 */
#include "salesite.h"

#include "sales/linestate.h"
#include "sales/stockrow.h"

using namespace salestest;

namespace {

class SaleOperationsTest : public SaleSite
{
};

// --- adding by card ----------------------------------------------------------------

struct CardCase
{
    const char *name;
    bool table;
    int level;
    bool sp;
    const char *item;
    const char *price;
};

// COLA costs 2, with price C 1.8 and price E 1.5; PIZZA1 costs 9, with C 8 and E 0. On take-away,
// level 2 picks C and level 5 picks E, or the normal price when E is 0. The SP box tries E first
// and falls back to the price of the level, so PIZZA1 at level 2 gives 8.
TEST_F(SaleOperationsTest, CardPriceFollowsTheLevelAndTheSpecialPriceBoxPerScreen)
{
    const CardCase cases[] = {
        {"level 1 normal price", false, 1, false, "COLA", "2"},
        {"level 2 price C", false, 2, false, "COLA", "1.8"},
        {"level 5 price E", false, 5, false, "COLA", "1.5"},
        {"level 5 without price E", false, 5, false, "PIZZA1", "9"},
        {"level 3 is the normal price on cards", false, 3, false, "PIZZA1", "9"},
        {"SP box takes price E", false, 1, true, "COLA", "1.5"},
        {"SP box without price E", false, 2, true, "PIZZA1", "8"},
        {"table: level 2 is the normal price", true, 2, false, "COLA", "2"},
        {"table: level 5 price E", true, 5, false, "COLA", "1.5"},
        {"table: no SP box", true, 1, true, "COLA", "2"},
    };
    newTicket();
    for (const CardCase &k : cases) {
        SCOPED_TRACE(k.name);
        // Changing the policy leaves the ticket open, so the cases pile up their lines on one
        // ticket and last() finds the newest.
        usePolicy(k.table ? pos::SalePolicy::tableOrder() : pos::SalePolicy::takeAway());
        setConfig("PRICE", k.level);
        screen.sp = k.sp;
        ops->addByCard(card(k.item));
        lines().last();
        EXPECT_EQ(lineText("ITEM"), S(k.item));
        EXPECT_EQ(line("PRICE"), c(k.price));
        EXPECT_EQ(line("QTY"), c("1"));
        EXPECT_EQ(line("PACK"), c("1"));
    }
    EXPECT_EQ(lineCount(), int(std::size(cases)));
}

TEST_F(SaleOperationsTest, CardLineTakesTheItemsColumnsAndIsPostedWithTheTotals)
{
    newTicket();
    ops->addByCard(card("PIZZA1"));
    ops->addByCard(card("COLA"));
    ASSERT_EQ(lineCount(), 2);
    lines().first();
    EXPECT_EQ(lineText("DESCR"), S("Pizza margherita"));
    EXPECT_EQ(lineText("BARCODE"), S("PIZZA1"));
    EXPECT_EQ(lineText("MYPRN"), S("PIZZA"));
    EXPECT_EQ(lineText("PRN"), pos::LineState::New);
    EXPECT_EQ(line("DISCOUNT"), c("5"));            // the item's discount
    EXPECT_TRUE(lines().field(S("CATREGORYID")).isNull()); // "Pizza" is no number
    // 9 less 5 % is 8.55; one COLA at 2 brings the ticket to 10.55.
    EXPECT_EQ(line("TOTAL"), c("8.55"));
    lines().next();
    EXPECT_EQ(lines().field(S("CATREGORYID")).asInt(), 3);
    EXPECT_EQ(line("STQTY"), c("50"));
    EXPECT_EQ(line("COSTUS"), c("0.6"));
    EXPECT_EQ(lineText("MID"), module->invoice.field(S("ID")).asString());
    EXPECT_EQ(ticket("TOTAL"), c("10.55"));
    EXPECT_EQ(screen.sounds.back(), pos::SaleSound::CardLineAdded);
    EXPECT_EQ(screen.poleLines.back(), c("10.55"));
}

TEST_F(SaleOperationsTest, CardIsRefusedOnARightClickAPrintedTicketAndAnEmptyCardList)
{
    newTicket();
    ops->addByCard(card("COLA"), true);
    // card() replaces the list it returned before, so this reference is valid only until the next
    // call.
    Dataset &none = card("NOSUCH");
    ops->addByCard(none);
    setTicket("PRN", S("True"));
    ops->addByCard(card("COLA"));
    EXPECT_EQ(lineCount(), 0);
    EXPECT_GE(screen.focus, 3);
}

struct PackCase
{
    const char *name;
    bool sp;
    // 0 is the single unit, 1 and 2 are the packs, and nullopt is a chooser closed without a
    // choice.
    std::optional<int> choice;
    const char *pack;
    const char *price;
};

// WATER costs 1 a unit, 5.5 for the pack of 6 and 20 for the pack of 24. The pack size goes into
// PACK, so QTY stays 1 whichever is chosen.
TEST_F(SaleOperationsTest, PackChosenOnACardSetsPackAndPrice)
{
    const PackCase cases[] = {
        {"single unit", false, 0, "1", "1"},
        {"first pack", false, 1, "6", "5.5"},
        {"second pack", false, 2, "24", "20"},
        {"second pack with SP takes price F", true, 2, "24", "5"},
        {"single unit with SP takes price E", true, 0, "1", "0.8"},
        {"closed without a choice keeps the card price", false, std::nullopt, "1", "1"},
    };
    newTicket();
    for (const PackCase &k : cases) {
        SCOPED_TRACE(k.name);
        screen.sp = k.sp;
        // The previous item chose the second pack: a chooser closed without
        // a choice must not apply it again.
        screen.packChoices = {k.choice};
        ops->addByCard(card("WATER"));
        lines().last();
        EXPECT_EQ(line("PACK"), c(k.pack));
        EXPECT_EQ(line("PRICE"), c(k.price));
        EXPECT_EQ(line("QTY"), c("1"));
    }
    EXPECT_EQ(screen.packChooserShown, int(std::size(cases)));
    // An item without pack barcodes shows no chooser.
    ops->addByCard(card("COLA"));
    // No scripted choice is left by now, but the fake screen counts a chooser before it looks for
    // an answer, so an unwanted one would still show here.
    EXPECT_EQ(screen.packChooserShown, int(std::size(cases)));
}

TEST_F(SaleOperationsTest, TableScreenAddsOneToTheSameItemWhenDeleteNeedsASupervisor)
{
    usePolicy(pos::SalePolicy::tableOrder());
    // With MYDEL at 1 the table policy raises the quantity of the existing line, even with another
    // item sold in between. Two COLA at 2 and one WATER at 1 make 5. WATER has pack barcodes, yet
    // this policy opens no chooser.
    setConfig("MYDEL", 1);
    newTicket();
    ops->addByCard(card("COLA"));
    ops->addByCard(card("WATER"));
    ops->addByCard(card("COLA"));
    EXPECT_EQ(lineCount(), 2);
    EXPECT_EQ(screen.packChooserShown, 0);
    ASSERT_TRUE(lines().locate(S("ITEM"), S("COLA")));
    EXPECT_EQ(line("QTY"), c("2"));
    EXPECT_EQ(ticket("TOTAL"), c("5"));
    setTicket("PAID", S("True"));
    ops->addByCard(card("COLA"));
    EXPECT_EQ(lineCount(), 2);
}

// --- quantities -----------------------------------------------------------------------

TEST_F(SaleOperationsTest, QuantityKeysWeightsAndKeypadSetTheCurrentLinesQuantity)
{
    newTicket();
    ops->addByCard(card("STEAK"));
    ops->quantityByDigit(3);
    EXPECT_EQ(line("QTY"), c("3"));
    EXPECT_EQ(ticket("TOTAL"), c("60"));
    // Weights come in grams while the quantity is in kilograms: 50 g is 0.05, and 0.05 × 20 gives
    // 1.
    ops->weight(S("500 g"));
    EXPECT_EQ(line("QTY"), c("0.5"));
    ops->weight(S("50 g"));
    EXPECT_EQ(line("QTY"), c("0.05"));
    EXPECT_EQ(ticket("TOTAL"), c("1"));
    prompts.number(c("2.5"));
    ops->quantityByKeypad();
    EXPECT_EQ(line("QTY"), c("2.5"));
    prompts.cancel();
    ops->quantityByKeypad();
    EXPECT_EQ(line("QTY"), c("2.5"));
    prompts.number(c("-1"));
    ops->quantityByKeypad(); // the owner may adjust
    EXPECT_EQ(line("QTY"), c("-1"));
    EXPECT_TRUE(prompts.messages().isEmpty());

    setTicket("PRN", S("True"));
    ops->quantityByDigit(7);
    ops->weight(S("200 g"));
    ops->quantityByKeypad(); // refused before the keypad shows
    EXPECT_EQ(line("QTY"), c("-1"));
    EXPECT_TRUE(prompts.scriptDone());
}

TEST_F(SaleOperationsTest, NegativeKeypadQuantityNeedsTheAdjustRight)
{
    // Dropped first so that the owner's module is gone before startAs builds the next; assignment
    // alone would construct the new one while the old still existed. Don't call ops in between, as
    // it was built on the old module.
    module.reset();
    startAs(S("77"));
    newTicket();
    ops->addByCard(card("STEAK"));
    prompts.number(c("-2"));
    ops->quantityByKeypad();
    EXPECT_EQ(line("QTY"), c("1"));
    EXPECT_EQ(prompts.messages(), QStringList{S("No Priviligies!!!")});
}

TEST_F(SaleOperationsTest, TableKeypadLeavesSentLinesAndClosingRestZeroAlone)
{
    usePolicy(pos::SalePolicy::tableOrder());
    setConfig("CLOSINGREST", S("True"));
    newTicket();
    ops->addByCard(card("STEAK"));
    // With CLOSINGREST set, a 0 typed on the keypad is dropped and the line keeps its 1. The digit
    // key takes another path and does write the 0.
    prompts.number(c("0"));
    ops->quantityByKeypad();
    EXPECT_EQ(line("QTY"), c("1"));
    ops->quantityByDigit(0);
    EXPECT_EQ(line("QTY"), c("0"));
    lines().edit();
    lines().field(S("PRN")).setString(pos::LineState::Sent);
    lines().post();
    ops->quantityByKeypad(); // refused without asking
    ops->quantityByDigit(4);
    EXPECT_EQ(line("QTY"), c("0"));
    EXPECT_TRUE(prompts.scriptDone());
}

// --- price and discounts ---------------------------------------------------------------

TEST_F(SaleOperationsTest, PriceChangeTakesATypedNumberOnly)
{
    newTicket();
    ops->addByCard(card("STEAK"));
    // Take-away asks for the price as free text, so the operation must cope with words; the table
    // policy asks for a number.
    prompts.text(S("17.5"));
    ops->changePrice();
    EXPECT_EQ(line("PRICE"), c("17.5"));
    EXPECT_EQ(ticket("TOTAL"), c("17.5"));
    prompts.text(S("a lot"));
    ops->changePrice();
    EXPECT_EQ(line("PRICE"), c("17.5"));
    // Not refused on a printed ticket.
    setTicket("PRN", S("True"));
    prompts.text(S("18"));
    ops->changePrice();
    EXPECT_EQ(line("PRICE"), c("18"));
    EXPECT_EQ(prompts.shown().back().text, S("Enter The New Price:"));
}

TEST_F(SaleOperationsTest, PriceChangeAndDiscountsAreRefusedWithoutTheRight)
{
    module.reset();
    startAs(S("77"));
    newTicket();
    ops->addByCard(card("STEAK"));
    // Counted after the login, which prompts as well. The number must not grow, which shows that
    // the rights are checked before anything is asked.
    const size_t shown = prompts.shown().size();
    ops->changePrice();
    ops->lineDiscount();
    ops->ticketDiscount();
    EXPECT_EQ(prompts.shown().size(), shown);
    EXPECT_EQ(line("PRICE"), c("20"));
}

TEST_F(SaleOperationsTest, TablePriceChangeAsksASupervisorWhenTheUserLacksTheRight)
{
    module.reset();
    startAs(S("77"));
    usePolicy(pos::SalePolicy::tableOrder());
    newTicket();
    ops->addByCard(card("STEAK"));
    // Answers are used in the order queued: the supervisor's password, then the price.
    prompts.password(S("1234")).number(c("15"));
    ops->changePrice();
    EXPECT_EQ(line("PRICE"), c("15"));
    // The password lends the right without changing the user. Both the global name and the touser
    // record must still be the waiter's, or later actions would run as the owner.
    EXPECT_EQ(pos::CurrentUser, S("waiter"));
    EXPECT_EQ(module->touser.field(S("USERNAME")).asString(), S("waiter"));
    setTicket("PRN", S("True"));
    ops->changePrice(); // refused on a printed ticket
    EXPECT_EQ(line("PRICE"), c("15"));
    EXPECT_TRUE(prompts.scriptDone());
}

// 25 is taken as a percent and turns 20 into 15. A refused entry must keep the earlier discount,
// not clear it.
TEST_F(SaleOperationsTest, LineDiscountBelow101IsAPercentAndAboveIsIgnored)
{
    newTicket();
    ops->addByCard(card("STEAK"));
    prompts.text(S("25"));
    ops->lineDiscount();
    EXPECT_EQ(line("DISCOUNT"), c("25"));
    EXPECT_EQ(line("TOTAL"), c("15"));
    prompts.text(S("150"));
    ops->lineDiscount();
    EXPECT_EQ(line("DISCOUNT"), c("25"));
    prompts.text(S("ten"));
    ops->lineDiscount();
    EXPECT_EQ(line("DISCOUNT"), c("25"));
    EXPECT_EQ(ticket("TOTAL"), c("15"));
}

struct TicketDiscountCase
{
    const char *name;
    bool table;
    const char *typed;
    const char *pizzaDiscount; // PIZZA1 has an item discount of 5
    const char *steakDiscount;
};

// Take-away adds the item's own discount to the percent, so PIZZA1 gets 10 + 5 = 15, or 50 + 5 =
// 55 for the amount. The table policy writes the same percent on both lines.
TEST_F(SaleOperationsTest, TicketDiscountByPercentOrAmountOnEveryLine)
{
    const TicketDiscountCase cases[] = {
        {"percent plus item discount", false, "10", "15", "10"},
        // 150 of a ticket of 300 is 50 %
        {"amount plus item discount", false, "150", "55", "50"},
        {"table: the same percent", true, "10", "10", "10"},
        {"table: amount as a percent", true, "150", "50", "50"},
    };
    for (const TicketDiscountCase &k : cases) {
        SCOPED_TRACE(k.name);
        usePolicy(k.table ? pos::SalePolicy::tableOrder() : pos::SalePolicy::takeAway());
        newTicket();
        ops->addByCard(card("PIZZA1"));
        ops->addByCard(card("STEAK"));
        // A ticket of 300: the pizza at 100 without discount, the steak at 200.
        lines().first();
        lines().edit();
        // Cleared to keep the ticket at a round 300. The 5 in the take-away results must therefore
        // come from the item, not from this field.
        lines().field(S("DISCOUNT")).setCurrency(c("0"));
        lines().field(S("PRICE")).setCurrency(c("100"));
        lines().post();
        lines().last();
        lines().edit();
        lines().field(S("PRICE")).setCurrency(c("200"));
        lines().post();
        // Direct edits bypass the operations, so the total has to be recalculated before an amount
        // can become a percent of it.
        ops->ticketTotals();
        ASSERT_EQ(ticket("TOTAL"), c("300"));
        if (k.table)
            prompts.number(c(k.typed));
        else
            prompts.text(S(k.typed));
        ops->ticketDiscount();
        lines().first();
        EXPECT_EQ(line("DISCOUNT"), c(k.pizzaDiscount));
        lines().next();
        EXPECT_EQ(line("DISCOUNT"), c(k.steakDiscount));
    }
}

TEST_F(SaleOperationsTest, TicketDiscountAmountOnAZeroTicketChangesNothing)
{
    newTicket();
    ops->addByCard(card("FREE"));
    // 200 is an amount, and a zero total gives no percent for it; the line must stay as it is.
    prompts.text(S("200"));
    ops->ticketDiscount();
    EXPECT_EQ(line("DISCOUNT"), c("0"));
    prompts.cancel();
    ops->ticketDiscount();
    EXPECT_EQ(line("DISCOUNT"), c("0"));
}

// --- totals ----------------------------------------------------------------------------

struct TotalsCase
{
    const char *vatType;
    const char *vat;
    const char *subtotal;
    const char *total;
};

// 5.5 steaks at 20 make 110. With TTC the VAT is inside the price: 110 / 1.1 = 100, plus 10 VAT.
// With NOTTC the 11 comes on top. The ticket's DISCOUNT of 5 is an amount, not a percent: 110 - 5
// = 105 and 121 - 5 = 116.
TEST_F(SaleOperationsTest, TicketTotalsWithAndWithoutVatIncluded)
{
    const TotalsCase cases[] = {
        {"TTC", "10", "100", "105"},
        {"NOTTC", "11", "110", "116"},
    };
    for (const TotalsCase &k : cases) {
        SCOPED_TRACE(k.vatType);
        setConfig("VATTYPE", S(k.vatType));
        newTicket();
        setTicket("DISCOUNT", c("5").toVariant());
        ops->addByCard(card("STEAK"));
        prompts.number(c("5.5"));
        ops->quantityByKeypad(); // 110 at 10 % VAT
        EXPECT_EQ(ticket("VAT"), c(k.vat));
        EXPECT_EQ(ticket("SUBTOTAL"), c(k.subtotal));
        EXPECT_EQ(ticket("TOTAL"), c(k.total));
    }
}

TEST_F(SaleOperationsTest, TotalsStepPostsAnOpenLineAndKeepsTheCurrentLine)
{
    newTicket();
    ops->addByCard(card("STEAK"));
    ops->addByCard(card("COLA"));
    ops->addByCard(card("PIZZA1"));
    goToLine(2);
    // Left in edit state for ticketTotals to post; otherwise the 4 would be missing from 20 + 4 ×
    // 2 + 8.55 = 36.55.
    lines().edit();
    lines().field(S("QTY")).setCurrency(c("4"));
    ops->ticketTotals();
    EXPECT_EQ(lines().state(), Dataset::State::Browse);
    EXPECT_EQ(lineText("ITEM"), S("COLA"));
    EXPECT_EQ(ticket("TOTAL"), c("36.55"));
}

TEST_F(SaleOperationsTest, ExcludeVatClearsTheVatOfEveryLine)
{
    newTicket();
    ops->addByCard(card("STEAK"));
    ops->addByCard(card("COLA"));
    ops->excludeVat();
    for (lines().first(); !lines().eof(); lines().next()) {
        EXPECT_EQ(line("VAT"), c("0"));
        EXPECT_EQ(line("VATAMOUNT"), c("0"));
    }
    EXPECT_EQ(ticket("VAT"), c("0"));
    EXPECT_EQ(ticket("TOTAL"), c("22"));
}

// --- delete, hold, notes -----------------------------------------------------------------

void markSent(Dataset &items)
{
    // Changes the line the dataset stands on, giving a test a sent line without any printing. The
    // caller must have moved to the right line first.
    items.edit();
    items.field(S("PRN")).setString(pos::LineState::Sent);
    items.post();
}

TEST_F(SaleOperationsTest, DeletingANewOrHeldLineRemovesIt)
{
    newTicket();
    ops->addByCard(card("STEAK"));
    ops->addByCard(card("COLA"));
    // The line just added is current, so COLA is held and deleted first; the second delete removes
    // STEAK, which is still New.
    ops->holdLine();
    ops->deleteLine();
    ops->deleteLine();
    EXPECT_EQ(lineCount(), 0);
    EXPECT_EQ(ticket("TOTAL"), c("0"));
}

TEST_F(SaleOperationsTest, DeletingASentLineAddsALineThatCancelsExactlyItsAmount)
{
    newTicket();
    ops->addByCard(card("PIZZA1"));
    ops->quantityByDigit(3);
    prompts.text(S("7.25"));
    ops->changePrice(); // sold below the stock price, with the item discount of 5 %
    markSent(lines());
    const Currency sold = line("TOTAL");
    // The sent line stays, and a New line with quantity -3 offsets it. That line must copy the
    // price and discount as sold; with the stock price of 9 instead of 7.25 the ticket would fall
    // below zero.
    ops->deleteLine();
    ASSERT_EQ(lineCount(), 2);
    lines().first();
    EXPECT_EQ(lineText("PRN"), pos::LineState::Sent);
    lines().next();
    EXPECT_EQ(lineText("ITEM"), S("PIZZA1"));
    EXPECT_EQ(lineText("BARCODE"), S("PIZZA1"));
    EXPECT_EQ(lineText("MYPRN"), S("PIZZA"));
    EXPECT_EQ(lineText("PRN"), pos::LineState::New);
    EXPECT_EQ(line("QTY"), c("-3"));
    EXPECT_EQ(line("PRICE"), c("7.25"));
    EXPECT_EQ(line("DISCOUNT"), c("5"));
    EXPECT_EQ(line("TOTAL"), -sold);
    EXPECT_EQ(ticket("TOTAL"), c("0"));
    EXPECT_EQ(ticket("VAT"), c("0"));
}

TEST_F(SaleOperationsTest, DeletingASentLineWithSupervisorDeleteNeedsAPassword)
{
    setConfig("MYDEL", 1);
    newTicket();
    ops->addByCard(card("STEAK"));
    markSent(lines());
    // The password is asked for although the owner is logged in. The waiter's changes nothing; the
    // owner's removes the sent line outright, without a cancelling line.
    prompts.password(S("77")); // the waiter may not delete
    ops->deleteLine();
    EXPECT_EQ(lineCount(), 1);
    prompts.password(S("1234"));
    ops->deleteLine();
    EXPECT_EQ(lineCount(), 0);
    EXPECT_EQ(prompts.shown().back().what, S("password:box"));
}

TEST_F(SaleOperationsTest, DeleteIsRefusedOnPrintedAndPaidTickets)
{
    newTicket();
    ops->addByCard(card("STEAK"));
    setTicket("PAID", S("True"));
    ops->deleteLine();
    // Taken back so that PRN alone has to refuse the second delete.
    setTicket("PAID", S("False"));
    setTicket("PRN", S("True"));
    ops->deleteLine();
    EXPECT_EQ(lineCount(), 1);
}

TEST_F(SaleOperationsTest, HoldTogglesAndASentLineComesBackAsNew)
{
    newTicket();
    ops->addByCard(card("STEAK"));
    ops->holdLine();
    EXPECT_EQ(lineText("PRN"), pos::LineState::Held);
    ops->holdLine();
    EXPECT_EQ(lineText("PRN"), pos::LineState::New);
    // Held does not remember the state before it: a sent line that is held and released becomes
    // New.
    markSent(lines());
    ops->holdLine();
    EXPECT_EQ(lineText("PRN"), pos::LineState::Held);
    ops->holdLine();
    EXPECT_EQ(lineText("PRN"), pos::LineState::New);

    usePolicy(pos::SalePolicy::tableOrder());
    markSent(lines());
    ops->holdLine();
    EXPECT_EQ(lineText("PRN"), pos::LineState::Sent);
    setTicket("PRN", S("True"));
    markSent(lines());
    ops->notes();
    EXPECT_EQ(screen.notesShown, 0);
}

TEST_F(SaleOperationsTest, NotesOpenForTheCurrentLine)
{
    // Without a line there is nothing to attach notes to, so the first call must do nothing.
    newTicket();
    ops->notes();
    EXPECT_EQ(screen.notesShown, 0);
    ops->addByCard(card("STEAK"));
    ops->notes();
    EXPECT_EQ(screen.notesShown, 1);
}

} // namespace
