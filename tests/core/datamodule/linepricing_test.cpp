/*
 * Checks the price arithmetic of a sales line: applyPriceRule fills quantity, total and VAT,
 * looseGoodsPrice picks a unit price by quantity, and discountedPrice takes off one of two
 * discounts. Tables of decimal texts feed the first two through parameterised tests, and c() turns
 * each text into a Currency, so the comparisons are exact and need no tolerance.
 */
#include "core/datamodule/linepricing.h"

#include <gtest/gtest.h>

using pos::Currency;
using namespace pos::pricing;

namespace {

// A text that does not parse is reported with the text itself, and the test goes on with the value
// returned.
Currency c(const char *text)
{
    bool ok = false;
    const Currency v = Currency::fromString(QString::fromLatin1(text), &ok);
    EXPECT_TRUE(ok) << text;
    return v;
}

struct PriceCase
{
    const char *name;
    const char *pack, *qty, *frac, *price, *discount, *vat;
    int perce;
    const char *vatType;
    const char *rounding;
    // The expected results, in the order in which the rule works them out.
    const char *allqty, *total, *vatamount;
};

// The reference line: 2 * 12 + 3 = 27 units, times 1.5 less 10 % is 36.45, and the VAT inside it
// is 36.45 * 11 / 111 = 3.6122. On top it is 36.45 * 0.11 = 4.0095. With perce 0 the price is for
// a pack and loose units add nothing: 2 * 1.5 * 0.9 = 2.7.
const PriceCase kPriceCases[] = {
    // The reference line: 12-packs, 2 packs and 3 units, 10 % off, 11 % VAT included.
    {"packs_perce1_ttc", "12", "2", "3", "1.5", "10", "11", 1, "TTC", "0", "27", "36.45", "3.6122"},
    {"packs_perce0_price_per_pack", "12", "2", "3", "1.5", "10", "11", 0, "TTC", "0", "27", "2.7", "0.2676"},
    {"vat_on_top", "12", "2", "3", "1.5", "10", "11", 1, "NOTTC", "0", "27", "36.45", "4.0095"},
    {"vat_type_other_text_is_on_top", "12", "2", "3", "1.5", "10", "11", 1, "ttc", "0", "27", "36.45", "4.0095"},
    // Rounding to 250: 5.5 steps go up to 6, 4.5 steps down to 4 (ties to even);
    // the VAT stays that of the unrounded total.
    {"rounding_tie_up", "1", "1", "0", "1375", "0", "10", 1, "NOTTC", "250", "1", "1500", "137.5"},
    {"rounding_tie_down", "1", "1", "0", "1125", "0", "10", 1, "NOTTC", "250", "1", "1000", "112.5"},
    {"rounding_ttc_vat_unrounded", "1", "1", "0", "1375", "0", "10", 1, "TTC", "250", "1", "1500", "125"},
    {"rounding_nearest", "1", "3", "0", "333", "0", "0", 1, "TTC", "250", "3", "1000", "0"},
    {"rounding_zero_keeps_total", "1", "3", "0", "333.3333", "0", "0", 1, "TTC", "0", "3", "999.9999", "0"},
    // Each step is stored at four places before the next reads it.
    // ALLQTY 0.11108889 is stored as 0.1111, so TOTAL is 9 * 0.1111.
    {"allqty_stored_before_total", "0.3333", "0.3333", "0", "9", "0", "0", 1, "TTC", "0", "0.1111", "0.9999", "0"},
    {"fractional_quantity", "1", "0.333", "0", "2.5", "0", "20", 1, "NOTTC", "0", "0.333", "0.8325", "0.1665"},
    {"void_line", "1", "-2", "0", "4.25", "0", "11", 1, "TTC", "0", "-2", "-8.5", "-0.8423"},
    {"fraction_only_under_perce0", "6", "0", "4", "3", "0", "0", 0, "TTC", "0", "4", "0", "0"},
    {"full_discount", "1", "5", "0", "7", "100", "11", 1, "TTC", "0", "5", "0", "0"},
};

// GoogleTest finds this overload by the argument's type and prints the name in place of the raw
// bytes.
void PrintTo(const PriceCase &p, std::ostream *os) { *os << p.name; }

class PriceRule : public ::testing::TestWithParam<PriceCase> {};

TEST_P(PriceRule, ComputesAllqtyTotalAndVatInOrder)
{
    const PriceCase &p = GetParam();
    Line line;
    line.pack = c(p.pack);
    line.qty = c(p.qty);
    line.frac = c(p.frac);
    line.price = c(p.price);
    line.discount = c(p.discount);
    line.vat = c(p.vat);
    applyPriceRule(line, LineSettings{p.perce, QString::fromLatin1(p.vatType), c(p.rounding)});
    EXPECT_EQ(line.allqty, c(p.allqty)) << line.allqty.toString().toStdString();
    EXPECT_EQ(line.total, c(p.total)) << line.total.toString().toStdString();
    EXPECT_EQ(line.vatamount, c(p.vatamount)) << line.vatamount.toString().toStdString();
}

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PriceRule, ::testing::ValuesIn(kPriceCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct LooseCase
{
    const char *name;
    const char *qty;
    const char *posprice1, *pricee, *pricef;
    bool special;
    const char *expected; // nullptr = the price stays
};

// The size of the quantity decides, without its sign: from 0.5 up posprice1, below it pricef. A
// pricef of 0 leaves the price as it is, while a posprice1 of 0 is taken as 0. The special flag
// comes first and gives pricee on both sides of the half.
const LooseCase kLooseCases[] = {
    {"half_takes_normal_price", "0.5", "10", "8", "12", false, "10"},
    {"just_below_half_takes_pricef", "0.4999", "10", "8", "12", false, "12"},
    {"below_half_without_pricef_keeps_price", "0.4999", "10", "8", "0", false, nullptr},
    {"special_price_above_half", "2", "10", "8", "12", true, "8"},
    {"special_price_below_half", "0.25", "10", "8", "12", true, "8"},
    {"special_price_below_half_without_pricef", "0.25", "10", "8", "0", true, "8"},
    {"unknown_item_reads_zero_prices", "1", "0", "0", "0", false, "0"},
    {"zero_quantity_is_below_half", "0", "10", "8", "12", false, "12"},
    // A void takes what the sold quantity took, so it cancels the sale.
    {"void_of_a_whole_kilo_takes_normal_price", "-1", "10", "8", "12", false, "10"},
    {"void_of_a_small_quantity_takes_pricef", "-0.25", "10", "8", "12", false, "12"},
    {"void_of_half_takes_normal_price", "-0.5", "10", "8", "12", false, "10"},
};

void PrintTo(const LooseCase &p, std::ostream *os) { *os << p.name; }

class LooseGoods : public ::testing::TestWithParam<LooseCase> {};

TEST_P(LooseGoods, PicksThePriceByQuantity)
{
    const LooseCase &p = GetParam();
    const auto price = looseGoodsPrice(c(p.qty), {c(p.posprice1), c(p.pricee), c(p.pricef)}, p.special);
    if (!p.expected) {
        EXPECT_FALSE(price.has_value());
    } else {
        // Stops before an empty optional is read.
        ASSERT_TRUE(price.has_value());
        EXPECT_EQ(*price, c(p.expected));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LooseGoods, ::testing::ValuesIn(kLooseCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DiscountedPrice, UsesSecondDiscountOnlyForTypeTwo)
{
    EXPECT_EQ(discountedPrice(c("20"), c("10"), c("25"), 1), c("18"));
    EXPECT_EQ(discountedPrice(c("20"), c("10"), c("25"), 2), c("15"));
    EXPECT_EQ(discountedPrice(c("20"), c("10"), c("25"), 0), c("18"));
    // 9.99 * 66.6667 / 100 = 6.66000333, which is 6.66 at four places.
    EXPECT_EQ(discountedPrice(c("9.99"), c("33.3333"), c("0"), 1), c("6.66"));
}

} // namespace
