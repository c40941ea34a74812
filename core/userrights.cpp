/*
 * Decides whether a user holds a right by testing the text of one column in the way the right
 * names; the row overload fetches that column first.
 */
#include "core/userrights.h"

namespace pos {

bool UserRights::granted(const UserRight &right, const std::optional<QString> &value)
{
    if (!value)
        return false;
    const QString &text = *value;
    switch (right.comparison) {
    case RightComparison::Exact:
        return text == QLatin1String("True");
    case RightComparison::YesReading: {
        if (text.isEmpty())
            return false;
        const QChar c = text.at(0);
        return c == QLatin1Char('T') || c == QLatin1Char('t') || c == QLatin1Char('Y') || c == QLatin1Char('y');
    }
    case RightComparison::AllTable:
        // This comparison and the next refuse one exact spelling, so an empty text or "no" is
        // granted.
        return text != QLatin1String("NO");
    case RightComparison::CloseTable:
        return text != QLatin1String("False");
    }
    return false;
}

bool UserRights::granted(const UserRight &right, const ColumnReader &row)
{
    // An empty reader counts as a missing column.
    return granted(right, row ? row(QString::fromLatin1(right.column)) : std::nullopt);
}

} // namespace pos
