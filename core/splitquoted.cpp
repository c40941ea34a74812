/*
 * Cuts a text into fields in one pass over its characters, with one flag for the quoted state and
 * one for an unfinished field.
 */
#include "core/splitquoted.h"

namespace pos {

void SplitQuoted(QStringList &list, const QString &text, QChar separator)
{
    list.clear();
    QString field;
    bool quoted = false;
    bool pending = false; // characters seen since the last field ended
    for (const QChar c : text) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            // Even empty quotes start a field: a,"" gives "a" and an empty field, while a, gives
            // only "a".
            pending = true;
        } else if (c == separator && !quoted) {
            list.append(field);
            field.clear();
            pending = false;
        } else {
            field.append(c);
            pending = true;
        }
    }
    if (pending)
        list.append(field);
}

QStringList SplitQuoted(const QString &text, QChar separator)
{
    QStringList list;
    SplitQuoted(list, text, separator);
    return list;
}

} // namespace pos
