// The id procedures hand out numbers that never repeat, whoever asks: two
// connections of this process and a second process (isql) at the same time.
// This binary runs with FIREBIRD set to the SuperClassic engine folder so
// that the second process can open the file while this one holds it.
#include "support/testdatabases.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

using pos::test::TestDatabase;

namespace {

int callProcedure(QSqlDatabase db, const QString &name)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("EXECUTE PROCEDURE %1").arg(name)) || !q.next()) {
        ADD_FAILURE() << name.toStdString() << ": " << q.lastError().text().toStdString();
        return -1;
    }
    return q.value(0).toInt();
}

} // namespace

TEST(IdProcedures, NeverRepeatAcrossConnectionsAndProcesses)
{
    ASSERT_EQ(qEnvironmentVariable("FIREBIRD"), pos::test::sharedEngineFolder());
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty())
        GTEST_SKIP() << "isql-fb (firebird3.0-utils) is not installed";

    auto t = TestDatabase::terminal();
    QSqlDatabase first = t->connection();
    QSqlDatabase second = t->openAnother();
    const QStringList procedures = {QStringLiteral("GETNEXTC"), QStringLiteral("GETITEMS"), QStringLiteral("GETFNO")};
    constexpr int perCaller = 150;

    QString input;
    for (int i = 0; i < perCaller; ++i)
        for (const QString &p : procedures)
            input += QStringLiteral("EXECUTE PROCEDURE %1;\n").arg(p);
    QProcess other;
    other.setProgram(isql);
    other.setArguments({QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("ruviroved"), t->path()});
    other.start();
    ASSERT_TRUE(other.waitForStarted());
    other.write(input.toUtf8());
    other.closeWriteChannel();

    std::map<QString, QList<int>> seen;
    for (int i = 0; i < perCaller; ++i)
        for (const QString &p : procedures) {
            seen[p] << callProcedure(first, p);
            seen[p] << callProcedure(second, p);
        }
    ASSERT_TRUE(other.waitForFinished(60000));
    ASSERT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();

    // isql prints a header and the value for each call, in the order given.
    const QStringList lines = QString::fromUtf8(other.readAllStandardOutput()).split(QLatin1Char('\n'));
    QList<int> values;
    for (const QString &l : lines) {
        bool ok = false;
        const int v = l.trimmed().toInt(&ok);
        if (ok)
            values << v;
    }
    ASSERT_EQ(values.size(), perCaller * procedures.size());
    for (int i = 0; i < values.size(); ++i)
        seen[procedures[i % procedures.size()]] << values[i];

    for (const QString &p : procedures) {
        const QList<int> &all = seen[p];
        EXPECT_EQ(all.size(), 3 * perCaller) << p.toStdString();
        const QSet<int> distinct(all.begin(), all.end());
        EXPECT_EQ(distinct.size(), all.size()) << p.toStdString() << " handed out a number twice";
        EXPECT_FALSE(distinct.contains(-1));
    }
}

// The numbers survive the connection: a reopened database goes on past them.
TEST(IdProcedures, GoOnAfterReconnecting)
{
    auto t = TestDatabase::terminal();
    const int before = callProcedure(t->connection(), QStringLiteral("GETNEXTC"));
    t->closeAll();
    t->reopen();
    EXPECT_GT(callProcedure(t->connection(), QStringLiteral("GETNEXTC")), before);
}
