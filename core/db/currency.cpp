/*
 * Converts numbers, text and column values to a count of ten-thousandths and back to text.
 * fromVariant picks a conversion by the variant's type and tries plain decimal text before the
 * exponent form. Plain text is parsed on integers, so it never passes through binary floating
 * point. A failed parse gives zero and clears the optional ok flag.
 */
#include "core/db/currency.h"

#include <QLocale>

#include <cmath>

namespace pos {

Currency Currency::fromDouble(long double value)
{
    // nearbyintl honours the default rounding mode: to nearest, ties to even.
    return fromRaw(static_cast<std::int64_t>(std::nearbyintl(value * Scale)));
}

Currency Currency::fromString(const QString &input, bool *ok)
{
    const QString text = input.trimmed();
    auto fail = [ok] {
        if (ok)
            *ok = false;
        return Currency();
    };
    if (text.isEmpty())
        return fail();
    int i = 0;
    bool negative = false;
    if (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+')) {
        negative = text[0] == QLatin1Char('-');
        ++i;
    }
    std::int64_t whole = 0;
    int digits = 0;
    for (; i < text.size() && text[i].isDigit(); ++i, ++digits) {
        if (whole > (INT64_MAX / Scale) / 10)
            return fail();
        whole = whole * 10 + text[i].digitValue();
    }
    std::int64_t frac = 0;
    int fracDigits = 0;
    bool roundUp = false;
    bool restNonZero = false;
    int nextDigit = -1;
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        ++i;
        for (; i < text.size() && text[i].isDigit(); ++i, ++digits) {
            const int d = text[i].digitValue();
            // The first four decimals go into frac and the fifth into nextDigit; later ones matter
            // only when one is not zero, because the value then lies above a tie.
            if (fracDigits < 4) {
                frac = frac * 10 + d;
                ++fracDigits;
            } else if (nextDigit < 0) {
                nextDigit = d;
            } else if (d != 0) {
                restNonZero = true;
            }
        }
    }
    // Rejects trailing characters and input without a digit, such as "-" or "."; ".5" and "5." are
    // accepted.
    if (i != text.size() || digits == 0)
        return fail();
    for (; fracDigits < 4; ++fracDigits)
        frac *= 10;
    std::int64_t raw = whole * Scale + frac;
    // "0.00015" gives raw 1 and next digit 5, so it rounds to the even 2; "0.00025" stays at 2,
    // and "0.000251" becomes 3. The sign is applied afterwards, so negative values round alike.
    if (nextDigit > 5 || (nextDigit == 5 && (restNonZero || (raw % 2) != 0)))
        roundUp = true;
    if (roundUp)
        ++raw;
    if (ok)
        *ok = true;
    return fromRaw(negative ? -raw : raw);
}

Currency Currency::fromLocaleString(const QString &input, bool *ok)
{
    const QLocale locale;
    QString text = input.trimmed();
    // Group separators must go first. With "." grouping and "," decimals, "1.234,5" becomes
    // "1234,5" and then "1234.5"; in the reverse order the new point would be removed too.
    text.remove(locale.groupSeparator());
    text.replace(locale.decimalPoint(), QStringLiteral("."));
    text.replace(locale.negativeSign(), QStringLiteral("-"));
    return fromString(text, ok);
}

Currency Currency::fromVariant(const QVariant &value, bool *ok)
{
    if (ok)
        *ok = true;
    if (!value.isValid() || value.isNull())
        return {};
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>();
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Bool:
        return fromInt(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    default:
        break;
    }
    const QString text = value.toString();
    // Blank text counts as 0 with ok left true, like null.
    if (text.trimmed().isEmpty())
        return {};
    bool good = false;
    Currency c = fromString(text, &good);
    if (!good) {
        // Exponent forms ("1e-05") come from SQLite REAL columns.
        const double d = text.toDouble(&good);
        c = good ? fromDouble(d) : Currency();
    }
    if (ok)
        *ok = good;
    return c;
}

bool isNumericValue(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<Currency>())
        return true;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

QString Currency::toString() const
{
    // The sign is written separately because raw -1 divided by Scale is 0, which would lose the
    // minus of "-0.0001".
    const std::int64_t a = m_raw < 0 ? -m_raw : m_raw;
    return QStringLiteral("%1%2.%3")
        .arg(m_raw < 0 ? QStringLiteral("-") : QString())
        .arg(a / Scale)
        .arg(a % Scale, 4, 10, QLatin1Char('0'));
}

Currency Currency::roundedTo(Currency step) const
{
    if (step.m_raw <= 0)
        return *this;
    // With step 0.0500, 1.2250 gives 12250 / 500 = 24.5, which rounds to 24 and yields 1.2000.
    const long double q = std::nearbyintl(static_cast<long double>(m_raw) / step.m_raw);
    return fromRaw(static_cast<std::int64_t>(q) * step.m_raw);
}

} // namespace pos
