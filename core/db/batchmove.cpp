/*
 * Copies, appends, merges or deletes rows of a target table from a source read row by row. A
 * setter picks a table, a SELECT or a dataset, and execute wraps it in a Source that gives the
 * typed columns first and then the rows. From the columns it works out the key and the SQL, then
 * runs the loop in a target transaction and commits at the end. The source is opened before the
 * target is changed, so an unreadable source fails first. Inserts into SQLite use a prepared
 * statement on the raw handle where the driver offers one.
 */
#include "core/db/batchmove.h"

#include "core/db/currency.h"
#include "core/db/dataset.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <QSqlDriver>

#include <sqlite3.h>

#include <optional>

namespace pos::db {

namespace {

// What a Copy needs to declare a target column. A length of 0 means unknown.
struct Column
{
    enum Type { Integer, BigInt, Numeric, Double, Text, Date, Time, DateTime, Blob };
    QString name;
    Type type = Text;
    int length = 0;
    int scale = 0;
};

// numeric wins over the driver's type, because a column cast to text for exactness would otherwise
// be typed as Text. A double with a precision above 0 counts as a scaled number, one without stays
// Double, and a type not listed becomes Text.
Column::Type typeOf(const QSqlField &f, bool numeric)
{
    if (numeric)
        return Column::Numeric;
    switch (f.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UInt:
        return Column::Integer;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return Column::BigInt;
    case QMetaType::Double:
    case QMetaType::Float:
        return f.precision() > 0 ? Column::Numeric : Column::Double;
    case QMetaType::QDate:
        return Column::Date;
    case QMetaType::QTime:
        return Column::Time;
    case QMetaType::QDateTime:
        return Column::DateTime;
    case QMetaType::QByteArray:
        return Column::Blob;
    default:
        return Column::Text;
    }
}

// Gives the declared type for a Copy. SQLite integers hold 64 bits, so BigInt needs no type of its
// own there. Text of 40 characters gives VARCHAR(40) and of unknown length VARCHAR(255). Text of
// 9000 characters becomes a text blob on Firebird, whose VARCHAR cannot be that long with four
// bytes a character, but VARCHAR(9000) on SQLite.
QString ddlType(Database::Kind kind, const Column &c)
{
    const bool fb = kind == Database::Kind::Firebird;
    switch (c.type) {
    case Column::Integer: return QStringLiteral("INTEGER");
    case Column::BigInt: return fb ? QStringLiteral("BIGINT") : QStringLiteral("INTEGER");
    case Column::Numeric: return fb ? QStringLiteral("NUMERIC(18,4)") : QStringLiteral("REAL");
    case Column::Double: return fb ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("REAL");
    case Column::Date: return QStringLiteral("DATE");
    case Column::Time: return QStringLiteral("TIME");
    case Column::DateTime: return QStringLiteral("TIMESTAMP");
    case Column::Blob: return QStringLiteral("BLOB");
    case Column::Text:
        break;
    }
    const int n = c.length > 0 ? c.length : 255;
    if (fb && n > 8000)
        return QStringLiteral("BLOB SUB_TYPE TEXT");
    return QStringLiteral("VARCHAR(%1)").arg(n);
}

// The database's own message comes first; the general error text is used when the driver gave
// none.
QString driverText(const QSqlError &e)
{
    return e.databaseText().isEmpty() ? e.text() : e.databaseText();
}

// Reads the source one row at a time.
class Source
{
public:
    virtual ~Source() = default;
    QList<Column> columns;
    QStringList key; // primary key of a table source
    virtual bool next() = 0;
    virtual QVariant value(int i) const = 0;
};

// Runs the SQL in the constructor, so a bad statement or parameter throws before the target is
// touched. numericNames lists the columns that arrive as text but must be treated as decimals.
class QuerySource : public Source
{
public:
    QuerySource(Database db, const QString &sql, const Params &params, const QStringList &numericNames)
        : m_q(db.connection())
    {
        db.open();
        // Rows are read once from first to last, so the driver need not keep the whole result in
        // memory.
        m_q.setForwardOnly(true);
        if (!m_q.prepare(sql))
            throw DbError(driverText(m_q.lastError()), sql);
        // The keys of params come without the colon: the key k0 binds the placeholder :k0.
        for (auto it = params.constBegin(); it != params.constEnd(); ++it)
            m_q.bindValue(QLatin1Char(':') + it.key(), detail::toParam(db, it.value()));
        if (!m_q.exec())
            throw DbError(driverText(m_q.lastError()), sql);
        m_sql = sql;
        const QSqlRecord rec = m_q.record();
        for (int i = 0; i < rec.count(); ++i) {
            const QSqlField f = rec.field(i);
            Column c;
            c.name = f.name();
            const bool numeric = numericNames.contains(f.name(), Qt::CaseInsensitive);
            c.type = typeOf(f, numeric);
            c.length = f.length() > 0 ? f.length() : 0;
            // A VARCHAR(40) is reported as 160 and becomes 40 again; otherwise a Copy would
            // declare it four times too wide. qMax keeps a length below 4 from turning into 0,
            // which would mean unknown.
            if (db.kind() == Database::Kind::Firebird && c.type == Column::Text && c.length > 0)
                c.length = qMax(1, c.length / 4); // UTF8 lengths come in bytes
            c.scale = f.precision();
            columns << c;
            m_numeric << (numeric || c.type == Column::Numeric || c.type == Column::Double);
        }
    }
    bool next() override
    {
        if (m_q.next())
            return true;
        // A failed fetch also makes next() return false. Without this test it would look like the
        // end of the rows, and a partial move would be committed.
        if (m_q.lastError().isValid())
            throw DbError(driverText(m_q.lastError()), m_sql);
        return false;
    }
    QVariant value(int i) const override
    {
        const QVariant v = m_q.value(i);
        // Text in a decimal column becomes Currency, so 12.5000 is written as a number and not as
        // a string. Nulls and values that are not text pass unchanged.
        if (m_numeric[i] && v.metaType().id() == QMetaType::QString && !v.isNull()) {
            // Exact text from Firebird; the target's REAL holds it to four places.
            return QVariant::fromValue(Currency::fromVariant(v));
        }
        return v;
    }

private:
    QSqlQuery m_q;
    QString m_sql;
    QVector<bool> m_numeric;
};

// Reads by row number through valueAt, so the dataset's cursor plays no part. The dataset is
// borrowed and must outlive this object; a closed one is opened and stays open.
class DatasetSource : public Source
{
public:
    explicit DatasetSource(Dataset *ds) : m_ds(ds)
    {
        if (!ds->isOpen())
            ds->open();
        // Calculated fields are left out, so column and field numbers can differ: with fields 0, 1
        // and 2 and field 1 calculated, m_index holds 0 and 2, and value(1) reads field 2.
        for (int i = 0; i < ds->fieldCount(); ++i) {
            if (ds->isCalculatedField(i))
                continue;
            Column c;
            c.name = ds->fieldNames()[i];
            c.type = Column::Text;
            if (ds->isNumericField(i)) {
                c.type = Column::Numeric;
            } else {
                // The first value that is not null decides the type. A column of nulls, or one in
                // a dataset without rows, stays Text.
                for (int r = 0; r < ds->recordCount(); ++r) {
                    const QVariant v = ds->valueAt(r, i);
                    if (v.isNull())
                        continue;
                    QSqlField f(c.name, v.metaType());
                    c.type = typeOf(f, false);
                    break;
                }
            }
            columns << c;
            m_index << i;
        }
    }
    bool next() override { return ++m_row < m_ds->recordCount(); }
    QVariant value(int i) const override { return m_ds->valueAt(m_row, m_index[i]); }

private:
    Dataset *m_ds;
    QVector<int> m_index;
    // Stands before the first row; next() steps to row 0, so value() needs a next() that returned
    // true.
    int m_row = -1;
};

QVariant bindable(const Database &target, const QVariant &v)
{
    return detail::toParam(target, v);
}

// Inserts into an SQLite target straight through the connection's own
// handle: the same binding as Qt's driver, without its per-row overhead.
// Runs inside the transaction the connection has open.
class SqliteInserter
{
public:
    // Leaves m_st null, and isValid() false, when the driver offers no sqlite3 handle; execute
    // then inserts through QSqlQuery. SQL that the handle refuses throws.
    SqliteInserter(const Database &db, const QString &sql)
        : m_sql(sql)
    {
        const QVariant h = db.connection().driver()->handle();
        if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
            return;
        m_db = *static_cast<sqlite3 *const *>(h.data());
        if (!m_db)
            return;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &m_st, nullptr) != SQLITE_OK)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(m_db)), sql);
    }
    // Only the statement is released here; the handle belongs to the Qt connection.
    ~SqliteInserter()
    {
        if (m_st)
            sqlite3_finalize(m_st);
    }
    bool isValid() const { return m_st != nullptr; }

    // Parameters count from 0 here and from 1 in SQLite, so column 0 goes to parameter 1. Nulls
    // are tested first, since a null text or integer would otherwise be stored as an empty text or
    // a 0.
    void bind(int i, const QVariant &v)
    {
        const int p = i + 1;
        int rc = SQLITE_OK;
        if (v.isNull()) {
            rc = sqlite3_bind_null(m_st, p);
        } else if (v.metaType() == QMetaType::fromType<Currency>()) {
            // Currency is a type of the program with no constant id for a case label, so it is
            // tested before the switch.
            rc = sqlite3_bind_double(m_st, p, v.value<Currency>().toDouble());
        } else {
            switch (v.metaType().id()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
                rc = sqlite3_bind_int64(m_st, p, v.toLongLong());
                break;
            case QMetaType::ULongLong:
                rc = sqlite3_bind_int64(m_st, p, qint64(v.toULongLong()));
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(m_st, p, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                // SQLITE_TRANSIENT makes SQLite copy the bytes at once; b is gone before exec()
                // runs.
                rc = sqlite3_bind_blob(m_st, p, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            // SQLite has no date or time storage type, so these go in as ISO-style text: five past
            // seven becomes 07:05:00.000.
            case QMetaType::QDateTime:
                rc = bindText(p, v.toDateTime().toString(Qt::ISODateWithMs));
                break;
            case QMetaType::QDate:
                rc = bindText(p, v.toDate().toString(Qt::ISODate));
                break;
            case QMetaType::QTime:
                rc = bindText(p, v.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
                break;
            case QMetaType::QString: {
                const QString &s = *static_cast<const QString *>(v.constData());
                rc = bindText(p, s);
                break;
            }
            default:
                rc = bindText(p, v.toString());
            }
        }
        if (rc != SQLITE_OK)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(m_db)), m_sql);
    }
    // The reset follows every step, failed or not, because a statement must be reset before new
    // values can be bound for the next row. An insert returns no rows, so a result other than
    // SQLITE_DONE is an error.
    void exec()
    {
        const int rc = sqlite3_step(m_st);
        sqlite3_reset(m_st);
        if (rc != SQLITE_DONE)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(m_db)), m_sql);
    }

private:
    int bindText(int p, const QString &s)
    {
        // The length is given in bytes, two for each UTF-16 unit: a text of 3 units passes 6.
        return sqlite3_bind_text16(m_st, p, s.utf16(), int(s.size()) * int(sizeof(QChar)), SQLITE_TRANSIENT);
    }
    QString m_sql;
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_st = nullptr;
};

} // namespace

BatchMove::BatchMove(Database source, Database target)
    : m_source(std::move(source))
    , m_target(std::move(target))
{
}

// The three source setters clear each other's choice, so the last one called decides what execute
// reads.
void BatchMove::setSourceTable(const QString &table, const QString &condition)
{
    m_sourceTable = table;
    m_sourceCondition = condition;
    m_sourceSql.clear();
    m_sourceDataset = nullptr;
}

void BatchMove::setSourceSql(const QString &sql, const Params &params)
{
    m_sourceSql = sql;
    m_sourceParams = params;
    m_sourceTable.clear();
    m_sourceDataset = nullptr;
}

// Only the pointer is kept, so the dataset must still exist when execute runs.
void BatchMove::setSourceDataset(Dataset *dataset)
{
    m_sourceDataset = dataset;
    m_sourceTable.clear();
    m_sourceSql.clear();
}

void BatchMove::setTargetTable(const QString &table) { m_targetTable = table; }

// Opens the source, finds the key and the columns to write, recreates the table for a Copy,
// prepares the statements and then loops over the rows. The count is of source rows written or,
// for a Delete, of target rows removed. An error in the loop throws and leaves before the final
// commit.
int BatchMove::execute()
{
    if (m_targetTable.isEmpty())
        throw DbError(QStringLiteral("The batch move has no target table."));
    std::unique_ptr<Source> src;
    if (m_sourceDataset) {
        src = std::make_unique<DatasetSource>(m_sourceDataset);
    } else {
        QString sql = m_sourceSql;
        QStringList numeric;
        QStringList key;
        if (!m_sourceTable.isEmpty()) {
            m_source.open();
            QString select = QStringLiteral("*");
            if (m_source.kind() == Database::Kind::Firebird) {
                // Scaled numbers as exact text; the driver would use a double.
                const QSqlRecord rec = m_source.connection().record(m_sourceTable.toUpper());
                // Firebird stores unquoted names in upper case, hence the upper-case lookup; an
                // empty record is how Qt reports a table it cannot find.
                if (rec.isEmpty())
                    throw DbError(QStringLiteral("Table %1 not found.").arg(m_sourceTable));
                QStringList cols;
                for (int i = 0; i < rec.count(); ++i) {
                    const QSqlField f = rec.field(i);
                    const QString q = detail::sqlName(m_source, f.name());
                    if (f.metaType().id() == QMetaType::Double && f.precision() > 0) {
                        // The alias restores the column's name, which the cast would lose and
                        // which must match the target's. Quoting aside, PRICE becomes CAST(PRICE
                        // AS VARCHAR(40)) AS PRICE, and its entry in numeric lets QuerySource turn
                        // the text into Currency.
                        cols << QStringLiteral("CAST(%1 AS VARCHAR(40)) AS %1").arg(q);
                        numeric << f.name();
                    } else {
                        cols << q;
                    }
                }
                select = cols.join(QStringLiteral(", "));
            }
            sql = QStringLiteral("SELECT %1 FROM %2").arg(select, detail::sqlName(m_source, m_sourceTable));
            if (!m_sourceCondition.isEmpty())
                sql += QStringLiteral(" WHERE ") + m_sourceCondition;
            key = m_source.primaryKey(m_sourceTable);
        }
        if (sql.isEmpty())
            throw DbError(QStringLiteral("The batch move has no source."));
        src = std::make_unique<QuerySource>(m_source, sql, m_sourceParams, numeric);
        // Filled only for a table source; with a SELECT or a dataset the source has no key to
        // offer.
        src->key = key;
    }

    const QString target = detail::sqlName(m_target, m_targetTable);
    QStringList names;
    for (const Column &c : std::as_const(src->columns))
        names << c.name;

    // The caller's key fields come first, then the target's primary key, then the source table's.
    // Copy and Append do not match rows, so they go on without a key.
    QStringList key = m_keyFields;
    if (key.isEmpty() && m_mode != Mode::Copy && m_mode != Mode::Append) {
        if (m_target.hasTable(m_targetTable))
            key = m_target.primaryKey(m_targetTable);
        if (key.isEmpty())
            key = src->key;
        if (key.isEmpty())
            throw DbError(QStringLiteral("The batch move into %1 needs key fields.").arg(m_targetTable));
    }
    QVector<int> keyIndex;
    for (const QString &k : std::as_const(key)) {
        // The name is escaped and anchored, so id finds ID but not CLIENT_ID.
        const int i = int(names.indexOf(QRegularExpression(QStringLiteral("^%1$").arg(QRegularExpression::escape(k)),
                                                           QRegularExpression::CaseInsensitiveOption)));
        // Matching on only part of the key could update or delete more rows than meant, so a
        // missing key column ends the move.
        if (i < 0 && m_mode != Mode::Copy)
            throw DbError(QStringLiteral("Key field %1 is not among the source's columns.").arg(k));
        keyIndex << i;
    }

    // Columns the target has (append modes write only those).
    QVector<int> used;
    if (m_mode == Mode::Copy) {
        for (int i = 0; i < names.size(); ++i)
            used << i;
    } else {
        // Source columns unknown to the target are dropped. With A, B and C in the source and A, C
        // and D in the target, used holds 0 and 2, and the insert leaves D to its default.
        const QStringList targetCols = m_target.columns(m_targetTable);
        for (int i = 0; i < names.size(); ++i)
            if (targetCols.contains(names[i], Qt::CaseInsensitive))
                used << i;
    }

    m_target.open();
    const bool firebirdTarget = m_target.kind() == Database::Kind::Firebird;
    if (m_mode == Mode::Copy && firebirdTarget) {
        // Firebird will not fill a table in the transaction that created it.
        if (m_target.hasTable(m_targetTable))
            m_target.exec(QStringLiteral("DROP TABLE %1").arg(target));
    }
    // Optional, so that a Copy into Firebird can commit one transaction and start another in its
    // place.
    std::optional<Transaction> t;
    t.emplace(m_target);
    if (m_mode == Mode::Copy) {
        QStringList defs;
        for (const Column &c : std::as_const(src->columns))
            defs << detail::sqlName(m_target, c.name) + QLatin1Char(' ') + ddlType(m_target.kind(), c);
        // The new table takes over the source's primary key, where a later AppendUpdate or Delete
        // can find it.
        if (!src->key.isEmpty()) {
            QStringList k;
            for (const QString &n : std::as_const(src->key))
                k << detail::sqlName(m_target, n);
            defs << QStringLiteral("PRIMARY KEY (%1)").arg(k.join(QStringLiteral(", ")));
        }
        // On SQLite the drop and the create share the transaction of the rows, so the old table
        // gives way to the filled new one in a single commit.
        if (!firebirdTarget)
            m_target.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(target));
        m_target.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(target, defs.join(QStringLiteral(", "))));
        if (firebirdTarget) {
            t->commit();
            t.reset();
            t.emplace(m_target);
        }
    }

    auto prepare = [&](QSqlQuery &q, const QString &sql) {
        if (!q.prepare(sql))
            throw DbError(driverText(q.lastError()), sql);
    };
    QStringList cols, holders, sets, keyConds;
    for (int i : std::as_const(used)) {
        cols << detail::sqlName(m_target, names[i]);
        holders << QStringLiteral("?");
    }
    QSqlQuery insert(m_target.connection());
    QSqlQuery update(m_target.connection());
    QSqlQuery remove(m_target.connection());
    const QString insertSql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(target, cols.join(QStringLiteral(", ")), holders.join(QStringLiteral(", ")));
    QVector<int> updateCols;
    // Key columns stay out of SET, since WHERE has already matched them. With ID as the key beside
    // NAME and QTY, the statement reads SET NAME = ?, QTY = ? WHERE ID = ?.
    for (int i : std::as_const(used))
        if (!keyIndex.contains(i)) {
            sets << detail::sqlName(m_target, names[i]) + QStringLiteral(" = ?");
            updateCols << i;
        }
    for (int i : std::as_const(keyIndex))
        keyConds << detail::sqlName(m_target, names[i]) + QStringLiteral(" = ?");
    const QString updateSql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                  .arg(target, sets.join(QStringLiteral(", ")), keyConds.join(QStringLiteral(" AND ")));
    const QString deleteSql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(target, keyConds.join(QStringLiteral(" AND ")));
    std::optional<SqliteInserter> fast;
    // Must come after the CREATE TABLE of a Copy, because SQLite looks the table up when it
    // prepares a statement.
    if (m_mode != Mode::Delete && m_target.kind() == Database::Kind::Sqlite) {
        fast.emplace(m_target, insertSql);
        if (!fast->isValid())
            fast.reset();
    }
    if (m_mode != Mode::Delete && !fast)
        prepare(insert, insertSql);
    // If the key covers all written columns, sets is empty and the UPDATE would not be valid SQL,
    // so it is not prepared.
    if (m_mode == Mode::AppendUpdate && !sets.isEmpty())
        prepare(update, updateSql);
    if (m_mode == Mode::Delete)
        prepare(remove, deleteSql);

    int moved = 0;
    QVariantList row(names.size());
    const bool rawValues = fast && m_mode != Mode::AppendUpdate; // the inserter converts itself
    while (src->next()) {
        for (int i = 0; i < names.size(); ++i)
            row[i] = rawValues ? src->value(i) : bindable(m_target, src->value(i));
        if (m_mode == Mode::Delete) {
            for (int k = 0; k < keyIndex.size(); ++k)
                remove.bindValue(k, row[keyIndex[k]]);
            if (!remove.exec())
                throw DbError(driverText(remove.lastError()), deleteSql);
            // A source key without a match adds 0 and one that hits three rows adds 3. qMax drops
            // the -1 a driver gives for an unknown count.
            moved += qMax(0, remove.numRowsAffected());
            continue;
        }
        if (m_mode == Mode::AppendUpdate) {
            int n = 0;
            if (!sets.isEmpty()) {
                // Placeholders are filled by position, so the order must be that of updateSql: the
                // SET columns first, then the key, for example NAME, QTY, ID.
                int p = 0;
                for (int i : std::as_const(updateCols))
                    update.bindValue(p++, row[i]);
                for (int i : std::as_const(keyIndex))
                    update.bindValue(p++, row[i]);
                if (!update.exec())
                    throw DbError(driverText(update.lastError()), updateSql);
                n = update.numRowsAffected();
            } else {
                QStringList conds;
                Params params;
                for (int k = 0; k < keyIndex.size(); ++k) {
                    conds << detail::sqlName(m_target, names[keyIndex[k]]) + QStringLiteral(" = :k%1").arg(k);
                    params.insert(QStringLiteral("k%1").arg(k), src->value(keyIndex[k]));
                }
                // With nothing to set, a count tells whether the row is already there; it then
                // stays as it is but still counts as moved.
                n = m_target.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(target, conds.join(QStringLiteral(" AND "))), params).toInt();
            }
            // A matched row is done. At 0 the key is new and the row goes on to the insert, so a
            // key that comes twice in the source is inserted once and matched the second time.
            if (n > 0) {
                ++moved;
                continue;
            }
        }
        int p = 0;
        if (fast) {
            for (int i : std::as_const(used))
                fast->bind(p++, row[i]);
            fast->exec();
        } else {
            for (int i : std::as_const(used))
                insert.bindValue(p++, row[i]);
            if (!insert.exec())
                throw DbError(driverText(insert.lastError()), insertSql);
        }
        ++moved;
    }
    // The statements are released before the commit, since one still active on the connection can
    // hold it up.
    insert.finish();
    update.finish();
    remove.finish();
    fast.reset();
    t->commit();
    return moved;
}

} // namespace pos::db
