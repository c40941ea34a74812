#pragma once

#include "core/db/currency.h"

#include <QString>
#include <QVariant>

namespace pos::reports {

// Numbers: sections "positive;negative;zero" of '0' (digit always shown),
// '#' (digit when significant), ',' (thousands grouping), '.' (decimal
// point), anything else or quoted text shown as it stands. A negative value
// without its own section gets a leading minus. "#,0.00;-#,0.00" shows
// 1234.5 as "1,234.50"; "#,0" shows 1234.6 as "1,235".
QString formatNumber(Currency value, const QString &format);

// Dates and times with Qt's pattern letters ("dd/MM/yyyy", "hh:mm").
// A value that is not a number or a date is shown as text. An empty format
// gives the default display: numbers without trailing zeros, dates as
// "dd/MM/yyyy", date-times as "dd/MM/yyyy hh:mm".
QString formatValue(const QVariant &value, const QString &format = {});

Currency toCurrency(const QVariant &value);

} // namespace pos::reports
