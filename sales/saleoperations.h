#pragma once

#include "core/db/currency.h"
#include "sales/salepolicy.h"

#include <QString>

class Tposmodule;

namespace pos {
class CodeEntry;
class Prompts;
class SaleScreen;
struct StockRow;
namespace db { class Dataset; }

// The operations by which a sale screen builds and changes the lines of the
// current ticket (the current row of Tposmodule.CURRFAC and its lines in
// Tposmodule.items). They set the inputs of a line; the data module's
// record events price it. Every operation ends with the ticket totals step.
// Refusals (no lines, printed ticket, missing right) are silent.
class SaleOperations
{
public:
    SaleOperations(Tposmodule &dm, Prompts &prompts, SaleScreen &screen,
                   SalePolicy policy = SalePolicy::takeAway());

    const SalePolicy &policy() const { return m_policy; }

    // A click on an item card; cards stands on the clicked card's stock row.
    void addByCard(db::Dataset &cards, bool rightButton = false);
    // "Items List": the chosen item (or its chosen pack barcode) goes into
    // the code edit and is entered as by Enter.
    void addByStockList(CodeEntry &entry);
    // "Barcodes list": the chosen pack barcode is entered as by Enter.
    void addByBarcodeList(CodeEntry &entry);

    // The digit keys: QTY := digit.
    void quantityByDigit(int digit);
    // The keypad key: QTY := the typed value.
    void quantityByKeypad();
    // "100 g" .. "500 g", "50 g": QTY := the grams of the caption / 1000.
    void weight(const QString &caption);
    void changePrice();
    // "%": the current line's discount percent.
    void lineDiscount();
    // "Discount": a percent, or an amount (101 and above) spread as a
    // percent of the ticket total, on every line.
    void ticketDiscount();
    // Deletes a new or held line; a sent line gets a cancelling line (or,
    // with CONFIGS.MYDEL 1, is deleted with a supervisor's password).
    void deleteLine();
    // "Booking": holds the current line, or releases a held one.
    void holdLine();
    void notes();
    void excludeVat();

    // The ticket totals step: walks the lines (posting one still open),
    // stores the ticket's VAT, SUBTOTAL and TOTAL, sends the pole line and
    // gives the focus back to the code edit. Errors are swallowed; the
    // current line stays current.
    void ticketTotals();

    // The price of a card by the card rule of this policy.
    Currency cardPrice(const StockRow &item) const;
    // The price of a code entry by the price level.
    static Currency codePrice(const StockRow &item, int priceLevel);
    // A chosen pack's special price, when the "SP" box is checked.
    static Currency specialPackPrice(const StockRow &item, Currency pack, Currency price);

    // Fills a line being inserted with the day header's columns and the
    // item's columns common to every path.
    void fillFromDayHeader();
    void fillFromItem(const StockRow &item);

    bool hasLines() const;
    bool ticketPrinted() const;
    bool ticketPaid() const;
    QString config(const char *column) const;
    int configInt(const char *column) const;

private:
    void finish();
    void appendCancellingLine();

    Tposmodule &m_dm;
    Prompts &m_prompts;
    SaleScreen &m_screen;
    SalePolicy m_policy;
};

} // namespace pos
