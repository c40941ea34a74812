#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QList>

#include <memory>
#include <stdexcept>

namespace pos::db {

// Every failure of the database layer: the driver's message and, when there
// was one, the statement that failed.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &message, const QString &statement = QString());

    QString message() const { return m_message; }
    QString statement() const { return m_statement; }

private:
    QString m_message;
    QString m_statement;
};

// Named parameters of a statement: ":name" in the text, "name" (without the
// colon, any letter case) as the key.
using Params = QVariantMap;

// One fetched row: column name (as the driver spells it) to value.
struct Row
{
    QStringList names;
    QVariantList values;

    QVariant value(const QString &name) const; // case-insensitive; invalid when absent
    QVariant value(int i) const { return values.value(i); }
    bool contains(const QString &name) const;
};
using Rows = QList<Row>;

// A handle on one connection (Firebird through QIBASE, or SQLite). Copies
// share the connection and its transaction state.
//
// Transactions are counted: begin() inside an open transaction only counts,
// commit() commits when the outermost level commits. A rollback() at any level
// rolls the whole transaction back at once; the outer levels' commit() then
// fails with DbError ("the transaction was rolled back") and their rollback()
// does nothing, so no partial work is ever reported as stored.
//
// Numbers: Firebird NUMERIC/DECIMAL values and SQLite REAL values are returned
// as pos::Currency (four places); Currency parameters are bound exactly.
class Database
{
public:
    enum class Kind { None, Firebird, Sqlite };

    Database() = default;
    // Wraps an already configured connection (opened or not).
    explicit Database(const QSqlDatabase &connection);

    // A plain path opens the file with Firebird's embedded engine, "host:path"
    // reaches a server. The connection name must be unique in the process.
    static Database openFirebird(const QString &path, const QString &user, const QString &password,
                                 const QString &connectionName);
    // Opens (creating when missing) an SQLite file, or ":memory:".
    static Database openSqlite(const QString &path, const QString &connectionName);

    bool isValid() const { return bool(d); }
    Kind kind() const;
    QString connectionName() const;
    QSqlDatabase connection() const;
    bool isOpen() const;
    void open();  // throws DbError
    void close(); // rolls back an open transaction first
    // Closes and removes the connection from Qt's registry (for temporary ones).
    void remove();

    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;
    int transactionDepth() const;
    // An inner level rolled back; the outer levels have yet to end.
    bool isRolledBack() const;

    // Runs one statement; returns the number of rows it changed.
    int exec(const QString &sql, const Params &params = {}, QVariant *lastInsertId = nullptr);
    // Runs a query and returns all its rows.
    Rows query(const QString &sql, const Params &params = {});
    // First column of the first row; invalid QVariant when no row.
    QVariant scalar(const QString &sql, const Params &params = {});
    // EXECUTE PROCEDURE name [(inputs)]: the output parameters by name
    // ("MYJID" of GETNEXTC; lookup is case-insensitive through Row::value).
    Row execProcedure(const QString &name, const QVariantList &inputs = {});

    // Catalogue: whether a table exists, its columns, its primary key
    // (empty when it has none). Names compare case-insensitively.
    bool hasTable(const QString &table) const;
    QStringList columns(const QString &table) const;
    QStringList primaryKey(const QString &table) const;

    bool operator==(const Database &o) const { return d == o.d; }

    struct State;

private:
    std::shared_ptr<State> d;
};

// Runs the enclosed work as one transaction level: rolled back when the
// guard goes out of scope without commit() (an exception passed through).
class Transaction
{
public:
    explicit Transaction(Database db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    Database m_db;
    bool m_done = false;
};

namespace detail {
// Value conversion between the drivers and the dataset layer.
QVariant toParam(const Database &db, const QVariant &value);
QVariant fromColumn(const QVariant &value, QMetaType declared, bool numericColumn);
// "name" quoted for SQL; "schema.name" quoted part by part.
QString quoteName(const QString &name);
// A table or column name in a statement for db: on Firebird a plain name
// stays unquoted (names there are stored in upper case), else quoted.
QString sqlName(const Database &db, const QString &name);
// Equality of two column values as locate and change tracking see it:
// numbers as numbers, dates as dates, text exactly; null equals only null.
bool sameValue(const QVariant &a, const QVariant &b);
} // namespace detail

} // namespace pos::db
