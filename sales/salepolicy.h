#pragma once

namespace pos {

// Where the sale screens apply the line operations differently. The touch
// take-away screen is the reference; the table order screen changes what
// its own rules say; other screens start from one of these and change what
// they need.
struct SalePolicy
{
    enum class CardPrice {
        Levels,      // level 2 PRICEC, 5 PRICEE when set, else POSPRICE1; then the "SP" box
        SpecialOnly, // level 5 PRICEE when set, else POSPRICE1; no "SP" box
    };
    CardPrice cardPrice = CardPrice::Levels;
    // The card is refused on a paid ticket.
    bool cardRefusedWhenPaid = false;
    // With CONFIGS.MYDEL 1 a card for an item already on the ticket adds one
    // to that line instead of a new line, and no pack is chosen.
    bool cardMergesWhenMydel = false;
    // The chosen pack takes the special prices when the "SP" box is checked.
    bool packSpecialPrice = true;

    // Digit keys are refused on a paid ticket and on a sent line.
    bool digitRefusedWhenPaidOrSent = false;
    // The keypad quantity is refused on a sent line, and with
    // CONFIGS.CLOSINGREST "True" a value not above 0 changes nothing.
    bool keypadGuardsSentAndClosingRest = false;

    enum class PriceChange {
        OwnRightInputBox, // own CHANGEPRICE, "Enter The New Price:", printed tickets too
        KeypadOrSupervisor, // refused on printed tickets; CHANGEPRICE or a supervisor; keypad
    };
    PriceChange priceChange = PriceChange::OwnRightInputBox;

    enum class TicketDiscount {
        InputBoxPlusItemDiscount, // "Enter Discount % Or Amount:", plus the item's SALESDISC
        KeypadSamePercent,        // refused on printed tickets; keypad; the same percent on every line
    };
    TicketDiscount ticketDiscount = TicketDiscount::InputBoxPlusItemDiscount;

    // "Booking" leaves a sent line sent (only new and held lines toggle).
    bool holdKeepsSentLines = false;

    // The totals step writes each line's QTY back before summing it, so
    // the line events price it again.
    bool totalsRepriceLines = false;
    // The totals step gives the focus back to the code edit.
    bool totalsFocusCodeEdit = true;

    static SalePolicy takeAway() { return {}; }
    static SalePolicy tableOrder()
    {
        SalePolicy p;
        p.cardPrice = CardPrice::SpecialOnly;
        p.cardRefusedWhenPaid = true;
        p.cardMergesWhenMydel = true;
        p.packSpecialPrice = false;
        p.digitRefusedWhenPaidOrSent = true;
        p.keypadGuardsSentAndClosingRest = true;
        p.priceChange = PriceChange::KeypadOrSupervisor;
        p.ticketDiscount = TicketDiscount::KeypadSamePercent;
        p.holdKeepsSentLines = true;
        p.totalsRepriceLines = true;
        p.totalsFocusCodeEdit = false;
        return p;
    }
};

} // namespace pos
