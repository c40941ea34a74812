/*
 * Turns the names the program uses for files, drives and devices into Linux paths. Folders and
 * environment variables are looked up at each call, so a changed override, variable or current
 * directory takes effect at once. The helpers for single files build on the folder functions.
 */
#include "core/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

namespace pos::paths {

namespace {
QString &programFolderOverride()
{
    static QString dir;
    return dir;
}
} // namespace

QString programFolder()
{
    // A folder given through setProgramFolder wins over POS_PROGRAM_DIR.
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    const QString env = qEnvironmentVariable("POS_PROGRAM_DIR");
    if (!env.isEmpty())
        return QDir(env).absolutePath();
    // applicationDirPath needs an application object; before one exists the current directory
    // stands in.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void setProgramFolder(const QString &dir)
{
    // Stored as an absolute path, so a later change of the current directory does not move it. An
    // empty dir removes the override.
    programFolderOverride() = dir.isEmpty() ? QString() : QDir(dir).absolutePath();
}

QString workingFolder()
{
    return QDir::currentPath();
}

QString programFile(const QString &name)
{
    return QDir(programFolder()).filePath(name);
}

QString workingFile(const QString &name)
{
    return QDir(workingFolder()).filePath(name);
}

QString mapWindowsPath(const QString &path)
{
    static const QRegularExpression drive(QStringLiteral("^([A-Za-z]):[\\\\/]?(.*)$"));
    const auto m = drive.match(path);
    if (!m.hasMatch())
        return QDir::fromNativeSeparators(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
    // Upper case makes "d:\data" and "D:\data" read the same variable: with POS_DRIVE_D set to
    // /mnt/d, both give /mnt/d/data.
    const QString letter = m.captured(1).toUpper();
    QString root = qEnvironmentVariable(qPrintable(QStringLiteral("POS_DRIVE_") + letter));
    if (root.isEmpty())
        root = workingFolder();
    QString rest = m.captured(2);
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return rest.isEmpty() ? QDir(root).absolutePath() : QDir(root).filePath(rest);
}

QString serialDevice(int port)
{
    const QString env = qEnvironmentVariable(qPrintable(QStringLiteral("POS_COM%1").arg(port)));
    if (!env.isEmpty())
        return env;
    // Ports count from 1 and the devices from 0, so port 1 is /dev/ttyS0.
    return QStringLiteral("/dev/ttyS%1").arg(port - 1);
}

QString printerDevice()
{
    const QString env = qEnvironmentVariable("POS_PRN_DEVICE");
    return env.isEmpty() ? QStringLiteral("/dev/usb/lp0") : env;
}

bool matchesMask(const QString &fileName, const QString &mask)
{
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(
                                    mask, QRegularExpression::UnanchoredWildcardConversion),
                                QRegularExpression::CaseInsensitiveOption);
    // The group makes the anchors hold for the whole pattern: "*.fr3" matches "ZED.FR3" but not
    // "zed.fr3.bak".
    return QRegularExpression(QStringLiteral("^(?:%1)$").arg(re.pattern()),
                              QRegularExpression::CaseInsensitiveOption)
        .match(fileName)
        .hasMatch();
}

QString firstLine(const QString &path, bool *ok)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (ok)
            *ok = false;
        return {};
    }
    // A readable but empty file also gives an empty text; only ok tells it from a missing one.
    if (ok)
        *ok = true;
    QTextStream in(&f);
    return in.readLine().trimmed();
}

} // namespace pos::paths
