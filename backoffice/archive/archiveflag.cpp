/*
 * Compares a file's present modification time, seconds and nanoseconds, with the one stored at its
 * last backup; clearing the flag stores the present time.
 */
#include "backoffice/archive/archiveflag.h"

#include <QFile>

#include <sys/stat.h>
#include <sys/xattr.h>

namespace pos {

namespace {
constexpr const char *AttributeName = "user.pos.archived";

QByteArray modificationStamp(const QByteArray &path)
{
    struct stat st {};
    if (::stat(path.constData(), &st) != 0)
        return {};
    return QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.' + QByteArray::number(qint64(st.st_mtim.tv_nsec));
}
} // namespace

bool hasArchiveFlag(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    const QByteArray stamp = modificationStamp(native);
    char stored[64];
    const ssize_t n = ::getxattr(native.constData(), AttributeName, stored, sizeof stored);
    // A missing or unreadable attribute counts as set. If stat fails the stamp is empty, which
    // differs from whatever was read, so the flag is set then too.
    return n <= 0 || QByteArray(stored, int(n)) != stamp;
}

bool clearArchiveFlag(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    const QByteArray stamp = modificationStamp(native);
    if (stamp.isEmpty())
        return false;
    return ::setxattr(native.constData(), AttributeName, stamp.constData(), size_t(stamp.size()), 0) == 0;
}

} // namespace pos
