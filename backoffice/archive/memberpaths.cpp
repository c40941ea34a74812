/*
 * Translates between local paths and drive-style member names. Drive letters are mapped to folders
 * by driveRoot, which both directions share, so a name made by windowsMemberName leads back to the
 * same file while the POS_DRIVE_ variables stay unchanged. On the way back, restoreDestination
 * picks the base folder and the part of the stored name to use, and joinBelow builds the path and
 * has the last word on whether it lies below that folder. A refusal is told by an empty path with
 * a reason.
 */
#include "backoffice/archive/memberpaths.h"

#include <QDir>
#include <QRegularExpression>

namespace pos {

namespace {

bool isDriveForm(const QString &name)
{
    // The size is tested first because at() needs a valid index. "C:" alone passes, but "C:file"
    // does not, as it has no separator in third place.
    return name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter()
        && name.at(0).unicode() < 128 && (name.size() == 2 || name.at(2) == QLatin1Char('\\')
                                          || name.at(2) == QLatin1Char('/'));
}

bool insideFolder(const QString &path, const QString &folder)
{
    const QString root = QDir::cleanPath(folder);
    const QString p = QDir::cleanPath(path);
    if (root == QLatin1String("/"))
        return p.size() > 1 && p.startsWith(root);
    // The slash is part of the prefix so that /data2/x does not count as inside /data. The folder
    // itself is not inside either.
    return p.startsWith(root + QLatin1Char('/')) && p.size() > root.size() + 1;
}

// Joins the parts of a relative stored path below folder, refusing any part
// that climbs or is empty at the end.
RestoreTarget joinBelow(const QString &folder, const QString &relative, const QString &storedName)
{
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = rel.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty() || rel.endsWith(QLatin1Char('/')))
        return {{}, QStringLiteral("the member \"%1\" names no file").arg(storedName)};
    // A ".." is refused wherever it stands, even in "a\..\b", which would stay below the folder.
    // This must come before cleanPath, which would fold such parts away.
    for (const QString &part : parts) {
        if (part == QLatin1String(".."))
            return {{}, QStringLiteral("the member \"%1\" leads outside the target folder").arg(storedName)};
    }
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + parts.join(QLatin1Char('/')));
    // Catches what the loop lets through: a relative path of "." cleans to the folder itself,
    // which is no file.
    if (!insideFolder(path, folder))
        return {{}, QStringLiteral("the member \"%1\" leads outside the target folder").arg(storedName)};
    return {path, {}};
}

} // namespace

QString driveRoot(QChar letter)
{
    const QString env = qEnvironmentVariable(qPrintable(QStringLiteral("POS_DRIVE_") + letter.toUpper()));
    return QDir(env.isEmpty() ? QDir::currentPath() : env).absolutePath();
}

QString windowsMemberName(const QString &localPath)
{
    const QString path = QDir::cleanPath(QDir(localPath).absolutePath());
    QChar best;
    int bestLength = -1;
    // C first, so that it wins when several drives share a folder.
    for (const char c : QByteArrayView("CDEFGHIJKLMNOPQRSTUVWXYZAB")) {
        const QChar letter = QLatin1Char(c);
        const bool configured = !qEnvironmentVariableIsEmpty(qPrintable(QStringLiteral("POS_DRIVE_") + letter));
        // C takes part even when unset, with the working folder as its root.
        if (!configured && c != 'C')
            continue;
        const QString root = QDir::cleanPath(driveRoot(letter));
        const bool holds = path == root || insideFolder(path, root);
        // The strict comparison keeps the earlier letter on a tie. With C on /srv and D on
        // /srv/data, /srv/data/x.db matches both, and D wins with 9 characters against 4.
        if (holds && root.size() > bestLength) {
            best = letter;
            bestLength = int(root.size());
        }
    }
    QString rest;
    if (bestLength < 0) {
        best = QLatin1Char('C');
        rest = path.mid(1);
    } else {
        const QString root = QDir::cleanPath(driveRoot(best));
        // The root "/" already ends in its separator, so one character is cut; other roots need
        // one more than their length. For the root folder itself the rest is empty.
        rest = path.mid(root == QLatin1String("/") ? 1 : root.size() + 1);
    }
    rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return QString(best) + QLatin1String(":\\") + rest;
}

QString memberFileName(const QString &storedName)
{
    qsizetype cut = -1;
    for (QChar c : {QLatin1Char('\\'), QLatin1Char('/'), QLatin1Char(':')})
        cut = qMax(cut, storedName.lastIndexOf(c));
    // Without a separator cut is still -1, and mid(0) returns the whole name.
    return storedName.mid(cut + 1);
}

QString localFolder(const QString &folder)
{
    if (isDriveForm(folder)) {
        QString rest = folder.mid(3);
        rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString root = driveRoot(folder.at(0));
        // "d:" and "d:\" both leave an empty rest and give the drive's folder itself.
        return rest.isEmpty() ? root : QDir::cleanPath(root + QLatin1Char('/') + rest);
    }
    return QDir::cleanPath(QDir(folder).absolutePath());
}

RestoreTarget restoreDestination(const QString &targetFolder, const QString &storedName,
                                 bool fullPath)
{
    if (storedName.contains(QChar(0)))
        return {{}, QStringLiteral("the member \"%1\" has a NUL in its name").arg(storedName)};
    if (targetFolder.isEmpty()) {
        if (!isDriveForm(storedName))
            return {{}, QStringLiteral("the member \"%1\" has no drive to restore it to").arg(storedName)};
        return joinBelow(driveRoot(storedName.at(0)), storedName.mid(3), storedName);
    }
    const QString folder = localFolder(targetFolder);
    if (fullPath)
        return joinBelow(folder, storedName.mid(3), storedName);
    const QString name = memberFileName(storedName);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return {{}, QStringLiteral("the member \"%1\" names no file inside the target folder").arg(storedName)};
    return joinBelow(folder, name, storedName);
}

} // namespace pos
