#pragma once

#include "core/db/currency.h"

#include <QString>

#include <optional>

// The arithmetic of a ticket line, free of datasets so that every screen and
// every test prices a line the same way. Each step stores its result rounded
// to four places (ties to even) before the next step reads it; inside a step
// the products and quotients run in long double.
namespace pos::pricing {

// The terminal settings the arithmetic reads (CONFIGS.PERCE, VATTYPE,
// ROUNDING).
struct LineSettings
{
    int perce = 1;           // 1 = totals use ALLQTY, otherwise QTY
    QString vatType;         // exactly "TTC" = prices include VAT
    Currency rounding;       // above 0: totals rounded to a multiple of it
};

struct Line
{
    Currency qty;
    Currency frac;
    Currency pack = Currency::fromInt(1);
    Currency price;
    Currency discount; // percent
    Currency vat;      // percent
    // Results.
    Currency allqty;
    Currency total;
    Currency vatamount;
};

// The price rule: ALLQTY, TOTAL (by PERCE), VATAMOUNT (by VATTYPE), then the
// rounding of TOTAL; VATAMOUNT stays that of the unrounded total.
void applyPriceRule(Line &line, const LineSettings &settings);

// Prices of an item as the loose-goods rule reads them.
struct LooseGoodsPrices
{
    Currency posprice1; // normal price
    Currency pricee;    // special price
    Currency pricef;    // price for quantities under one half; 0 = none
};

// The loose-goods rule (CONFIGS.FALET "True"): the price a line of quantity
// qty takes, or nothing when its price stays as it is. A negative quantity
// (a void or a cancelling line) takes the price of its positive quantity,
// so that it cancels exactly what was sold.
std::optional<Currency> looseGoodsPrice(Currency qty, const LooseGoodsPrices &item, bool specialPrice);

// The discounted price of the item lookup: POSPRICE1 less the item discount
// (DISC2 when CONFIGS.DISCOUNTTYPE is 2, else SALESDISC).
Currency discountedPrice(Currency posprice1, Currency salesdisc, Currency disc2, int discountType);

} // namespace pos::pricing
