#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace pos {

// Splits text at separator outside double quotes. Quotes toggle the quoted
// state and are dropped (two in a row are no escaped quote); a separator
// inside quotes is kept. A trailing unquoted separator adds no empty last
// field; an empty text gives no field. The list is emptied first.
void SplitQuoted(QStringList &list, const QString &text, QChar separator);
QStringList SplitQuoted(const QString &text, QChar separator);

} // namespace pos
