/*
 * Plays the users table from rows held in memory. A successful locatePassword moves current to the
 * first row with that password, and the two getters read from there. A failed search leaves the
 * position as it was, which is row 0 at the start.
 */
#pragma once

#include "core/supervisor.h"

#include <QList>
#include <QMap>
#include <QString>

namespace pos::test {

// A users table of rows built in the test: column name to text.
class FakeUsers : public UsersTable
{
public:
    QList<QMap<QString, QString>> rows;
    int current = 0;

    FakeUsers &add(const QString &name, const QString &pass, const QMap<QString, QString> &rights = {})
    {
        QMap<QString, QString> row = rights;
        row.insert(QStringLiteral("username"), name);
        row.insert(QStringLiteral("pass"), pass);
        rows << row;
        return *this;
    }

    bool locatePassword(const QString &pass) override
    {
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].value(QStringLiteral("pass")) == pass) {
                current = i;
                return true;
            }
        return false;
    }
    QString currentPassword() const override { return rows.value(current).value(QStringLiteral("pass")); }
    std::optional<QString> currentValue(const QString &column) const override
    {
        // QList::value gives an empty row when current is out of range, so an empty table yields
        // nullopt and not a crash.
        const QMap<QString, QString> row = rows.value(current);
        if (!row.contains(column))
            return std::nullopt;
        return row.value(column);
    }
};

} // namespace pos::test
