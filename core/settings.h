#pragma once

#include <QString>
#include <QVariant>

// Settings of the program itself (not of the terminal: those live in the
// CONFIGS row). Each setting declares its key and default once, next to its
// type, and is read through that one place. A value comes from the
// environment variable POS_<KEY> (upper case, '/' as '_'), else from
// "pos.ini" in the program folder, else the default.
namespace pos {

QVariant readSetting(const QString &key, const QVariant &defaultValue);

template <typename T>
class Setting
{
public:
    constexpr Setting(const char *key, T defaultValue)
        : m_key(key), m_default(std::move(defaultValue)) {}

    T value() const { return readSetting(QString::fromLatin1(m_key), QVariant::fromValue(m_default)).template value<T>(); }
    operator T() const { return value(); }
    const char *key() const { return m_key; }
    T defaultValue() const { return m_default; }

private:
    const char *m_key;
    T m_default;
};

// Raw access behind Setting<T>.
QVariant readSetting(const QString &key, const QVariant &defaultValue);
// Writes to "pos.ini" in the program folder.
void writeSetting(const QString &key, const QVariant &value);

namespace settings {
// Credentials of the program's database connections and of the maintenance.
inline const Setting<QString> dbUser{"database/user", QStringLiteral("ruviroved")};
inline const Setting<QString> dbPassword{"database/password", QStringLiteral("masterkey")};
inline const Setting<QString> adminUser{"database/adminuser", QStringLiteral("sysdba")};
inline const Setting<QString> adminPassword{"database/adminpassword", QStringLiteral("masterkey")};
inline const Setting<int> serverPort{"database/port", 3050};
} // namespace settings

} // namespace pos
