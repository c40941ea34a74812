/*
 * Creates Firebird databases, opens them through Qt's QIBASE driver and runs isql-style scripts on
 * them. Creating and connecting both start from parseFirebirdLocation, so they agree on what a
 * location text means. Creation uses the Firebird client API, since Qt can only connect to a
 * database that exists. Scripts are split here into single statements, which are then executed one
 * by one. Failures are thrown as DbError, with the failing statement attached where there is one.
 */
#include "core/db/firebird.h"

#include "core/db/database.h"
#include "core/paths.h"
#include "core/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <ibase.h>

namespace pos::db {

namespace {

// A slash must follow the colon: C:\data and C:/data qualify, C:data does not.
bool isWindowsDrivePath(const QString &text)
{
    return text.size() >= 3 && text[0].isLetter() && text[1] == QLatin1Char(':')
        && (text[2] == QLatin1Char('\\') || text[2] == QLatin1Char('/'));
}

// Makes an SQL text literal; an apostrophe inside is doubled, so a'b becomes 'a''b'.
QString quoted(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

QString statusText(const ISC_STATUS *status)
{
    QStringList parts;
    const ISC_STATUS *p = status;
    char buffer[1024];
    // fb_interpret moves p on to the next message of the status vector and returns 0 after the
    // last.
    while (fb_interpret(buffer, sizeof buffer, &p) > 0)
        parts << QString::fromLocal8Bit(buffer);
    return parts.join(QStringLiteral(" - "));
}

// Blocks of text to look for in a script, for the splitter.
enum class Skip { None, Line, Block, Literal, Identifier };

// Shortens a statement for error reports: whitespace collapses to single blanks and the text is
// cut at 300 characters.
QString squeeze(const QString &text)
{
    QString s = text.simplified();
    return s.size() > 300 ? s.left(300) + QStringLiteral(" ...") : s;
}

// isql's own commands: they are not SQL and the server knows none of them.
bool isIsqlCommand(const QString &upper)
{
    // Expects upper-case text with single blanks, as finish() prepares it. COMMIT and ROLLBACK
    // match only as the whole statement, and SET only with the listed words, so something like SET
    // GENERATOR still goes to the server.
    static const QRegularExpression re(QStringLiteral(
        "^SET\\s+(TERM|SQL\\s+DIALECT|NAMES|AUTODDL|AUTO|ECHO|LIST|BAIL|STATS|COUNT|PLAN|PLANONLY|TIME|"
        "WARNINGS|WNG|HEADING|BLOBDISPLAY|BLOB|ROWCOUNT|SQLDA_DISPLAY|EXEC_PATH_DISPLAY|KEEP_TRAN_PARAMS|"
        "MAXWIDTH|PER_TABLE_STATS|EXPLAIN)\\b|^(COMMIT|ROLLBACK)(\\s+WORK)?$|^(QUIT|EXIT|SHOW\\s)"));
    return re.match(upper).hasMatch();
}

} // namespace

// Tries a Windows drive path first, then host:path, then a local path. "server:/data/a.fdb" gives
// host "server" and path "/data/a.fdb", while "a.fdb" is placed under the working folder.
FirebirdLocation parseFirebirdLocation(const QString &input)
{
    const QString text = input.trimmed();
    FirebirdLocation loc;
    if (isWindowsDrivePath(text)) {
        loc.path = QFileInfo(paths::mapWindowsPath(text)).absoluteFilePath();
        return loc;
    }
    // A text starting with a slash is a local path even if it contains a colon.
    const int colon = text.indexOf(QLatin1Char(':'));
    // "host:path"; a single letter before the colon is a drive, handled above.
    if (colon > 1 && !text.startsWith(QLatin1Char('/'))) {
        loc.host = text.left(colon);
        loc.path = text.mid(colon + 1);
        return loc;
    }
    // An empty text must stay empty, because an absolute path built from it would name the working
    // folder and callers could not tell that nothing was given.
    loc.path = text.isEmpty() ? QString() : QDir(paths::workingFolder()).absoluteFilePath(text);
    return loc;
}

void createFirebirdDatabase(const QString &location, const QString &user, const QString &password)
{
    const FirebirdLocation loc = parseFirebirdLocation(location);
    if (loc.path.isEmpty())
        throw DbError(QStringLiteral("No database file was given to create."));
    // Existence and folder can be checked on this machine only; for a remote location the server
    // has to report such problems.
    if (!loc.isRemote()) {
        if (QFileInfo::exists(loc.path))
            throw DbError(QStringLiteral("The database file \"%1\" already exists.").arg(loc.path));
        const QString dir = QFileInfo(loc.path).absolutePath();
        if (!QDir().mkpath(dir))
            throw DbError(QStringLiteral("The folder \"%1\" cannot be created.").arg(dir));
    }
    // The values go into the statement as quoted literals. The single arg() call with three values
    // replaces the markers in one pass, so a password containing %1 is left as it is.
    const QString sql = QStringLiteral("CREATE DATABASE %1 USER %2 PASSWORD %3 DEFAULT CHARACTER SET UTF8")
                            .arg(quoted(loc.connectString()), quoted(user), quoted(password));
    const QByteArray utf8 = sql.toUtf8();
    ISC_STATUS_ARRAY status = {};
    // Both handles have to be zero, as nothing is attached yet. The length of 0 in the call tells
    // the API that the text ends with a null byte.
    isc_db_handle dbHandle = 0;
    isc_tr_handle trHandle = 0;
    if (isc_dsql_execute_immediate(status, &dbHandle, &trHandle, 0, utf8.constData(), SQL_DIALECT_V6, nullptr)) {
        throw DbError(QStringLiteral("The database \"%1\" cannot be created: %2")
                          .arg(loc.connectString(), statusText(status)));
    }
    // CREATE DATABASE leaves its creator attached, so the handle has to be released. The result is
    // not examined, since the database exists by then.
    ISC_STATUS_ARRAY detachStatus = {};
    isc_detach_database(detachStatus, &dbHandle);
}

void createFirebirdDatabase(const QString &location)
{
    createFirebirdDatabase(location, settings::dbUser.value(), settings::dbPassword.value());
}

// Walks the script character by character, with skip telling which kind of text it is in. Comments
// are dropped, quoted text is copied unchanged, and a terminator counts only outside both. After
// SET TERM ^ ; a procedure body full of semicolons stays in one piece until the next ^.
QList<ScriptStatement> splitFirebirdScript(const QString &script, const QString &scriptName)
{
    const QString where = scriptName.isEmpty() ? QStringLiteral("the script") : scriptName;
    QList<ScriptStatement> result;
    QString terminator = QStringLiteral(";");
    QString current;
    int line = 1;
    int startLine = 0;
    Skip skip = Skip::None;
    int skipLine = 0;

    // Ends the collected statement. SET TERM only changes the terminator and other isql commands
    // are dropped; what remains is stored with the line it began on.
    auto finish = [&](int atLine) {
        const QString text = current.trimmed();
        current.clear();
        if (text.isEmpty())
            return;
        const QString upper = text.simplified().toUpper();
        static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"),
                                                QRegularExpression::CaseInsensitiveOption);
        // The old terminator is already cut off here, so SET TERM ^ ; arrives as SET TERM ^ and
        // captures ^.
        const auto m = setTerm.match(text.simplified());
        if (m.hasMatch()) {
            terminator = m.captured(1);
            return;
        }
        if (isIsqlCommand(upper))
            return;
        result.append({text, startLine ? startLine : atLine});
    };

    const int n = script.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = script[i];
        const QChar next = i + 1 < n ? script[i + 1] : QChar();
        // Counted before the states are handled, so line breaks in comments and quotes count too.
        // The places below that advance i pass over no line break, because a terminator contains
        // no whitespace.
        if (c == QLatin1Char('\n'))
            ++line;
        switch (skip) {
        case Skip::Line:
            if (c == QLatin1Char('\n')) {
                // The line break is kept; otherwise the words before and after the comment would
                // run together.
                skip = Skip::None;
                current += c;
            }
            continue;
        case Skip::Block:
            if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
                skip = Skip::None;
                ++i;
                current += QLatin1Char(' ');
            } else if (c == QLatin1Char('\n')) {
                current += c;
            }
            continue;
        case Skip::Literal:
            current += c;
            if (c == QLatin1Char('\'')) {
                // A doubled apostrophe does not end the literal. Both characters are copied and
                // skipped together, so in 'it''s; fine' the semicolon splits nothing.
                if (next == QLatin1Char('\'')) {
                    current += next;
                    ++i;
                } else {
                    skip = Skip::None;
                }
            }
            continue;
        case Skip::Identifier:
            current += c;
            // A doubled quote closes the identifier and reopens it on the next character, which
            // copies the same text.
            if (c == QLatin1Char('"'))
                skip = Skip::None;
            continue;
        case Skip::None:
            break;
        }
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            skip = Skip::Line;
            ++i;
            continue;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            skip = Skip::Block;
            skipLine = line;
            ++i;
            continue;
        }
        // Tested after comments and by its full length, since a terminator such as !! has several
        // characters.
        if (script.mid(i, terminator.size()) == terminator) {
            finish(line);
            startLine = 0;
            i += terminator.size() - 1;
            continue;
        }
        // Comments and blanks before a statement do not set the line, so errors point at its first
        // word.
        if (!c.isSpace() && startLine == 0)
            startLine = line;
        if (c == QLatin1Char('\'')) {
            skip = Skip::Literal;
            skipLine = line;
        } else if (c == QLatin1Char('"')) {
            skip = Skip::Identifier;
            skipLine = line;
        }
        current += c;
    }
    // A line comment may end with the script, but an open block comment or quote has swallowed the
    // rest of it.
    if (skip == Skip::Block)
        throw DbError(QStringLiteral("%1: the comment opened on line %2 is never closed.").arg(where).arg(skipLine));
    if (skip == Skip::Literal || skip == Skip::Identifier)
        throw DbError(QStringLiteral("%1: the quote opened on line %2 is never closed.").arg(where).arg(skipLine));
    // Text left without a terminator is refused, since it may be a statement that was cut short.
    if (!current.trimmed().isEmpty())
        throw DbError(QStringLiteral("%1: the statement on line %2 has no terminator \"%3\".")
                          .arg(where)
                          .arg(startLine)
                          .arg(terminator),
                      squeeze(current));
    return result;
}

void runFirebirdScript(const QSqlDatabase &db, const QString &script, const QString &scriptName)
{
    if (!db.isOpen())
        throw DbError(QStringLiteral("%1 cannot run: the database is not open.").arg(scriptName));
    // The whole script is split before anything runs, so a missing terminator or open quote is
    // reported with the database unchanged. Execution stops at the first statement that fails;
    // those before it are not undone here.
    const QList<ScriptStatement> statements = splitFirebirdScript(script, scriptName);
    for (const ScriptStatement &st : statements) {
        QSqlQuery q(db);
        if (!q.exec(st.text)) {
            throw DbError(QStringLiteral("%1, statement on line %2 failed: %3")
                              .arg(scriptName)
                              .arg(st.line)
                              .arg(q.lastError().text()),
                          squeeze(st.text));
        }
    }
}

void runFirebirdScriptFile(const QSqlDatabase &db, const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("The script \"%1\" cannot be read: %2").arg(fileName, f.errorString()));
    // The script is read as UTF-8, and only the bare file name appears in messages.
    runFirebirdScript(db, QString::fromUtf8(f.readAll()), QFileInfo(fileName).fileName());
}

// Prepares the connection without opening it. A name already registered is reused, since adding it
// again would replace the existing connection.
QSqlDatabase configureFirebird(const QString &connectionName, const QString &location, const QString &user,
                               const QString &password)
{
    QSqlDatabase db = QSqlDatabase::contains(connectionName)
        ? QSqlDatabase::database(connectionName, false)
        : QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connectionName);
    if (!db.isValid())
        throw DbError(QCoreApplication::translate("Firebird", "The Firebird driver of Qt (QIBASE) is not installed."));
    // New connection settings take effect only when a connection is opened, so an open one is
    // closed first.
    if (db.isOpen())
        db.close();
    const FirebirdLocation loc = parseFirebirdLocation(location);
    // The connect string goes into the database name, and a reused connection might still hold a
    // host name.
    db.setHostName(QString());
    db.setDatabaseName(loc.connectString());
    db.setUserName(user);
    db.setPassword(password);
    // Makes the driver return numerics as text, so decimals do not pass through double.
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    return db;
}

QSqlDatabase openFirebird(const QString &connectionName, const QString &location, const QString &user,
                          const QString &password)
{
    QSqlDatabase db = configureFirebird(connectionName, location, user, password);
    if (!db.open()) {
        throw DbError(QStringLiteral("The database \"%1\" cannot be opened: %2")
                          .arg(db.databaseName(), db.lastError().text()));
    }
    return db;
}

QSqlDatabase openFirebird(const QString &connectionName, const QString &location)
{
    return openFirebird(connectionName, location, settings::dbUser.value(), settings::dbPassword.value());
}

static QString readResource(const QString &name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("The built-in script %1 is missing.").arg(name));
    return QString::fromUtf8(f.readAll());
}

QString terminalSchemaScript()
{
    return readResource(QStringLiteral(":/db/terminal.sql"));
}

QString backofficeSchemaScript()
{
    return readResource(QStringLiteral(":/db/backoffice.sql"));
}

// Returns the first matching CREATE or CREATE OR ALTER statement, or an empty text. The splitter
// has removed leading comments, so the pattern can be anchored at the start; the name is escaped
// because it may contain $.
QString creationStatement(const QString &script, const QString &objectName)
{
    const QRegularExpression re(
        QStringLiteral("^CREATE\\s+(OR\\s+ALTER\\s+)?(PROCEDURE|TRIGGER)\\s+%1\\b")
            .arg(QRegularExpression::escape(objectName)),
        QRegularExpression::CaseInsensitiveOption);
    const QList<ScriptStatement> statements = splitFirebirdScript(script);
    for (const ScriptStatement &st : statements)
        if (re.match(st.text).hasMatch())
            return st.text;
    return {};
}

static void createWithScript(const QString &location, const QString &script, const QString &scriptName)
{
    // Stays outside the try block: if the file already exists this throws, and the cleanup below
    // cannot delete a database that was there before.
    createFirebirdDatabase(location);
    // The random part keeps this short-lived connection apart from others in use.
    const QString name = QStringLiteral("pos_create_%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
    QString failure;
    QString failedStatement;
    {
        try {
            // db has to go out of scope before removeDatabase runs, because Qt expects no copies
            // of the connection then. For that reason the error is kept in strings and thrown
            // again only after the cleanup.
            QSqlDatabase db = openFirebird(name, location);
            runFirebirdScript(db, script, scriptName);
            db.close();
        } catch (const DbError &e) {
            failure = e.message();
            failedStatement = e.statement();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!failure.isEmpty()) {
        const FirebirdLocation loc = parseFirebirdLocation(location);
        // Removes the half-built file, so a new attempt is not stopped by the check for an
        // existing one. A remote file is out of reach and stays.
        if (!loc.isRemote())
            QFile::remove(loc.path);
        throw DbError(failure, failedStatement);
    }
}

void createTerminalDatabase(const QString &location)
{
    createWithScript(location, terminalSchemaScript(), QStringLiteral("terminal.sql"));
}

void createBackofficeDatabase(const QString &location)
{
    createWithScript(location, backofficeSchemaScript(), QStringLiteral("backoffice.sql"));
}

} // namespace pos::db
