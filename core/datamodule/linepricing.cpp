/*
 * Turns the amounts, percentages and settings of a ticket line into stored prices and totals,
 * widening to long double for each step and narrowing back through store().
 */
#include "core/datamodule/linepricing.h"

#include <cmath>

namespace pos::pricing {

namespace {
using Ext = long double;

Ext ext(Currency c)
{
    return c.toLongDouble();
}

Currency store(Ext value)
{
    return Currency::fromDouble(value);
}

const Currency kHalf = Currency::fromRaw(5000);
} // namespace

void applyPriceRule(Line &line, const LineSettings &settings)
{
    line.allqty = store(ext(line.pack) * ext(line.qty) + ext(line.frac));
    const Ext netFactor = 1.0L - ext(line.discount) / 100.0L;
    line.total = store(ext(line.price) * netFactor * ext(line.allqty));
    if (settings.perce != 1)
        line.total = store(ext(line.price) * netFactor * ext(line.qty));
    // With a total of 110 and VAT of 10 percent, "TTC" extracts 10 from the total, while any other
    // type computes 11 on top of it.
    if (settings.vatType == QLatin1String("TTC"))
        line.vatamount = store(ext(line.total) - ext(line.total) / (1.0L + ext(line.vat) / 100.0L));
    else
        line.vatamount = store(ext(line.total) * ext(line.vat) / 100.0L);
    if (settings.rounding > Currency()) {
        // Under the default rounding mode ties go to the even step: 10.125 in steps of 0.25 is
        // 40.5 steps, so 40, giving 10.00.
        const Ext steps = std::nearbyintl(ext(line.total) / ext(settings.rounding));
        line.total = store(steps * ext(settings.rounding));
    }
}

std::optional<Currency> looseGoodsPrice(Currency qty, const LooseGoodsPrices &item, bool specialPrice)
{
    const Currency amount = qty < Currency() ? -qty : qty;
    if (amount >= kHalf)
        return specialPrice ? item.pricee : item.posprice1;
    std::optional<Currency> price;
    if (!item.pricef.isZero())
        price = item.pricef;
    // The special price replaces the small-quantity price, even when it is zero.
    if (specialPrice)
        price = item.pricee;
    return price;
}

Currency discountedPrice(Currency posprice1, Currency salesdisc, Currency disc2, int discountType)
{
    const Currency d = discountType == 2 ? disc2 : salesdisc;
    return store(ext(posprice1) * (1.0L - ext(d) / 100.0L));
}

} // namespace pos::pricing
