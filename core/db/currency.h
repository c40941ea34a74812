#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <compare>

namespace pos {

// Money, prices, quantities, discounts and rates: a 64-bit count of
// ten-thousandths. Every conversion into it rounds to nearest, ties to even.
// Products and quotients go through long double (x86-64 extended precision)
// and are rounded only when stored back into a Currency.
class Currency
{
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t raw) { Currency c; c.m_raw = raw; return c; }
    static Currency fromInt(std::int64_t units) { return fromRaw(units * Scale); }
    static Currency fromDouble(long double value);
    // Parses "1234.5", "-0.0001", "12" (C locale, no grouping). ok is false
    // on anything else, and the result is 0.
    static Currency fromString(const QString &text, bool *ok = nullptr);
    // Parses with the given locale's decimal and group separators.
    static Currency fromLocaleString(const QString &text, bool *ok = nullptr);
    // A column value: a number, a numeric string, or null (0).
    static Currency fromVariant(const QVariant &value, bool *ok = nullptr);

    constexpr std::int64_t raw() const { return m_raw; }
    long double toLongDouble() const { return static_cast<long double>(m_raw) / Scale; }
    double toDouble() const { return static_cast<double>(toLongDouble()); }
    // Exact text with four decimals: "36.4500", "-0.0001".
    QString toString() const;
    QVariant toVariant() const { return QVariant::fromValue(*this); }
    constexpr bool isZero() const { return m_raw == 0; }

    // Round to a whole multiple of step (ties to even), as the totals do.
    Currency roundedTo(Currency step) const;
    // Whole part, truncated toward zero.
    std::int64_t truncated() const { return m_raw / Scale; }

    constexpr Currency operator-() const { return fromRaw(-m_raw); }
    constexpr Currency operator+(Currency o) const { return fromRaw(m_raw + o.m_raw); }
    constexpr Currency operator-(Currency o) const { return fromRaw(m_raw - o.m_raw); }
    Currency &operator+=(Currency o) { m_raw += o.m_raw; return *this; }
    Currency &operator-=(Currency o) { m_raw -= o.m_raw; return *this; }
    // Product and quotient rounded once, ties to even.
    Currency operator*(Currency o) const { return fromDouble(toLongDouble() * o.toLongDouble()); }
    Currency operator/(Currency o) const { return fromDouble(toLongDouble() / o.toLongDouble()); }

    constexpr auto operator<=>(const Currency &) const = default;

private:
    std::int64_t m_raw = 0;
};

// A column or expression value holding a number (integer, floating or
// Currency), as opposed to text, dates or null.
bool isNumericValue(const QVariant &value);

} // namespace pos

Q_DECLARE_METATYPE(pos::Currency)
