/*
 * Decides which sale buttons appear and keeps an alternating copy of the terminal database.
 */
#include "core/posnv.h"

#include "core/paths.h"
#include "core/userrights.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pos::posnv {

bool settingReadsYes(const QString &value)
{
    // Borrows the rule for user rights, so settings and rights read a yes in the same way.
    return UserRights::granted(UserRight{"", RightComparison::YesReading}, std::optional<QString>(value));
}

SaleButtons saleButtons(const std::function<QString(const QString &column)> &config)
{
    SaleButtons b;
    if (!config)
        return b;
    b.bar = settingReadsYes(config(QStringLiteral("POSBAR")));
    b.cash = settingReadsYes(config(QStringLiteral("POSTOUSH")));
    b.rest = settingReadsYes(config(QStringLiteral("POSTOUCH")));
    return b;
}

QString dailyCopyName(const QDate &day)
{
    // The 31st and the 1st are both odd, so the copy made on the 1st replaces that of the 31st.
    return day.day() % 2 == 1 ? QStringLiteral("c:\\POSNORVANE.gdbU") : QStringLiteral("c:\\POSNORVANE.gdbp");
}

bool makeDailyCopy(const QDate &day)
{
    const QString source = paths::workingFile(QString::fromLatin1(kTerminalDatabaseFile));
    const QString target = paths::mapWindowsPath(dailyCopyName(day));
    if (!QFileInfo::exists(source))
        return false;
    QDir().mkpath(QFileInfo(target).absolutePath());
    const QString partial = target + QStringLiteral(".part");
    // QFile::copy does not overwrite, so a leftover partial file would block the copy.
    QFile::remove(partial);
    if (!QFile::copy(source, partial))
        return false;
    // QFile::rename does not overwrite either; the older copy goes only once the new one is
    // complete.
    QFile::remove(target);
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        return false;
    }
    return true;
}

} // namespace pos::posnv
