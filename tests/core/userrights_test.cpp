/*
 * Checks with tables of cases whether the text in a user's rights column grants the right, and
 * what a keypad press does to the text already entered. A right carries its own comparison, so the
 * same text can grant one and deny another, and a missing column is kept apart from an empty one.
 */
#include "core/userrights.h"
#include "core/keypad.h"

#include <QMap>

#include <gtest/gtest.h>

using namespace pos;

namespace {

struct RightCase
{
    UserRight right;
    const char *value; // nullptr = the column is missing
    bool granted;
};

// The comparisons lean in different directions: an empty text denies posreport and UDESIGN but
// grants alltable and closetable, which refuse only one exact spelling. Changing how a right
// compares therefore changes who gets in on unexpected values.
const RightCase kRightCases[] = {
    // Exactly "True".
    {rights::posreport, "True", true},
    {rights::posreport, "true", false},
    {rights::posreport, "yes", false},
    {rights::posreport, "True ", false},
    {rights::posreport, "", false},
    {rights::posclose, "TRUE", false},
    {rights::posconfigs, "Yes", false},
    {rights::NADJUST, "True", true},
    // Yes-reading: the first letter is T or Y in either case.
    {rights::UDESIGN, "yes", true},
    {rights::UDESIGN, "Y", true},
    {rights::UDESIGN, "true", true},
    {rights::UDESIGN, "Tx", true},
    {rights::UDESIGN, "No", false},
    {rights::UDESIGN, "", false},
    {rights::UDESIGN, " yes", false},
    {rights::posconfigsYes, "Yes", true},
    {rights::CHANGEPRICE, "False", false},
    // alltable restricts only on exactly "NO".
    {rights::alltable, "NO", false},
    {rights::alltable, "no", true},
    {rights::alltable, "", true},
    {rights::alltable, "False", true},
    // closetable denies only on exactly "False".
    {rights::closetable, "False", false},
    {rights::closetable, "FALSE", true},
    {rights::closetable, "", true},
    {rights::closetable, "NO", true},
    // A column the table lacks denies, whatever the comparison.
    {rights::posreport, nullptr, false},
    {rights::UDESIGN, nullptr, false},
    {rights::alltable, nullptr, false},
    {rights::closetable, nullptr, false},
};

TEST(UserRights, ComparesEachRightItsOwnWay)
{
    for (const RightCase &rc : kRightCases) {
        // A null pointer must become nullopt and not an empty string: for alltable the empty text
        // is granted while a missing column is denied.
        const std::optional<QString> value = rc.value ? std::optional<QString>(QString::fromLatin1(rc.value))
                                                      : std::nullopt;
        EXPECT_EQ(UserRights::granted(rc.right, value), rc.granted)
            << rc.right.column << " = " << (rc.value ? rc.value : "(missing)");
    }
}

TEST(UserRights, ReadsTheRightsColumnOfTheRow)
{
    QMap<QString, QString> row{{QStringLiteral("UDESIGN"), QStringLiteral("Y")},
                               {QStringLiteral("posreport"), QStringLiteral("yes")}};
    const UserRights::ColumnReader reader = [&row](const QString &column) -> std::optional<QString> {
        // QMap::value() returns an empty string for an absent key, which would hide that the
        // column is missing.
        if (!row.contains(column))
            return std::nullopt;
        return row.value(column);
    };
    EXPECT_TRUE(UserRights::granted(rights::UDESIGN, reader));
    EXPECT_FALSE(UserRights::granted(rights::posreport, reader));
    // The row has no esinv, so the reader returns nullopt and the right is denied.
    EXPECT_FALSE(UserRights::granted(rights::esinv, reader));
    EXPECT_FALSE(UserRights::granted(rights::UDESIGN, UserRights::ColumnReader()));
}

struct KeypadCase
{
    const char *keys; // space-separated
    const char *text;
};

// Keys are pressed from left to right, starting on an empty text. For "0 10" the text goes from
// empty to 0 to 10, and for "10 0" from 10 to 100, since only a text that is just zero is
// replaced.
const KeypadCase kKeypadCases[] = {
    {"0 5", "5"},
    {"5 0", "50"},
    {"7 10", "710"},
    {"0 10", "10"},
    {"10 0", "100"},
    {"0 0 0", "0"},
    {"1 2 3 4", "1234"},
    {"0 0 7", "7"},
};

TEST(Keypad, ReplacesALoneZeroAndAppendsOtherwise)
{
    for (const KeypadCase &kc : kKeypadCases) {
        QString text;
        const QStringList keys = QString::fromLatin1(kc.keys).split(QLatin1Char(' '));
        for (const QString &key : keys)
            text = keypad::press(text, key);
        EXPECT_EQ(text, QString::fromLatin1(kc.text)) << kc.keys;
    }
}

TEST(Keypad, AZeroWithSpacesCountsAsZero)
{
    EXPECT_EQ(keypad::press(QStringLiteral(" 0 "), QStringLiteral("3")), QStringLiteral("3"));
    // Two zeros are not a lone zero, so the key is appended and gives 003.
    EXPECT_EQ(keypad::press(QStringLiteral("00"), QStringLiteral("3")), QStringLiteral("003"));
}

} // namespace
