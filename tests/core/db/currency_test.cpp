/*
 * Checks the amount type, which keeps a whole number of ten-thousandths: 36.45 is raw 364500.
 * Conversions from floating point, text and column values all end in that raw number, and the text
 * form shows it with four places. A value halfway between two steps goes to the even one.
 */
#include "core/db/currency.h"

#include <gtest/gtest.h>

using pos::Currency;

// 0.00015 is 1.5 units and 0.00025 is 2.5; both ties give 2.
TEST(Currency, ConversionsRoundToNearestTiesToEven)
{
    struct Case { long double in; std::int64_t raw; };
    const Case cases[] = {
        {36.45L, 364500}, {0.00005L, 0}, {0.00015L, 2}, {0.00025L, 2},
        {-0.00015L, -2}, {3.61216216L, 36122}, {1.0L / 3, 3333},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Currency::fromDouble(c.in).raw(), c.raw) << static_cast<double>(c.in);
}

TEST(Currency, ParsesExactDecimalTextAndRejectsGarbage)
{
    struct Case { const char *text; bool ok; std::int64_t raw; };
    // Digits past the tie count: 0.000250001 is just over 2.5 units and gives 3. Rejected text
    // yields zero with ok false.
    const Case cases[] = {
        {"36.45", true, 364500}, {"-0.0001", true, -1}, {"12", true, 120000},
        {"0.00005", true, 0}, {"0.00015", true, 2}, {"0.000150001", true, 2},
        {"0.000250001", true, 3}, {"+1.5", true, 15000}, {"", false, 0},
        {"1.2.3", false, 0}, {"abc", false, 0}, {".", false, 0},
    };
    for (const auto &c : cases) {
        bool ok = false;
        const Currency v = Currency::fromString(QString::fromLatin1(c.text), &ok);
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_EQ(v.raw(), c.raw) << c.text;
    }
}

TEST(Currency, TextIsExactWithFourPlaces)
{
    EXPECT_EQ(Currency::fromRaw(364500).toString(), QStringLiteral("36.4500"));
    EXPECT_EQ(Currency::fromRaw(-1).toString(), QStringLiteral("-0.0001"));
    EXPECT_EQ(Currency().toString(), QStringLiteral("0.0000"));
}

TEST(Currency, RoundingToAStepTiesToEven)
{
    // 1375 is 5.5 steps and goes to 6, 1125 is 4.5 and goes to 4; 1126 is past the tie and goes to
    // 5.
    const Currency step = Currency::fromInt(250);
    EXPECT_EQ(Currency::fromInt(1375).roundedTo(step), Currency::fromInt(1500));
    EXPECT_EQ(Currency::fromInt(1125).roundedTo(step), Currency::fromInt(1000));
    EXPECT_EQ(Currency::fromInt(1126).roundedTo(step), Currency::fromInt(1250));
}

TEST(Currency, ReadsColumnValuesOfEveryKind)
{
    EXPECT_EQ(Currency::fromVariant(QVariant(QStringLiteral("3.6122"))).raw(), 36122);
    EXPECT_EQ(Currency::fromVariant(QVariant(2.7)).raw(), 27000);
    EXPECT_EQ(Currency::fromVariant(QVariant(7)).raw(), 70000);
    // An invalid value, as for a NULL column, counts as zero.
    EXPECT_EQ(Currency::fromVariant(QVariant()).raw(), 0);
    // Text with an exponent is accepted here: 1e-04 is one unit.
    EXPECT_EQ(Currency::fromVariant(QVariant(QStringLiteral("1e-04"))).raw(), 1);
}
