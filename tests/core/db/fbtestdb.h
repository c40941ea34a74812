#pragma once

// A small Firebird database for the dataset tests: created with isql in a
// temporary folder, opened with the embedded engine.

#include "core/db/database.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pos::testing {

inline QString runIsql(const QString &script, const QString &workDir)
{
    const QString file = workDir + QStringLiteral("/script.sql");
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("cannot write the script");
    f.write(script.toUtf8());
    f.close();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-i"), file});
    if (!p.waitForFinished(60000))
        return QStringLiteral("isql-fb did not finish");
    const QString out = QString::fromUtf8(p.readAll());
    if (p.exitCode() != 0)
        return out.isEmpty() ? QStringLiteral("isql-fb failed") : out;
    return QString();
}

// Creates dir/name.fdb with the given DDL (isql syntax, SET TERM for
// procedures) and opens it. Fails the test on any error.
inline db::Database createFirebird(const QTemporaryDir &dir, const QString &name, const QString &ddl)
{
    const QString path = dir.filePath(name + QStringLiteral(".fdb"));
    QFile::remove(path);
    const QString script = QStringLiteral("SET SQL DIALECT 3;\nCREATE DATABASE '%1' USER 'SYSDBA' PASSWORD 'masterkey' "
                                          "DEFAULT CHARACTER SET UTF8;\n%2\nCOMMIT;\n")
                               .arg(path, ddl);
    const QString error = runIsql(script, dir.path());
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return db::Database::openFirebird(path, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"), name);
}

inline QString readSourceFile(const QString &relative)
{
    QFile f(QStringLiteral(POS_SOURCE_DIR "/") + relative);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

} // namespace pos::testing
