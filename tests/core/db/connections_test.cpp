// Where the two connections go: "ip.txt" for the back office, the chosen
// terminal or "ip2.txt" for the terminal database.
#include "core/db/connections.h"
#include "core/paths.h"
#include "support/testdatabases.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace pos;
using namespace pos::db;
using pos::test::TestDatabase;

namespace {

// Makes a temporary folder the program folder, where the "ip" files are looked up, and puts two
// terminals and a back office in it. The tests then write those files and check which database
// gets opened.
class ConnectionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The program folder is a setting of the whole process; the old one is kept so that
        // TearDown can put it back for other tests.
        previousProgramFolder = paths::programFolder();
        paths::setProgramFolder(dir.path());
        test::makeDatabaseFile(TestDatabase::Kind::Terminal, dir.filePath(QStringLiteral("till1.gdb")));
        test::makeDatabaseFile(TestDatabase::Kind::Terminal, dir.filePath(QStringLiteral("till2.gdb")));
        test::makeDatabaseFile(TestDatabase::Kind::Backoffice, dir.filePath(QStringLiteral("ERP.GDB")));
        // Tell the files apart by their settings row.
        markTerminal(QStringLiteral("till1.gdb"), QStringLiteral("Till one"));
        markTerminal(QStringLiteral("till2.gdb"), QStringLiteral("Till two"));
    }

    void TearDown() override { paths::setProgramFolder(previousProgramFolder); }

    // Writes the name through a connection of its own and removes it afterwards. This runs before
    // a test writes "ip2.txt", which would send both markings to the same file.
    void markTerminal(const QString &file, const QString &name)
    {
        Connections c(test::uniqueConnectionName(), test::uniqueConnectionName());
        c.connectPos(dir.filePath(file)).exec(QStringLiteral("UPDATE CONFIGS SET CASHNAME = :n"), {{QStringLiteral("n"), name}});
        c.pos().remove();
    }

    // Replaces the file's content. It is opened without text mode, so line ends are written just
    // as given, and closed on return, before a connect reads it.
    void writeFile(const QString &name, const QByteArray &text)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    QString cashName(Database &db) { return db.scalar(QStringLiteral("SELECT CASHNAME FROM CONFIGS")).toString(); }

    QTemporaryDir dir;
    QString previousProgramFolder;
};

} // namespace

TEST_F(ConnectionsTest, ServerComesFromTheFirstLineOfIpTxt)
{
    // The first line ends in a carriage return and another line follows; neither may end up in the
    // path.
    writeFile(QStringLiteral("ip.txt"), dir.filePath(QStringLiteral("ERP.GDB")).toUtf8() + "\r\nsecond line\r\n");
    const QString name = test::uniqueConnectionName();
    // The second name is the server's, as the check on connectionName() below shows.
    Connections c(test::uniqueConnectionName(), name);
    Database &server = c.connectServer();
    EXPECT_TRUE(c.isServerConnected());
    EXPECT_TRUE(server.hasTable(QStringLiteral("STOCK")));
    EXPECT_EQ(server.connectionName(), name);
    c.disconnectAll();
    EXPECT_FALSE(c.isServerConnected());
    server.remove();
}

TEST_F(ConnectionsTest, MissingOrBlankIpTxtIsAClearError)
{
    Connections c(test::uniqueConnectionName(), test::uniqueConnectionName());
    try {
        c.connectServer();
        ADD_FAILURE() << "connected without ip.txt";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("\"ip.txt\" is missing"))) << e.message().toStdString();
    }
    // Now the file exists but its first line is only blanks, which must give a different message.
    // The same Connections object is used again, so a failed connect doesn't spoil the next try.
    writeFile(QStringLiteral("ip.txt"), "  \n");
    try {
        c.connectServer();
        ADD_FAILURE() << "connected with a blank ip.txt";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("is empty"))) << e.message().toStdString();
    }
}

TEST_F(ConnectionsTest, TerminalIsTheChosenOneUnlessIp2TxtNamesAnother)
{
    Connections c(test::uniqueConnectionName(), test::uniqueConnectionName());
    // The reference is taken once and used to the end: later connects change the database behind
    // it.
    Database &pos = c.connectPos(dir.filePath(QStringLiteral("till1.gdb")));
    EXPECT_EQ(cashName(pos), QStringLiteral("Till one"));
    c.connectPos(dir.filePath(QStringLiteral("till2.gdb")));
    EXPECT_EQ(cashName(pos), QStringLiteral("Till two")) << "the same handle follows the new choice";

    // ip2.txt wins on every connect, whatever terminal is chosen.
    writeFile(QStringLiteral("ip2.txt"), dir.filePath(QStringLiteral("till1.gdb")).toUtf8() + "\n");
    c.reconnectPos();
    EXPECT_EQ(cashName(pos), QStringLiteral("Till one"));
    c.connectPos(dir.filePath(QStringLiteral("till2.gdb")));
    EXPECT_EQ(cashName(pos), QStringLiteral("Till one"));
    // The choice is remembered even while "ip2.txt" overrules it: till2 is chosen, till1 is open.
    // That is how the reconnect below finds till2 again.
    EXPECT_EQ(c.chosenTerminal(), dir.filePath(QStringLiteral("till2.gdb")));

    // Without the file the choice counts again.
    QFile::remove(dir.filePath(QStringLiteral("ip2.txt")));
    c.reconnectPos();
    EXPECT_EQ(cashName(pos), QStringLiteral("Till two"));
    c.disconnectAll();
    pos.remove();
}

TEST_F(ConnectionsTest, MissingTerminalFileIsNamedInTheError)
{
    Connections c(test::uniqueConnectionName(), test::uniqueConnectionName());
    const QString missing = dir.filePath(QStringLiteral("nowhere.gdb"));
    try {
        c.connectPos(missing);
        ADD_FAILURE() << "opened a missing file";
    } catch (const DbError &e) {
        // The message has to hold the full path, so the user can see which file was looked for.
        EXPECT_TRUE(e.message().contains(missing)) << e.message().toStdString();
    }
    EXPECT_FALSE(c.isPosConnected());
    // The handle exists even though opening failed, and is still removed.
    c.pos().remove();
}

TEST_F(ConnectionsTest, DefaultTerminalLivesInTheWorkingFolder)
{
    // The default follows the current directory, not the program folder set by the fixture.
    EXPECT_EQ(Connections::defaultTerminalPath(), QDir::current().absoluteFilePath(QStringLiteral("POSNORVANE.gdb")));
    // With no "ip2.txt" in the program folder, the chosen path comes back unchanged.
    EXPECT_EQ(Connections::posLocation(QStringLiteral("x.gdb")), QStringLiteral("x.gdb"));
}
