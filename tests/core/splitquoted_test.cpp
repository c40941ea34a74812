/*
 * Pins down how SplitQuoted cuts a text into fields at a separator that double quotes can shield,
 * both as a returned list and in a list handed in.
 */
#include "core/splitquoted.h"

#include <gtest/gtest.h>

using namespace pos;

TEST(SplitQuoted, FieldsAsTheLayoutTextNeedsThem)
{
    struct Case
    {
        const char *text;
        char separator;
        QStringList expected;
    };
    // A separator closes a field, so a trailing one adds nothing: "a;b;" and "a;b" both give two
    // fields, while ";;" closes two empty ones. Quotes are dropped from the result.
    const Case cases[] = {
        {"a;b;", ';', {"a", "b"}},
        {"a;b", ';', {"a", "b"}},
        {"a;;b", ';', {"a", "", "b"}},
        {";", ';', {""}},
        {";;", ';', {"", ""}},
        {";a", ';', {"", "a"}},
        {"", ';', {}},
        {"\"x;y\";z", ';', {"x;y", "z"}},
        {"a\"\"b;c", ';', {"ab", "c"}},          // two quotes are no escape
        {"\"\"", ';', {""}},                      // quotes alone still make a field
        {"\"a;b", ';', {"a;b"}},                  // unclosed quote runs to the end
        {"a,b;c", ',', {"a", "b;c"}},
        {"ITEM,\"Item\",64,0,Y,C;DESCR1,\"De;scr\",250,1,N,L;", ';',
         {"ITEM,Item,64,0,Y,C", "DESCR1,De;scr,250,1,N,L"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitQuoted(QString::fromLatin1(c.text), QLatin1Char(c.separator)), c.expected);
    }
}

TEST(SplitQuoted, EmptiesTheListFirst)
{
    QStringList list{"old", "values"};
    SplitQuoted(list, QStringLiteral("n"), QLatin1Char(';'));
    EXPECT_EQ(list, QStringList{"n"});
    // An empty text yields no fields, so the "n" from the call before must be cleared.
    SplitQuoted(list, QString(), QLatin1Char(';'));
    EXPECT_TRUE(list.isEmpty());
}
