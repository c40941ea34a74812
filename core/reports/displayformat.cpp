/*
 * Turns variants and Currency amounts into the text a report shows. formatValue sorts a value by
 * type: numbers go through toCurrency to formatNumber, dates and times to Qt's own toString, the
 * rest to plain text. formatNumber picks a section of the format by sign and hands applySection
 * the amount without its sign, so a minus comes either from the section's own text or from
 * formatNumber. Quotes are kept while the format is split and cut, and are removed only when
 * literal builds the text around the number.
 */
#include "core/reports/displayformat.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>

namespace pos::reports {

namespace {

// Quotes are copied along with the text, because applySection still needs them to tell literal
// characters from the pattern. A ';' inside quotes does not split: 0.00;"a;b" gives two sections.
// The result has at least one section, so callers may read sections[0] unchecked.
QStringList splitSections(const QString &format)
{
    QStringList sections;
    QString cur;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            cur += c;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            cur += c;
        } else if (c == QLatin1Char(';')) {
            sections << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    sections << cur;
    return sections;
}

// Literal text that holds one of these four characters has to be quoted, or it is taken for the
// number pattern.
bool isPatternChar(QChar c)
{
    return c == QLatin1Char('#') || c == QLatin1Char('0') || c == QLatin1Char(',') || c == QLatin1Char('.');
}

// Literal text with quotes removed.
QString literal(const QString &text)
{
    // Only the quote character that opened a stretch closes it, so a single quote inside double
    // quotes is kept as text.
    QString out;
    QChar quote;
    for (QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out += c;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else {
            out += c;
        }
    }
    return out;
}

// One section applied to a non-negative value.
QString applySection(Currency value, const QString &section)
{
    // Find the numeric pattern: the first run of pattern characters outside quotes.
    int start = -1, end = -1;
    QChar quote;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        // An opening quote also ends a run in progress, so in 0"0" the pattern is the first 0
        // alone.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            if (start >= 0 && end < 0)
                end = i;
            quote = c;
            continue;
        }
        if (isPatternChar(c)) {
            if (start < 0)
                start = i;
            else if (end >= 0)
                break; // a second run is left as literal text
        } else if (start >= 0 && end < 0) {
            end = i;
        }
    }
    // A section without a pattern is pure text: the value is not shown at all, as with a zero
    // section that reads "none".
    if (start < 0)
        return literal(section);
    if (end < 0)
        end = int(section.size());
    const QString prefix = literal(section.left(start));
    const QString suffix = literal(section.mid(end));
    const QString pattern = section.mid(start, end - start);

    const int dot = int(pattern.indexOf(QLatin1Char('.')));
    const QString intPart = dot < 0 ? pattern : pattern.left(dot);
    const QString fracPart = dot < 0 ? QString() : pattern.mid(dot + 1);
    const bool grouping = intPart.contains(QLatin1Char(','));
    const int minInt = int(intPart.count(QLatin1Char('0')));
    int maxFrac = 0, minFrac = 0;
    // minFrac is the place of the last '0', so ".0#" shows one to two decimals and ".#0" shows
    // exactly two.
    for (QChar c : fracPart) {
        if (c == QLatin1Char('0')) {
            ++maxFrac;
            minFrac = maxFrac;
        } else if (c == QLatin1Char('#')) {
            ++maxFrac;
        }
    }
    // Amounts are split into four decimal digits below, so further pattern places have nothing to
    // show.
    maxFrac = std::min(maxFrac, 4);
    minFrac = std::min(minFrac, 4);

    // The rounding step in raw units of 1/10000: two decimals give 100, which is 0.01, and no
    // decimals give 10000, which is 1.
    std::int64_t step = 1;
    for (int i = maxFrac; i < 4; ++i)
        step *= 10;
    const Currency rounded = value.roundedTo(Currency::fromRaw(step));
    const std::int64_t raw = rounded.raw();
    const std::int64_t whole = raw / Currency::Scale;
    std::int64_t frac = raw % Currency::Scale;

    // A whole part of zero starts out empty, and only the '0' places bring digits back: 0.5 is
    // ".50" under "#.00" and "0.50" under "0.00".
    QString digits = whole == 0 ? QString() : QString::number(whole);
    while (digits.size() < minInt)
        digits.prepend(QLatin1Char('0'));
    // Grouping comes after the padding, so the added zeros are grouped too: 7 under "0,000"
    // becomes "0,007".
    if (grouping) {
        for (int i = int(digits.size()) - 3; i > 0; i -= 3)
            digits.insert(i, QLatin1Char(','));
    }
    // The padding to four digits keeps leading zeros of the fraction: 0.05 is 500 raw, then
    // "0500", then "05" for two decimals.
    QString fracDigits = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0')).left(maxFrac);
    while (fracDigits.size() > minFrac && fracDigits.endsWith(QLatin1Char('0')))
        fracDigits.chop(1);
    QString number = digits;
    if (!fracDigits.isEmpty())
        number += QLatin1Char('.') + fracDigits;
    return prefix + number + suffix;
}

QString defaultNumber(Currency value)
{
    QString text = value.toString();
    // Zeros are trimmed only when there is a decimal point; otherwise "100" would shrink to "1".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

} // namespace

// A value that cannot be converted counts as zero, so a caller that must tell the two apart has to
// test beforehand.
Currency toCurrency(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>();
    if (value.typeId() == QMetaType::Bool)
        return Currency::fromInt(value.toBool() ? 1 : 0);
    bool ok = false;
    const Currency c = Currency::fromVariant(value, &ok);
    return ok ? c : Currency();
}

QString formatNumber(Currency value, const QString &format)
{
    if (format.trimmed().isEmpty())
        return defaultNumber(value);
    const QStringList sections = splitSections(format);
    if (value.isZero() && sections.size() >= 3)
        return applySection(Currency(), sections[2]);
    // The amount is first formatted with the positive section to see whether any digit other than
    // zero is left. With "0.00", -0.004 gives "0.00" and is shown that way, while -2.5 gives
    // "-2.50".
    if (value < Currency()) {
        const QString text = applySection(-value, sections[0]);
        // A value that rounds to zero shows as zero, without a sign.
        bool anyDigit = false;
        for (QChar c : text)
            anyDigit = anyDigit || (c.isDigit() && c != QLatin1Char('0'));
        if (!anyDigit)
            return applySection(Currency(), sections.size() >= 3 ? sections[2] : sections[0]);
        // A negative section receives the amount without its sign and must carry its own minus or
        // brackets. An empty one falls back to the leading minus.
        if (sections.size() >= 2 && !sections[1].isEmpty())
            return applySection(-value, sections[1]);
        return QLatin1Char('-') + text;
    }
    return applySection(value, sections[0]);
}

QString formatValue(const QVariant &value, const QString &format)
{
    // Null has to be caught before the number branch, where toCurrency could turn it into a zero.
    if (!value.isValid() || value.isNull())
        return QString();
    if (isNumericValue(value))
        return formatNumber(toCurrency(value), format);
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(format.isEmpty() ? QStringLiteral("dd/MM/yyyy") : format);
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!format.isEmpty())
            return dt.toString(format);
        // Without a format, a time of exactly midnight is taken as a plain date and the hours are
        // left out.
        if (dt.time() == QTime(0, 0))
            return dt.toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    }
    case QMetaType::QTime:
        return value.toTime().toString(format.isEmpty() ? QStringLiteral("hh:mm") : format);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QString: {
        // Firebird NUMERIC columns arrive as exact text: format them as numbers
        // when the object asks for a number format.
        if (!format.isEmpty() && (format.contains(QLatin1Char('0')) || format.contains(QLatin1Char('#')))) {
            // Text that does not parse as an amount is shown unchanged, even with a number format.
            bool ok = false;
            const Currency c = Currency::fromString(value.toString(), &ok);
            if (ok)
                return formatNumber(c, format);
        }
        return value.toString();
    }
    default:
        return value.toString();
    }
}

} // namespace pos::reports
