/*
 * Reads and writes program settings kept as text in the environment or in the ini file. The type
 * of the caller's default decides the result's type, and text that does not convert to it counts
 * as not given.
 */
#include "core/settings.h"

#include "core/paths.h"

#include <QSettings>

namespace pos {

namespace {
QString envName(const QString &key)
{
    // "database/port" becomes POS_DATABASE_PORT.
    QString name = QStringLiteral("POS_") + key.toUpper();
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return name;
}
} // namespace

QVariant readSetting(const QString &key, const QVariant &defaultValue)
{
    const QByteArray env = qgetenv(qPrintable(envName(key)));
    // A variable that is set but empty still counts: it gives an empty text, while for a number
    // the conversion fails and the ini file decides.
    if (!env.isNull()) {
        QVariant v(QString::fromLocal8Bit(env));
        if (v.convert(defaultValue.metaType()))
            return v;
    }
    QSettings ini(paths::programFile(QStringLiteral("pos.ini")), QSettings::IniFormat);
    QVariant v = ini.value(key, defaultValue);
    if (!v.convert(defaultValue.metaType()))
        return defaultValue;
    return v;
}

void writeSetting(const QString &key, const QVariant &value)
{
    QSettings ini(paths::programFile(QStringLiteral("pos.ini")), QSettings::IniFormat);
    ini.setValue(key, value);
}

} // namespace pos
