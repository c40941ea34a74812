/*
 * Packs a QDateTime into 32 bits and takes it apart again with the same shifts. Seconds are stored
 * halved, so an odd second comes back as the even one below it.
 */
#include "backoffice/archive/dosdatetime.h"

#include <QTimeZone>

namespace pos {

qint32 toDosDateTime(const QDateTime &time)
{
    const QDateTime local = time.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    if (!local.isValid() || d.year() < 1980)
        return qint32((1u << 21) | (1u << 16)); // 1 January 1980, 00:00:00
    if (d.year() > 2107)
        return qint32(0xFF9FBF7Du);             // 31 December 2107, 23:59:58
    // 14 March 2026 gives 46 << 9 | 3 << 5 | 14 = 0x5C6E, and 15:30:45 gives 15 << 11 | 30 << 5 |
    // 22 = 0x7BD6.
    const quint32 date = quint32(d.year() - 1980) << 9 | quint32(d.month()) << 5 | quint32(d.day());
    const quint32 clock = quint32(t.hour()) << 11 | quint32(t.minute()) << 5 | quint32(t.second() / 2);
    return qint32(date << 16 | clock);
}

QDateTime fromDosDateTime(qint32 value)
{
    // From 2044 on the top bit is set and value is negative; shifting it unsigned keeps the sign
    // out of the year.
    const quint32 v = quint32(value);
    const int year = int(v >> 25) + 1980;
    const int month = int((v >> 21) & 0x0F);
    const int day = int((v >> 16) & 0x1F);
    const int hour = int((v >> 11) & 0x1F);
    const int minute = int((v >> 5) & 0x3F);
    const int second = int(v & 0x1F) * 2;
    const QDate date(year, month, day);
    if (!date.isValid() || !QTime::isValid(hour, minute, second))
        return {};
    return QDateTime(date, QTime(hour, minute, second));
}

} // namespace pos
