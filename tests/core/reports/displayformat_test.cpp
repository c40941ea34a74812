/*
 * Checks how amounts, dates and text become display strings for reports. Rows of format, value and
 * expected text go through formatNumber, while formatValue is tried with dates, numeric text,
 * plain text and an empty variant. The last test mirrors the template guide, so a change of format
 * rules has to be made in both places.
 */
#include "core/reports/displayformat.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>

using namespace pos;
using namespace pos::reports;

namespace {

struct NumberCase
{
    const char *format;
    const char *value;
    const char *expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NumberCase; without it a failing case would be printed as raw bytes.
void PrintTo(const NumberCase &c, std::ostream *os)
{
    *os << c.format << " | " << c.value;
}

class NumberFormat : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberFormat, ShowsTheValueAsTheFormatAsks)
{
    const NumberCase &c = GetParam();
    EXPECT_EQ(formatNumber(Currency::fromString(QString::fromLatin1(c.value)), QString::fromLatin1(c.format)),
              QString::fromUtf8(c.expected))
        << c.format << " " << c.value;
}

// Sections parted by semicolons serve positive, negative and zero values: -1500 with "#,0;(#,0)"
// gives "(1,500)". The value is rounded before the sign is chosen, so -0.004 shows as "0.00"
// without a minus. An empty format drops trailing zeros.
INSTANTIATE_TEST_SUITE_P(Cases, NumberFormat, ::testing::Values(
    NumberCase{"#,0.00;-#,0.00", "1234.5", "1,234.50"},
    NumberCase{"#,0.00;-#,0.00", "-1234.5", "-1,234.50"},
    NumberCase{"#,0.00;-#,0.00", "0", "0.00"},
    NumberCase{"#,0.00;-#,0.00", "1234567.891", "1,234,567.89"},
    NumberCase{"#,0.00;-#,0.00", "-0.004", "0.00"},
    NumberCase{"#,0.00", "0.125", "0.12"},          // ties to even, as every amount
    NumberCase{"#,0.00", "0.135", "0.14"},
    NumberCase{"#,0", "1234.6", "1,235"},
    NumberCase{"#,0;-#,0", "-1234.6", "-1,235"},
    NumberCase{"#,0;(#,0)", "-1500", "(1,500)"},
    NumberCase{"#,0.###", "2", "2"},
    NumberCase{"#,0.###", "2.125", "2.125"},
    NumberCase{"0.00", "5", "5.00"},
    NumberCase{"000", "7", "007"},
    NumberCase{"#,0.00 'LBP'", "12", "12.00 LBP"},
    NumberCase{"#,0.00;-#,0.00;'-'", "0", "-"},
    NumberCase{"", "36.4500", "36.45"},
    NumberCase{"", "-3", "-3"}));

TEST(ValueFormat, DatesTakeQtPatterns)
{
    EXPECT_EQ(formatValue(QDate(2026, 3, 4), QStringLiteral("dd/MM/yyyy")), QStringLiteral("04/03/2026"));
    EXPECT_EQ(formatValue(QDateTime(QDate(2026, 3, 4), QTime(9, 5)), QStringLiteral("dd/MM/yyyy hh:mm")),
              QStringLiteral("04/03/2026 09:05"));
    // Without a pattern, a time of midnight is left out and only the date is shown.
    EXPECT_EQ(formatValue(QDateTime(QDate(2026, 3, 4), QTime(0, 0))), QStringLiteral("04/03/2026"));
}

TEST(ValueFormat, ExactNumericTextIsFormattedAsANumber)
{
    // Firebird NUMERIC columns come as exact text.
    EXPECT_EQ(formatValue(QStringLiteral("1234.5000"), QStringLiteral("#,0.00")), QStringLiteral("1,234.50"));
    // Text that is no number passes through unchanged, whatever the format.
    EXPECT_EQ(formatValue(QStringLiteral("Pizza"), QStringLiteral("#,0.00")), QStringLiteral("Pizza"));
    EXPECT_EQ(formatValue(QVariant()), QString());
}

} // namespace

namespace {
// The table of TEMPLATES.md, so the documentation stays true.
TEST(NumberFormatDocs, TableOfTheTemplateGuide)
{
    const struct
    {
        const char *format, *pos, *neg, *zero;
    } rows[] = {
        {"#,0.00;-#,0.00", "1,234.56", "-1,234.56", "0.00"},
        {"#,0", "1,235", "-1,235", "0"},
        {"#,0;(#,0)", "1,235", "(1,235)", "0"},
        {"#,0.###", "1,234.56", "-1,234.56", "0"},
        {"0.##'%';-0.##'%';''", "1234.56%", "-1234.56%", ""},
    };
    // Its cents make rounding visible: "#,0" turns 1234.56 into 1,235. A quoted percent sign is
    // literal, so the value is not multiplied by 100, and the empty quoted zero section shows
    // nothing.
    const Currency v = Currency::fromString(QStringLiteral("1234.56"));
    for (const auto &r : rows) {
        const QString f = QString::fromLatin1(r.format);
        EXPECT_EQ(formatNumber(v, f), QString::fromLatin1(r.pos)) << r.format;
        EXPECT_EQ(formatNumber(-v, f), QString::fromLatin1(r.neg)) << r.format;
        EXPECT_EQ(formatNumber(Currency(), f), QString::fromLatin1(r.zero)) << r.format;
    }
}
} // namespace
