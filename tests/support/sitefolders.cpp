/*
 * Lays out a terminal site on disk and points the process at it. The constructor creates the
 * folders, switches the current folder, program folder and drive variable, then writes both
 * databases and the file naming the back office. These settings belong to the whole process, so
 * two sites must not overlap in time.
 */
#include "support/sitefolders.h"

#include "core/paths.h"
#include "support/testdatabases.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace pos::test {

void writeTextFile(const QString &path, const QString &text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // Records a test failure without throwing, so the caller carries on.
        ADD_FAILURE() << "cannot write " << path.toStdString();
        return;
    }
    f.write(text.toUtf8());
}

SiteFolders::SiteFolders(const QString &root, DriveC drive)
    : m_oldCwd(QDir::currentPath())
{
    const QDir top(root);
    programDir = top.filePath(QStringLiteral("prog"));
    workDir = top.filePath(QStringLiteral("work"));
    // With WorkFolder both names share one path, and the second mkpath below finds it already
    // there.
    driveC = drive == DriveC::OwnFolder ? top.filePath(QStringLiteral("c")) : workDir;
    QDir().mkpath(programDir);
    QDir().mkpath(workDir);
    QDir().mkpath(driveC);
    QDir::setCurrent(workDir);
    paths::setProgramFolder(programDir);
    qputenv("POS_DRIVE_C", driveC.toUtf8());
    terminalPath = QDir(workDir).filePath(QStringLiteral("POSNORVANE.gdb"));
    backofficePath = top.filePath(QStringLiteral("ERP.GDB"));
    makeDatabaseFile(TestDatabase::Kind::Terminal, terminalPath);
    makeDatabaseFile(TestDatabase::Kind::Backoffice, backofficePath);
    writeTextFile(QDir(programDir).filePath(QStringLiteral("ip.txt")), backofficePath + QStringLiteral("\r\n"));
}

SiteFolders::~SiteFolders()
{
    QDir::setCurrent(m_oldCwd);
    paths::setProgramFolder(QString());
    qunsetenv("POS_DRIVE_C");
}

} // namespace pos::test
