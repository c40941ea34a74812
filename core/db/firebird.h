#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

// Firebird databases: creating the files, running the schema scripts, and
// opening connections through Qt's QIBASE driver.
//
// Where a database lives is given as text, the way "ip.txt" holds it:
//   - a plain path ("POSNORVANE.gdb", "/srv/pos/erp.gdb") opens the file with
//     the embedded engine, relative paths against the working folder;
//   - a Windows drive path ("C:\data\erp.gdb") is mapped to this machine
//     (paths::mapWindowsPath) and opened embedded;
//   - "host:path" or "host/port:path" reaches a Firebird server; the path is
//     the server's and is passed on untouched.
//
// Numbers: connections read NUMERIC columns with QSql::HighPrecision. The
// driver carries them through a double on both ways, so values are exact up
// to 15 significant digits (|value| below 100,000,000,000 at four places);
// bind a Currency as its exact text (Currency::toString()) and read the
// column with Currency::fromVariant, which accepts the driver's exponent
// forms ("-1e-04").
namespace pos::db {

// The connection text as handed to the Firebird client.
struct FirebirdLocation
{
    QString host; // empty: embedded engine, local file
    QString path; // absolute local path, or the server's path
    bool isRemote() const { return !host.isEmpty(); }
    QString connectString() const { return isRemote() ? host + QLatin1Char(':') + path : path; }
};
FirebirdLocation parseFirebirdLocation(const QString &text);

// Creates an empty database (default character set UTF8) at the location.
// Refuses an existing local file. Throws DbError.
void createFirebirdDatabase(const QString &location, const QString &user, const QString &password);
// The same with the program's database credentials (settings::dbUser/dbPassword).
void createFirebirdDatabase(const QString &location);

// One statement of an isql script, with the line it starts on (1-based).
struct ScriptStatement
{
    QString text;
    int line = 0;
};

// Splits an isql script into its statements: comments dropped (not inside
// string literals), SET TERM honoured, isql's own commands (SET TERM, SET
// SQL DIALECT, SET NAMES, SET AUTODDL, ...) and COMMIT left out. Throws
// DbError on an unterminated comment, literal or statement.
QList<ScriptStatement> splitFirebirdScript(const QString &script, const QString &scriptName = QString());

// Runs a script on an open Firebird connection, one statement after the
// other, each committed when it has run (DDL must be committed before the
// next statement can use it). A failing statement stops the run and throws
// DbError naming the script, the line and the statement; what ran before
// it stays.
void runFirebirdScript(const QSqlDatabase &db, const QString &script, const QString &scriptName);
void runFirebirdScriptFile(const QSqlDatabase &db, const QString &fileName);

// Registers (or re-targets, closing it first) a QIBASE connection under
// connectionName for the location and credentials, with QSql::HighPrecision,
// without opening it.
QSqlDatabase configureFirebird(const QString &connectionName, const QString &location,
                               const QString &user, const QString &password);

// Opens a QIBASE connection registered under connectionName (replacing the
// settings of an existing one of that name) with QSql::HighPrecision.
// Throws DbError with the driver's message when it cannot be opened.
QSqlDatabase openFirebird(const QString &connectionName, const QString &location,
                          const QString &user, const QString &password);
// The same with the program's database credentials.
QSqlDatabase openFirebird(const QString &connectionName, const QString &location);

// The schema scripts the program ships (db/terminal.sql, db/backoffice.sql).
QString terminalSchemaScript();
QString backofficeSchemaScript();

// The creation statement of a procedure (or trigger) in a script, as it is
// executed ("CREATE PROCEDURE DOEMPTY ..."); empty when the script has none.
QString creationStatement(const QString &script, const QString &objectName);

// Creates a database file and builds the schema in it. Throws DbError; a
// file left half-built by a failing script is removed.
void createTerminalDatabase(const QString &location);
void createBackofficeDatabase(const QString &location);

} // namespace pos::db
