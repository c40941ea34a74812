#pragma once

#include <QDateTime>

// File times as packages store them: DOS date-time in local time, date in
// the high 16 bits, time in the low 16 bits, two-second steps.
namespace pos {

// Times before 1980 or after 2107 (outside the form) are clamped to its ends.
qint32 toDosDateTime(const QDateTime &time);
// An invalid QDateTime when the value holds no real date or time.
QDateTime fromDosDateTime(qint32 value);

} // namespace pos
