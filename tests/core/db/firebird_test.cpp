/*
 * Checks the Firebird layer from script text up to stored values. The script tests feed text to
 * the splitter and then run a script against a new file, following how a failure is reported with
 * script name and line. The database tests create and open files, take location texts apart into
 * host and path, and send amounts through the driver and back. The last ones cut a single
 * procedure out of the shipped schema and create it again. Errors are expected as DbError, and
 * tests that open their own connection use a unique name and remove it at the end.
 */
#include "core/db/currency.h"
#include "core/db/database.h"
#include "core/db/firebird.h"
#include "support/testdatabases.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

using namespace pos;
using namespace pos::db;

namespace {

// simplified() folds each run of white space into one blank, so the expected texts need not repeat
// the line breaks of a procedure body.
QStringList texts(const QList<ScriptStatement> &statements)
{
    QStringList out;
    for (const auto &s : statements)
        out << s.text.simplified();
    return out;
}

} // namespace

TEST(FirebirdScript, SplitsStatementsHonouringTermCommentsAndLiterals)
{
    // SET and COMMIT are used up by the splitter and do not come back as statements. A semicolon
    // ends a statement only outside comments, quotes and a SET TERM section, so the procedure
    // stays whole until its ^.
    const QString script = QStringLiteral(
        "SET SQL DIALECT 3;\n"
        "/* a comment; with a terminator */\n"
        "CREATE TABLE A (X VARCHAR(10)); -- trailing; comment\n"
        "INSERT INTO A VALUES ('it''s; fine -- not a comment /* nor this */');\n"
        "COMMIT;\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE P AS\n"
        "BEGIN\n"
        "  INSERT INTO A VALUES ('x'); /* inner; */\n"
        "END^\n"
        "SET TERM ; ^\n"
        "SELECT \"odd;name\" FROM A;\n");
    const auto statements = splitFirebirdScript(script);
    EXPECT_EQ(texts(statements),
              (QStringList{
                  QStringLiteral("CREATE TABLE A (X VARCHAR(10))"),
                  QStringLiteral("INSERT INTO A VALUES ('it''s; fine -- not a comment /* nor this */')"),
                  QStringLiteral("CREATE PROCEDURE P AS BEGIN INSERT INTO A VALUES ('x'); END"),
                  QStringLiteral("SELECT \"odd;name\" FROM A"),
              }));
    // Stops here if the count is wrong, because the lookups below would run past the end of the
    // list.
    ASSERT_EQ(statements.size(), 4);
    EXPECT_EQ(statements[0].line, 3);
    EXPECT_EQ(statements[2].line, 7);
    EXPECT_EQ(statements[3].line, 12);
}

TEST(FirebirdScript, ReportsBrokenScripts)
{
    // The third script shows that the unfinished statement is named and not the finished one
    // before it. In the fourth, SET TERM made ^ the terminator, so the semicolon after END closes
    // nothing.
    struct Case
    {
        const char *script;
        const char *expected;
    } cases[] = {
        {"CREATE TABLE A (X INTEGER);\n/* never closed", "comment opened on line 2"},
        {"INSERT INTO A VALUES ('open);", "quote opened on line 1"},
        {"CREATE TABLE A (X INTEGER);\nCREATE TABLE B (Y INTEGER)", "statement on line 2 has no terminator"},
        {"SET TERM ^ ;\nCREATE PROCEDURE P AS BEGIN END;\n", "has no terminator \"^\""},
    };
    for (const auto &c : cases) {
        try {
            splitFirebirdScript(QString::fromUtf8(c.script), QStringLiteral("broken.sql"));
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "no error for: " << c.script;
        } catch (const DbError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.expected))) << e.message().toStdString();
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("broken.sql"))) << e.message().toStdString();
        }
    }
}

TEST(FirebirdScript, FailingStatementIsNamedWithItsLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.fdb"));
    createFirebirdDatabase(path);
    const QString name = test::uniqueConnectionName();
    {
        // The handle and the query live in this inner block because Qt wants no copy of a
        // connection left when removeDatabase() is called.
        QSqlDatabase db = openFirebird(name, path);
        const QString script = QStringLiteral("CREATE TABLE A (X INTEGER);\n"
                                              "INSERT INTO A VALUES (1);\n"
                                              "\n"
                                              "INSERT INTO NOSUCHTABLE VALUES (2);\n"
                                              "INSERT INTO A VALUES (3);\n");
        try {
            runFirebirdScript(db, script, QStringLiteral("setup.sql"));
            FAIL() << "the script should fail";
        } catch (const DbError &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("setup.sql, statement on line 4 failed")))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("NOSUCHTABLE"))) << e.message().toStdString();
            // The statement is reported without its terminator, as it was sent to the engine.
            EXPECT_EQ(e.statement(), QStringLiteral("INSERT INTO NOSUCHTABLE VALUES (2)"));
        }
        // What ran before the failure stays; nothing after it ran.
        QSqlQuery q(db);
        // LIST joins all values of the column: "1" proves both halves at once, since a script that
        // went on would give 1,3.
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT LIST(X) FROM A")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("1"));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

TEST(FirebirdDatabase, CreateRefusesAnExistingFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.fdb"));
    createFirebirdDatabase(path);
    // The first call made the file, so the second must throw and not overwrite a database.
    EXPECT_THROW(createFirebirdDatabase(path), DbError);
}

TEST(FirebirdDatabase, OpeningAMissingFileSaysWhich)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing.gdb"));
    const QString name = test::uniqueConnectionName();
    try {
        openFirebird(name, path);
        ADD_FAILURE() << "a missing file opened";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
    }
    // Removing a name that is not registered does nothing in Qt, so this fits whether or not the
    // failed open left the name behind.
    QSqlDatabase::removeDatabase(name);
}

TEST(FirebirdDatabase, LocationsAreReadLikeTheConnectionFiles)
{
    // The text before the first colon is the host, with a port after the slash kept in it, and the
    // rest is passed on untouched, backslashes included. Without a host, a relative name is
    // resolved against the current folder.
    struct Case
    {
        QString text;
        QString host;
        QString path;
    } cases[] = {
        {QStringLiteral("srv1:/data/erp.gdb"), QStringLiteral("srv1"), QStringLiteral("/data/erp.gdb")},
        {QStringLiteral("192.168.1.5:C:\\pos\\ERP.GDB"), QStringLiteral("192.168.1.5"), QStringLiteral("C:\\pos\\ERP.GDB")},
        {QStringLiteral("srv1/3051:erp"), QStringLiteral("srv1/3051"), QStringLiteral("erp")},
        {QStringLiteral("/abs/pos.gdb"), QString(), QStringLiteral("/abs/pos.gdb")},
        {QStringLiteral("POSNORVANE.gdb"), QString(), QDir::current().absoluteFilePath(QStringLiteral("POSNORVANE.gdb"))},
    };
    for (const auto &c : cases) {
        const FirebirdLocation loc = parseFirebirdLocation(c.text);
        EXPECT_EQ(loc.host, c.host) << c.text.toStdString();
        EXPECT_EQ(loc.path, c.path) << c.text.toStdString();
    }
    // A drive path is a local file, mapped under the drive's folder.
    const FirebirdLocation drive = parseFirebirdLocation(QStringLiteral("C:\\data\\pos.gdb"));
    // A single letter before the colon is a drive and not a host named C. Only the end of the path
    // is compared, as the folder it is mapped under is not fixed here; the backslashes must have
    // become slashes.
    EXPECT_FALSE(drive.isRemote());
    EXPECT_TRUE(drive.path.endsWith(QStringLiteral("data/pos.gdb"))) << drive.path.toStdString();
}

// Money must survive the driver both ways, including values a double alone
// would spoil at four places.
TEST(FirebirdDatabase, NumericValuesRoundTripExactly)
{
    auto t = test::TestDatabase::terminal();
    // The list has both signs, the smallest step of 0.0001, zero, and amounts of 15 significant
    // digits, close to what a double can hold.
    const QStringList values = {
        QStringLiteral("36.4500"),    QStringLiteral("3.6122"),       QStringLiteral("-0.0001"),
        QStringLiteral("0.0001"),     QStringLiteral("0.1000"),       QStringLiteral("0.7000"),
        QStringLiteral("1.0005"),     QStringLiteral("-2.3335"),      QStringLiteral("4.0095"),
        QStringLiteral("1234567.8901"), QStringLiteral("-98765432.1099"), QStringLiteral("99999999999.9999"),
        QStringLiteral("-99999999999.9999"), QStringLiteral("0.0000"),
    };
    QSqlQuery q(t->connection());
    int id = 0;
    for (const QString &v : values) {
        ++id;
        q.prepare(QStringLiteral("INSERT INTO ITEMS (ID, PRICE) VALUES (?, ?)"));
        q.addBindValue(id);
        // Bound as text, so the amount does not pass through a double on its way in.
        q.addBindValue(Currency::fromString(v).toString());
        ASSERT_TRUE(q.exec()) << v.toStdString();
    }
    // The column is read twice: the cast shows what the engine stored, the plain value what the
    // driver hands over. A mismatch thus tells whether writing or reading went wrong.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ID, PRICE, CAST(PRICE AS VARCHAR(30)) FROM ITEMS ORDER BY ID")));
    int n = 0;
    while (q.next()) {
        // Ids were given in list order from 1, so with ORDER BY ID the row number is the index
        // into values.
        const QString expected = values[n++];
        EXPECT_EQ(q.value(2).toString(), expected) << "stored";
        bool ok = false;
        EXPECT_EQ(Currency::fromVariant(q.value(1), &ok).toString(), expected) << "read";
        EXPECT_TRUE(ok);
    }
    // Without this count, missing rows would pass unnoticed, because the loop checks just the rows
    // it gets.
    EXPECT_EQ(n, values.size());
}

TEST(FirebirdDatabase, SchemaScriptsShipWithTheProgram)
{
    EXPECT_TRUE(terminalSchemaScript().contains(QStringLiteral("CREATE TABLE CURRFAC")));
    EXPECT_TRUE(backofficeSchemaScript().contains(QStringLiteral("CREATE TABLE STOCK")));
    const QString doempty = creationStatement(terminalSchemaScript(), QStringLiteral("DOEMPTY"));
    EXPECT_TRUE(doempty.startsWith(QStringLiteral("CREATE PROCEDURE DOEMPTY")));
    EXPECT_TRUE(doempty.trimmed().endsWith(QStringLiteral("END")));
    // The name has to match as a whole; the beginning of a longer name finds nothing and gives an
    // empty text.
    EXPECT_TRUE(creationStatement(terminalSchemaScript(), QStringLiteral("DOEMPT")).isEmpty());
}

// The id repair drops DOEMPTY and creates it again from its text.
TEST(FirebirdDatabase, PostingProcedureCanBeRecreatedFromItsText)
{
    auto t = test::TestDatabase::terminal();
    QSqlQuery q(t->connection());
    ASSERT_TRUE(q.exec(QStringLiteral("DROP PROCEDURE DOEMPTY")));
    // The text goes straight to the driver, which knows no SET TERM, so it has to be the bare
    // statement up to its END.
    ASSERT_TRUE(q.exec(creationStatement(terminalSchemaScript(), QStringLiteral("DOEMPTY"))));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'DOEMPTY'")));
    ASSERT_TRUE(q.next());
    // One row in the system table shows that the procedure exists again after the drop.
    EXPECT_EQ(q.value(0).toInt(), 1);
}
