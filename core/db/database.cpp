/*
 * Runs SQL against Firebird or SQLite through Qt and returns rows whose decimal columns are
 * Currency. Copies of a handle share one State, which holds the connection and the transaction
 * depth. exec, query and execProcedure all go through run(), which opens the connection if needed,
 * refuses work in a rolled-back transaction and binds named parameters by way of toParam; returned
 * rows pass through fromColumn. Only the outermost begin and commit reach the driver, while a
 * rollback at any level undoes the whole transaction at once. The table, column and key lookups
 * are built on the same query calls.
 */
#include "core/db/database.h"

#include "core/db/currency.h"
#include "core/db/localstore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>

namespace pos::db {

namespace {
// Column values of numeric columns are Currency; let QVariant convert them
// for code that asks for a plain number or text.
const bool kCurrencyConverters = [] {
    // Registered during static initialization. The two integer conversions drop the decimals, so
    // 12.9900 reads as 12; only the text conversion keeps the exact value.
    QMetaType::registerConverter<Currency, double>([](const Currency &c) { return c.toDouble(); });
    QMetaType::registerConverter<Currency, int>([](const Currency &c) { return int(c.truncated()); });
    QMetaType::registerConverter<Currency, qlonglong>([](const Currency &c) { return qlonglong(c.truncated()); });
    QMetaType::registerConverter<Currency, QString>([](const Currency &c) { return c.toString(); });
    return true;
}();
} // namespace

// what() carries the message and, on a second line, the statement when there is one; both are also
// kept apart so that a caller can show the message alone.
DbError::DbError(const QString &message, const QString &statement)
    : std::runtime_error((statement.isEmpty() ? message : message + QStringLiteral("\n") + statement).toStdString())
    , m_message(message)
    , m_statement(statement)
{
}

// With duplicate column names the first one wins. An unknown name and a null column both give a
// null QVariant, so contains() is needed to tell them apart.
QVariant Row::value(const QString &name) const
{
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return values.value(i);
    return QVariant();
}

bool Row::contains(const QString &name) const
{
    for (const QString &n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Shared by every copy of a handle, so a transaction begun through one copy is seen by the others.
// A second Database built from the same QSqlDatabase gets its own State and does not see this
// depth.
struct Database::State
{
    QSqlDatabase db;
    Kind kind = Kind::None;
    // 0 means no transaction, 1 the real one, and higher values count nested levels that exist
    // only here.
    int depth = 0;
    // Set only while depth is above 0, and cleared when the outermost level ends.
    bool rolledBack = false; // an inner level rolled the transaction back
};

namespace {

// Decided by the driver name alone. Any other driver gives None, for which hasTable() answers
// false and the column and key lists are empty.
Database::Kind kindOf(const QSqlDatabase &db)
{
    const QString driver = db.driverName();
    if (driver == QLatin1String("QIBASE"))
        return Database::Kind::Firebird;
    if (driver == QLatin1String("QSQLITE"))
        return Database::Kind::Sqlite;
    return Database::Kind::None;
}

// The database's own text is preferred, with the driver's text put in front unless it is already
// contained; if the database gave none, the driver's text stands alone.
QString driverMessage(const QSqlError &e)
{
    QString text = e.databaseText().trimmed();
    const QString driver = e.driverText().trimmed();
    if (text.isEmpty())
        return driver;
    if (!driver.isEmpty() && !text.contains(driver))
        text = driver + QStringLiteral(": ") + text;
    return text;
}

bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The names of the ":name" placeholders of a statement, outside quotes and
// comments, in order of appearance (repeats included).
QStringList placeholders(const QString &sql)
{
    // For "a = :id AND b = ':x' -- :y" the result is just "id": the scan jumps over quoted text
    // and comments, where a colon does not start a parameter.
    QStringList names;
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Stops on the closing quote. A doubled quote inside a literal needs no special case:
            // the first one ends the literal and the second opens a new one at once.
            for (++i; i < n && sql[i] != c; ++i) {}
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            for (; i < n && sql[i] != QLatin1Char('\n'); ++i) {}
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const int end = int(sql.indexOf(QLatin1String("*/"), i + 2));
            // An unclosed comment swallows the rest of the statement; otherwise i lands on the
            // closing slash and the loop steps past it.
            i = end < 0 ? n : end + 1;
        } else if (c == QLatin1Char(':') && i + 1 < n && isIdentChar(sql[i + 1])
                   && !(i > 0 && (isIdentChar(sql[i - 1]) || sql[i - 1] == QLatin1Char(':')))) {
            // Reached only when the colon follows neither an identifier character nor another
            // colon, so "a:b" and "x::y" yield no name.
            int j = i + 1;
            while (j < n && isIdentChar(sql[j]))
                ++j;
            names << sql.mid(i + 1, j - i - 1);
            // Left on the last character of the name because the loop adds one.
            i = j - 1;
        }
    }
    return names;
}

// An exact key is tried first, then a match that ignores case and a leading colon in the key, so
// ":ID" serves the placeholder "id". A name found nowhere gives an invalid QVariant, which run()
// binds as NULL without raising an error.
QVariant paramValue(const Params &params, const QString &name)
{
    auto it = params.constFind(name);
    if (it != params.constEnd())
        return it.value();
    for (auto p = params.constBegin(); p != params.constEnd(); ++p) {
        QString key = p.key();
        if (key.startsWith(QLatin1Char(':')))
            key.remove(0, 1);
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return p.value();
    }
    return QVariant();
}

} // namespace

namespace detail {

// Prepares a value for binding. Currency takes a form that suits the database, and a bool becomes
// the text "True" or "False", so columns and conditions fed with bools must work with those words.
QVariant toParam(const Database &db, const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<Currency>()) {
        const Currency c = value.value<Currency>();
        // Firebird converts the text to NUMERIC exactly; SQLite stores REAL.
        if (db.kind() == Database::Kind::Firebird)
            return c.toString();
        return c.toDouble();
    }
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return value;
}

// Turns a driver value into what Row holds. The declared column type decides, not the value's own
// type: an integer 3 in a column declared Double becomes Currency 3.0000, while an integer column
// keeps its plain integer.
QVariant fromColumn(const QVariant &value, QMetaType declared, bool numericColumn)
{
    // Drops the type a null may carry, so callers see one kind of null.
    if (value.isNull())
        return QVariant();
    if (numericColumn || declared.id() == QMetaType::Double || declared.id() == QMetaType::Float) {
        switch (value.metaType().id()) {
        case QMetaType::Double:
        case QMetaType::Float:
            return QVariant::fromValue(Currency::fromDouble(value.toDouble()));
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            return QVariant::fromValue(Currency::fromInt(value.toLongLong()));
        // Decimals arrive as text under the high precision policy, and parsing them directly keeps
        // them exact.
        case QMetaType::QString: {
            bool ok = false;
            const QString text = value.toString();
            Currency c = Currency::fromString(text, &ok);
            if (!ok) {
                // The driver writes tiny values as "-1e-04".
                const double d = text.toDouble(&ok);
                if (ok)
                    c = Currency::fromDouble(d);
            }
            if (ok)
                return QVariant::fromValue(c);
            // Text that is not a number is passed on unchanged rather than turned into 0.
            return value;
        }
        default:
            break;
        }
    }
    return value;
}

} // namespace detail

Database::Database(const QSqlDatabase &connection)
    : d(std::make_shared<State>())
{
    d->db = connection;
    d->kind = kindOf(connection);
    // Makes the driver return decimals as text instead of double, so that fromColumn can build an
    // exact Currency.
    if (d->kind == Kind::Firebird)
        d->db.setNumericalPrecisionPolicy(QSql::HighPrecision);
}

Database Database::openFirebird(const QString &path, const QString &user, const QString &password,
                                const QString &connectionName)
{
    // A registered name is reused because addDatabase() on an existing name would replace that
    // connection under its users. The false argument keeps Qt from opening it with the old
    // settings.
    QSqlDatabase db = QSqlDatabase::contains(connectionName) ? QSqlDatabase::database(connectionName, false)
                                                             : QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connectionName);
    if (!db.isValid())
        throw DbError(QCoreApplication::translate("Database", "The Firebird driver (QIBASE) is not available."));
    // New settings take effect only at the next open, so an open connection must be closed first.
    if (db.isOpen())
        db.close();
    db.setDatabaseName(path);
    db.setUserName(user);
    db.setPassword(password);
    Database result(db);
    result.open();
    return result;
}

// Follows the same steps as openFirebird(), without credentials. By default SQLite creates the
// file when the path does not exist yet.
Database Database::openSqlite(const QString &path, const QString &connectionName)
{
    QSqlDatabase db = QSqlDatabase::contains(connectionName) ? QSqlDatabase::database(connectionName, false)
                                                             : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    if (!db.isValid())
        throw DbError(QCoreApplication::translate("Database", "The SQLite driver (QSQLITE) is not available."));
    if (db.isOpen())
        db.close();
    db.setDatabaseName(path);
    Database result(db);
    result.open();
    return result;
}

// d is null after remove(), so these accessors answer with neutral values instead of dereferencing
// it.
Database::Kind Database::kind() const { return d ? d->kind : Kind::None; }
QString Database::connectionName() const { return d ? d->db.connectionName() : QString(); }
QSqlDatabase Database::connection() const { return d ? d->db : QSqlDatabase(); }
bool Database::isOpen() const { return d && d->db.isOpen(); }

// Does nothing when already open, which lets begin() and run() call it every time; they thereby
// also reopen a connection that was closed.
void Database::open()
{
    if (!d)
        throw DbError(QCoreApplication::translate("Database", "No database connection."));
    if (d->db.isOpen())
        return;
    if (d->kind == Kind::Firebird)
        d->db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!d->db.open())
        throw DbError(QStringLiteral("Cannot open the database \"%1\": %2")
                          .arg(d->db.databaseName(), driverMessage(d->db.lastError())));
}

void Database::close()
{
    if (!d || !d->db.isOpen())
        return;
    // After an inner rollback the driver has no transaction left to undo, so only an unbroken one
    // is rolled back here.
    if (d->depth > 0 && !d->rolledBack)
        d->db.rollback();
    // A Transaction object still alive after this does no harm: its rollback() finds depth 0 and
    // returns, while its commit() throws.
    d->depth = 0;
    d->rolledBack = false;
    d->db.close();
}

void Database::remove()
{
    if (!d)
        return;
    close();
    // The name must be read before the connection is dropped, and every QSqlDatabase reference
    // must be gone before removeDatabase(). Clearing d->db also empties it for the copies that
    // share this State.
    const QString name = d->db.connectionName();
    d->db = QSqlDatabase();
    d.reset();
    QSqlDatabase::removeDatabase(name);
}

void Database::begin()
{
    open();
    // A nested begin only counts; there is no savepoint, so an inner level cannot be undone alone.
    if (d->depth > 0) {
        // Throws without raising the depth, so the caller must not answer this failure with its
        // own rollback().
        if (d->rolledBack)
            throw DbError(QCoreApplication::translate("Database", "The transaction was rolled back."));
        ++d->depth;
        return;
    }
    if (!d->db.transaction())
        throw DbError(QCoreApplication::translate("Database", "Cannot start a transaction: %1").arg(driverMessage(d->db.lastError())));
    d->depth = 1;
    d->rolledBack = false;
}

void Database::commit()
{
    if (!d || d->depth == 0)
        throw DbError(QStringLiteral("No transaction to commit."));
    // The level is closed even though this throws. After begin, begin, rollback the depth is 1
    // with the flag set; the outer commit then brings it to 0, clears the flag and reports that
    // nothing was saved.
    if (d->rolledBack) {
        if (--d->depth == 0)
            d->rolledBack = false;
        throw DbError(QCoreApplication::translate("Database", "The transaction was rolled back."));
    }
    if (d->depth > 1) {
        --d->depth;
        return;
    }
    if (!d->db.commit()) {
        // The message is taken before the rollback, which could overwrite the driver's last error.
        const QString msg = driverMessage(d->db.lastError());
        d->db.rollback();
        d->depth = 0;
        throw DbError(QCoreApplication::translate("Database", "Cannot commit: %1").arg(msg));
    }
    d->depth = 0;
}

// Ends one level but undoes the work of all of them. From depth 2 the first call rolls back in the
// driver, sets the flag and leaves depth 1; the second only lowers the depth to 0 and clears the
// flag. Without a transaction it does nothing.
void Database::rollback()
{
    if (!d || d->depth == 0)
        return;
    if (!d->rolledBack) {
        d->db.rollback();
        d->rolledBack = true;
    }
    if (--d->depth == 0)
        d->rolledBack = false;
}

bool Database::inTransaction() const { return d && d->depth > 0; }
bool Database::isRolledBack() const { return d && d->depth > 0 && d->rolledBack; }
int Database::transactionDepth() const { return d ? d->depth : 0; }

namespace {

// Prepares, binds and executes one statement for the public calls. Errors carry the caller's sql
// rather than the rewritten local text.
QSqlQuery run(Database &db, const QString &sql, const Params &params, bool forwardOnly)
{
    db.open();
    if (db.isRolledBack())
        // Run now, it would commit on its own, outside the failed transaction.
        throw DbError(QCoreApplication::translate("Database", "The transaction was rolled back."), sql);
    QSqlQuery q(db.connection());
    q.setForwardOnly(forwardOnly);
    // "barcodes.db" in a local statement names the table barcodes.
    const QString text = db.kind() == Database::Kind::Sqlite ? LocalStore::localSql(sql) : sql;
    if (!q.prepare(text))
        throw DbError(driverMessage(q.lastError()), sql);
    // Taken from the text actually prepared. Each name is bound once, since Qt fills all its
    // occurrences; entries of params that the statement does not mention are ignored.
    const QStringList names = placeholders(text);
    QStringList bound;
    for (const QString &name : names) {
        if (bound.contains(name))
            continue;
        bound << name;
        q.bindValue(QLatin1Char(':') + name, detail::toParam(db, paramValue(params, name)));
    }
    if (!q.exec())
        throw DbError(driverMessage(q.lastError()), sql);
    return q;
}

} // namespace

// Returns the number of affected rows, or 0 for a statement that does not begin with one of the
// four data verbs, including one that opens with a comment.
int Database::exec(const QString &sql, const Params &params, QVariant *lastInsertId)
{
    QSqlQuery q = run(*this, sql, params, true);
    if (lastInsertId)
        *lastInsertId = q.lastInsertId();
    // Only data statements have a row count (Firebird warns on the others).
    static const QRegularExpression dml(QStringLiteral("^\\s*(insert|update|delete|merge)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (!dml.match(sql).hasMatch())
        return 0;
    return q.numRowsAffected();
}

// Reads the whole result into memory, so the rows outlive the query object. Forward-only mode
// spares Qt from caching them a second time.
Rows Database::query(const QString &sql, const Params &params)
{
    QSqlQuery q = run(*this, sql, params, true);
    Rows rows;
    const QSqlRecord rec = q.record();
    QStringList names;
    QList<QMetaType> types;
    QList<bool> numeric;
    // Names and declared types are the same for every row, so they are collected once before the
    // loop.
    for (int i = 0; i < rec.count(); ++i) {
        names << rec.fieldName(i);
        types << rec.field(i).metaType();
        numeric << (rec.field(i).metaType().id() == QMetaType::Double);
    }
    // EXECUTE PROCEDURE answers one row, which the driver repeats forever.
    static const QRegularExpression proc(QStringLiteral("^\\s*execute\\s+procedure\\b"), QRegularExpression::CaseInsensitiveOption);
    const bool oneRow = proc.match(sql).hasMatch();
    while (q.next()) {
        Row row;
        row.names = names;
        row.values.reserve(names.size());
        for (int i = 0; i < names.size(); ++i)
            row.values << detail::fromColumn(q.value(i), types[i], numeric[i]);
        rows << row;
        if (oneRow)
            break;
    }
    // next() returns false both at the end and on a failure, so without this check a broken fetch
    // would pass for a shorter result.
    if (q.lastError().isValid())
        throw DbError(driverMessage(q.lastError()), sql);
    return rows;
}

// Gives the first column of the first row. No row and a null value look the same to the caller,
// and all rows are fetched, so the statement should be a narrow one.
QVariant Database::scalar(const QString &sql, const Params &params)
{
    const Rows rows = query(sql, params);
    if (rows.isEmpty())
        return QVariant();
    return rows.first().value(0);
}

Row Database::execProcedure(const QString &name, const QVariantList &inputs)
{
    if (kind() != Kind::Firebird)
        throw DbError(QStringLiteral("Stored procedures need a Firebird database."), name);
    // The name becomes part of the statement text because a placeholder cannot stand for it, so
    // only identifier characters are let through.
    for (const QChar c : name)
        if (!isIdentChar(c))
            throw DbError(QStringLiteral("Not a procedure name: %1").arg(name));
    QString sql = QStringLiteral("EXECUTE PROCEDURE ") + name;
    Params params;
    if (!inputs.isEmpty()) {
        QStringList holders;
        // Two inputs produce "(:p0, :p1)" with params p0 and p1, matched by position to the
        // procedure's arguments.
        for (int i = 0; i < inputs.size(); ++i) {
            holders << QStringLiteral(":p%1").arg(i);
            params.insert(QStringLiteral("p%1").arg(i), inputs[i]);
        }
        sql += QStringLiteral("(") + holders.join(QStringLiteral(", ")) + QStringLiteral(")");
    }
    // The output parameters come as one row; the driver would repeat it on
    // every further next().
    QSqlQuery q = run(*this, sql, params, true);
    Row row;
    // A procedure that returns nothing leaves an empty Row, not an error.
    if (q.next()) {
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i) {
            row.names << rec.fieldName(i);
            row.values << detail::fromColumn(q.value(i), rec.field(i).metaType(), false);
        }
    }
    return row;
}

namespace {

// For SQLite: the schema holding a table ("stock" may live in the attached
// file "stock"), searched as SQLite resolves unqualified names.
bool sqliteResolve(const Database &db, const QString &table, QString *schema, QString *name)
{
    // query() and scalar() cannot be called on a const handle; the copy shares the same State and
    // connection.
    Database self = db;
    QString s;
    QString t = table;
    const int dot = int(table.indexOf(QLatin1Char('.')));
    QStringList schemas;
    // A qualified name such as "stock.items" is looked up in the schema stock only.
    if (dot > 0) {
        s = table.left(dot);
        t = table.mid(dot + 1);
        schemas << s;
    } else {
        schemas << QStringLiteral("main") << QStringLiteral("temp");
        const Rows list = self.query(QStringLiteral("PRAGMA database_list"));
        for (const Row &r : list) {
            const QString n = r.value(QStringLiteral("name")).toString();
            if (n != QLatin1String("main") && n != QLatin1String("temp"))
                schemas << n;
        }
    }
    for (const QString &sch : schemas) {
        QString quoted = sch;
        quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
        // The temp schema keeps its table list under a different name from the others.
        const QString master = sch == QLatin1String("temp") ? QStringLiteral("sqlite_temp_master")
                                                           : QStringLiteral("\"%1\".sqlite_master").arg(quoted);
        const QVariant found = self.scalar(
            QStringLiteral("SELECT name FROM %1 WHERE type IN ('table','view') AND lower(name) = lower(:t)").arg(master),
            {{QStringLiteral("t"), t}});
        if (found.isValid()) {
            if (schema)
                *schema = sch;
            // Returns the name as stored, which may differ in case from the one asked for.
            if (name)
                *name = found.toString();
            return true;
        }
    }
    return false;
}

// Treats the whole text as one identifier, dots included, and doubles inner quotes: a"b becomes
// "a""b".
QString quoteIdent(const QString &name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Finds the stored spelling of a relation regardless of case, or an empty string when there is
// none. System tables pad names with blanks, hence the TRIM.
QString firebirdName(const Database &db, const QString &table)
{
    Database self = db;
    const QVariant found = self.scalar(
        QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE UPPER(TRIM(RDB$RELATION_NAME)) = UPPER(:t)"),
        {{QStringLiteral("t"), table.trimmed()}});
    return found.toString();
}

// SQLite's column list of a table in whichever attached file holds it.
Rows sqliteTableInfo(Database &db, const QString &table)
{
    QString schema, name;
    if (!sqliteResolve(db, table, &schema, &name))
        throw DbError(QStringLiteral("No table %1.").arg(table));
    return db.query(QStringLiteral("PRAGMA %1.table_info(%2)").arg(quoteIdent(schema), quoteIdent(name)));
}

} // namespace

// Views count as tables for both databases.
bool Database::hasTable(const QString &table) const
{
    if (kind() == Kind::Sqlite)
        return sqliteResolve(*this, table, nullptr, nullptr);
    if (kind() == Kind::Firebird)
        return !firebirdName(*this, table).isEmpty();
    return false;
}

// Lists the columns in table order. An unknown table throws, unlike in hasTable().
QStringList Database::columns(const QString &table) const
{
    Database self = *this;
    QStringList result;
    if (kind() == Kind::Sqlite) {
        const Rows rows = sqliteTableInfo(self, table);
        for (const Row &r : rows)
            result << r.value(QStringLiteral("name")).toString();
    } else if (kind() == Kind::Firebird) {
        // The next query compares names exactly, so the stored spelling is needed first.
        const QString name = firebirdName(*this, table);
        if (name.isEmpty())
            throw DbError(QStringLiteral("No table %1.").arg(table));
        const Rows rows = self.query(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                                    "WHERE RDB$RELATION_NAME = :t ORDER BY RDB$FIELD_POSITION"),
                                     {{QStringLiteral("t"), name}});
        for (const Row &r : rows)
            result << r.value(0).toString();
    }
    return result;
}

QStringList Database::primaryKey(const QString &table) const
{
    Database self = *this;
    QStringList result;
    if (kind() == Kind::Sqlite) {
        const Rows rows = sqliteTableInfo(self, table);
        // pk is the 1-based place of a column within the key, and 0 outside it. The map sorts by
        // that place, so PRIMARY KEY (b, a) gives b, a even when a is declared first.
        QMap<int, QString> byPos;
        for (const Row &r : rows) {
            const int pk = r.value(QStringLiteral("pk")).toInt();
            if (pk > 0)
                byPos.insert(pk, r.value(QStringLiteral("name")).toString());
        }
        result = byPos.values();
    } else if (kind() == Kind::Firebird) {
        const QString name = firebirdName(*this, table);
        if (name.isEmpty())
            throw DbError(QStringLiteral("No table %1.").arg(table));
        // The key columns are the segments of the index behind the constraint, taken in key order.
        // A table without a primary key gives an empty list.
        const Rows rows = self.query(
            QStringLiteral("SELECT TRIM(s.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS c "
                           "JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
                           "WHERE c.RDB$RELATION_NAME = :t AND c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                           "ORDER BY s.RDB$FIELD_POSITION"),
            {{QStringLiteral("t"), name}});
        for (const Row &r : rows)
            result << r.value(0).toString();
    }
    return result;
}

// Opens one level for the lifetime of the object. If begin() throws, the destructor does not run,
// so the depth stays balanced.
Transaction::Transaction(Database db)
    : m_db(std::move(db))
{
    m_db.begin();
}

// Leaving the scope without commit(), for instance through an exception, rolls back the whole
// transaction, outer levels included.
Transaction::~Transaction()
{
    if (!m_done)
        m_db.rollback();
}

void Transaction::commit()
{
    // Set before the call because Database::commit() gives up its level even when it throws. With
    // an outer level open and the transaction already rolled back, a second rollback from the
    // destructor would take the outer level too and clear the flag, and later statements would run
    // outside any transaction.
    m_done = true;
    m_db.commit();
}

} // namespace pos::db

namespace pos::db::detail {

// Unlike quoteIdent(), splits at dots and quotes each part, so stock.items becomes
// "stock"."items".
QString quoteName(const QString &name)
{
    const QStringList parts = name.split(QLatin1Char('.'));
    QStringList quoted;
    for (QString p : parts) {
        p.replace(QLatin1Char('"'), QLatin1String("\"\""));
        quoted << QLatin1Char('"') + p + QLatin1Char('"');
    }
    return quoted.join(QLatin1Char('.'));
}

QString sqlName(const Database &db, const QString &name)
{
    // Firebird folds unquoted names to upper case but takes quoted ones literally, so a plain name
    // like items must stay unquoted to find ITEMS. Names with dots, blanks or other characters are
    // quoted.
    if (db.kind() == Database::Kind::Firebird) {
        static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
        if (plain.match(name).hasMatch())
            return name;
    }
    return quoteName(name);
}

namespace {
bool isDateType(const QVariant &v)
{
    const int id = v.metaType().id();
    return id == QMetaType::QDateTime || id == QMetaType::QDate;
}
} // namespace

// Compares by the strongest type on either side, in the order null, number, date, bytes, text.
// Null equals only null.
bool sameValue(const QVariant &a, const QVariant &b)
{
    const bool an = a.isNull(), bn = b.isNull();
    if (an || bn)
        return an && bn;
    // One numeric side is enough, so 5 equals the text "5.0000", while 5 and "abc" differ because
    // the parse fails. Both sides are rounded to four decimals first, and blank text counts as 0.
    if (isNumericValue(a) || isNumericValue(b)) {
        bool okA = false, okB = false;
        const Currency ca = Currency::fromVariant(a, &okA);
        const Currency cb = Currency::fromVariant(b, &okB);
        return okA && okB && ca == cb;
    }
    if (isDateType(a) || isDateType(b)) {
        // Brings both sides to a QDateTime: a plain date becomes the start of its day, so it
        // equals a timestamp of that moment, and text is read as ISO.
        auto dt = [](const QVariant &v) {
            if (v.metaType().id() == QMetaType::QDate)
                return v.toDate().startOfDay();
            if (v.metaType().id() == QMetaType::QString) {
                QDateTime d = QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
                if (!d.isValid())
                    d = QDate::fromString(v.toString(), Qt::ISODate).startOfDay();
                return d;
            }
            return v.toDateTime();
        };
        return dt(a) == dt(b);
    }
    // Bytes are compared directly, because decoding them to text could make different contents
    // look equal.
    if (a.metaType().id() == QMetaType::QByteArray || b.metaType().id() == QMetaType::QByteArray)
        return a.toByteArray() == b.toByteArray();
    return a.toString() == b.toString();
}

} // namespace pos::db::detail
