/*
 * Keeps the rows of one table or SELECT in memory as a cursor that can be browsed, filtered,
 * edited and written back through a Database. fetch() runs the statement from buildSelect() and
 * fills m_rows; rebuildVisible() puts the rows that pass the filter into m_visible, which shares
 * the same buffers and is what m_cur indexes. Edits collect in m_edit until post() stores them in
 * the row and either writes them at once or, with cached updates, leaves them for applyUpdates().
 * Each buffer keeps its original values beside the current ones, because the WHERE clause of a
 * write is built from them. Linked details reopen through masterChanged() when the master's link
 * values change.
 */
#include "core/db/dataset.h"

#include "core/db/filterexpression.h"
#include "core/db/localstore.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>

namespace pos::db {

namespace {

// Alias under which SQLite's rowid is selected for a table without a key. fetch() recognises the
// column by this name and keeps it out of the field list.
const QString kRowid = QStringLiteral("pos_rowid_");

// Zeros are cut only after a decimal point, so "100" stays as it is while "12.5000" becomes "12.5"
// and "3.0000" becomes "3".
QString stripZeros(const Currency &c)
{
    QString s = c.toString();
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s;
}

// Null input and text that fits no known format both give an invalid QDateTime, so a caller that
// must keep the stored value has to test isValid().
QDateTime toDateTime(const QVariant &v)
{
    if (v.isNull())
        return QDateTime();
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return v.toDate().startOfDay();
    case QMetaType::QTime:
        // A time alone needs some date to become a QDateTime, so asDate() on such a value returns
        // 30/12/1899.
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        // Each format is tried only while the earlier ones have failed, and a date without a time
        // becomes the start of that day. Text with slashes is read day first: "05/03/2024" is 5
        // March.
        QDateTime d = QDateTime::fromString(s, Qt::ISODateWithMs);
        if (!d.isValid())
            d = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        if (!d.isValid())
            d = QDate::fromString(s, Qt::ISODate).startOfDay();
        if (!d.isValid())
            d = QDateTime::fromString(s, QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        if (!d.isValid())
            d = QDate::fromString(s, QStringLiteral("dd/MM/yyyy")).startOfDay();
        return d;
    }
    default:
        return v.toDateTime();
    }
}


// Declared types of an SQLite table's columns, by lower-case name.
QHash<QString, QString> sqliteDeclaredTypes(Database &db, const QString &table)
{
    QString schema = QStringLiteral("main");
    QString name = table;
    const int dot = int(table.indexOf(QLatin1Char('.')));
    // "archive.items" splits into the schema archive and the table items. A dot in first place is
    // not taken as a separator.
    if (dot > 0) {
        schema = table.left(dot);
        name = table.mid(dot + 1);
    } else {
        // Unqualified: the first attached file holding it, as SQLite looks it up.
        const Rows list = db.query(QStringLiteral("PRAGMA database_list"));
        for (const Row &r : list) {
            const QString s = r.value(QStringLiteral("name")).toString();
            const QVariant found = db.scalar(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND lower(name) = lower(:t)")
                                                 .arg(detail::quoteName(s)),
                                             {{QStringLiteral("t"), name}});
            if (found.isValid()) {
                schema = s;
                break;
            }
        }
    }
    QHash<QString, QString> out;
    const Rows cols = db.query(QStringLiteral("PRAGMA %1.table_info(%2)").arg(detail::quoteName(schema), detail::quoteName(name)));
    // Keys are lower case because fetch() looks columns up that way, and types are upper case
    // because it searches them for upper-case words.
    for (const Row &r : cols)
        out.insert(r.value(QStringLiteral("name")).toString().toLower(), r.value(QStringLiteral("type")).toString().toUpper());
    return out;
}

// Turns stored text into the date type given by kind, a QMetaType id. A value that is not text, or
// text that cannot be parsed, comes back unchanged, so an odd entry in a date column stays
// readable.
QVariant sqliteDate(const QVariant &v, int kind)
{
    if (v.isNull() || v.metaType().id() != QMetaType::QString)
        return v;
    const QDateTime d = toDateTime(v);
    if (!d.isValid())
        return v;
    if (kind == QMetaType::QDate)
        return d.date();
    if (kind == QMetaType::QTime)
        return d.time();
    return d;
}

} // namespace

// ---------------------------------------------------------------- Field

QString Field::name() const { return isValid() ? m_ds->m_names.value(m_index) : QString(); }
bool Field::isCalculated() const { return isValid() && m_ds->m_calculated.value(m_index); }
// A field works through its dataset and a column index, so the value is looked up anew on each
// call and follows the dataset's current row or edit buffer.
QVariant Field::value() const { return isValid() ? m_ds->read(m_index) : QVariant(); }
bool Field::isNull() const { return value().isNull(); }

QString Field::asString() const
{
    const QVariant v = value();
    if (v.isNull())
        return QString();
    if (v.metaType() == QMetaType::fromType<Currency>())
        return stripZeros(v.value<Currency>());
    switch (v.metaType().id()) {
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime();
        // Midnight counts as "no time given": 5 March 2024 00:00:00 shows as "05/03/2024", one
        // second later as "05/03/2024 00:00:01".
        if (d.time() == QTime(0, 0))
            return d.date().toString(QStringLiteral("dd/MM/yyyy"));
        return d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::Double:
        // Goes through Currency, so a double is shown with no more than Currency's four places.
        return stripZeros(Currency::fromDouble(v.toDouble()));
    default:
        return v.toString();
    }
}

qint64 Field::asInt64() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().truncated();
    bool ok = false;
    // Whole numbers are parsed straight from their text. What that parse refuses, such as "12.7",
    // goes through Currency and loses its fraction, giving 12.
    const qint64 i = v.toString().trimmed().toLongLong(&ok);
    if (ok)
        return i;
    return Currency::fromVariant(v).truncated();
}

// Values outside the range of int need asInt64().
int Field::asInt() const { return int(asInt64()); }
Currency Field::asCurrency() const { return Currency::fromVariant(value()); }
// Passes through Currency, so the result carries no more than four decimal places despite its
// type.
long double Field::asFloat() const { return asCurrency().toLongDouble(); }
QDateTime Field::asDateTime() const { return toDateTime(value()); }
QDate Field::asDate() const { return asDateTime().date(); }

// Null is false. Text is true when it starts with T or Y in either case or is exactly "1", so
// "yes" is true and "10" is false. Other types are true when their Currency value is not zero.
bool Field::asBool() const
{
    const QVariant v = value();
    if (v.isNull())
        return false;
    if (v.metaType().id() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        return s.startsWith(QLatin1Char('T'), Qt::CaseInsensitive) || s.startsWith(QLatin1Char('Y'), Qt::CaseInsensitive)
            || s == QLatin1String("1");
    }
    return !Currency::fromVariant(v).isZero();
}

// Reading an invalid field gives null, but writing to one throws, so a mistyped target is not lost
// silently. The dataset's state and the number format are checked in Dataset::assign().
void Field::setValue(const QVariant &value)
{
    if (!isValid())
        throw DbError(QStringLiteral("Assignment to a field that does not exist."));
    m_ds->assign(m_index, value);
}

// ---------------------------------------------------------------- Dataset

Dataset::Dataset(Database db, QObject *parent)
    : QObject(parent)
    , m_db(std::move(db))
{
}

Dataset::~Dataset()
{
    // The master holds a plain pointer to this dataset and would call masterChanged() on it at its
    // next move if the link stayed.
    if (m_master)
        m_master->linkDetail(this, false);
    // Details may outlive their master. With m_master null their masterChanged() returns at once,
    // and they keep the rows they have loaded.
    for (Dataset *d : std::as_const(m_details))
        d->m_master = nullptr;
}

void Dataset::setDatabase(Database db)
{
    // The loaded rows belong to the old connection, and so do the cached key and column list
    // cleared below.
    close();
    m_db = std::move(db);
    m_catalogueKeyRead = false;
    m_writeColumnsRead = false;
}

void Dataset::setSql(const QStringList &lines)
{
    m_sql = lines;
    // The date columns were worked out for the previous statement. The new text is used at the
    // next fetch; rows already loaded stay as they are.
    m_dateColumnsRead = false;
}

void Dataset::setSqlLine(int line, const QString &text)
{
    while (m_sql.size() <= line)
        m_sql << QString();
    m_sql[line] = text;
    m_dateColumnsRead = false;
}

// A table name takes precedence over a statement: buildSelect() turns to m_sql only while m_table
// is empty. What was cached about the previous table is dropped here.
void Dataset::setTableName(const QString &table)
{
    m_table = table;
    m_catalogueKeyRead = false;
    m_writeColumnsRead = false;
    m_dateColumnsRead = false;
}

// Takes names separated by semicolons, "GROUPID; NAME" giving two. They form the ORDER BY of a
// table dataset, and refreshRow() compares rows by them to see whether a row keeps its place.
void Dataset::setIndexFieldNames(const QString &fields)
{
    m_indexFields = fields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString &f : m_indexFields)
        f = f.trimmed();
}

// Names the table that a statement's rows are written to. writeTable() looks at the table name
// first, so this matters only while none is set.
void Dataset::setUpdateTable(const QString &table)
{
    m_updateTable = table;
    m_catalogueKeyRead = false;
    m_writeColumnsRead = false;
}

void Dataset::setKeyFields(const QStringList &fields)
{
    m_keyFields = fields;
    // The flag tells an explicitly empty list from no list at all. With an empty list writeKey()
    // does not ask the catalogue, and rows are matched by their rowid or by their original values.
    m_keyFieldsSet = true;
}

QStringList Dataset::keyFields() const { return writeKey(); }

void Dataset::setParam(const QString &name, const QVariant &value)
{
    QString key = name;
    // ":id" and "id" name the same parameter; the stored key has no colon.
    if (key.startsWith(QLatin1Char(':')))
        key.remove(0, 1);
    // The map itself tells "ID" from "id", so an existing entry is looked for without regard to
    // case before a new one is inserted. Otherwise one placeholder could have two values.
    for (auto it = m_params.begin(); it != m_params.end(); ++it)
        if (it.key().compare(key, Qt::CaseInsensitive) == 0) {
            it.value() = value;
            return;
        }
    m_params.insert(key, value);
}

// The name is given without a colon here. A parameter that was not set comes back as an invalid
// QVariant.
QVariant Dataset::param(const QString &name) const
{
    for (auto it = m_params.constBegin(); it != m_params.constEnd(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return QVariant();
}

void Dataset::clearParams() { m_params.clear(); }

// The field appears only when fetch() next rebuilds the column list, so it has to be added before
// open(). If the select itself returns a column of that name, that column is used and stays an
// ordinary one.
void Dataset::addCalculatedField(const QString &name)
{
    if (!m_calcNames.contains(name, Qt::CaseInsensitive))
        m_calcNames << name;
}

void Dataset::setOnChange(const QString &field, FieldHandler handler)
{
    // One handler is kept per field, a later one replacing the earlier. The key is lower case
    // because assign() looks it up by the lower-case column name.
    m_onChange.insert(field.toLower().trimmed(), std::move(handler));
}

void Dataset::setOnChange(const QStringList &fields, const FieldHandler &handler)
{
    for (const QString &f : fields)
        setOnChange(f, handler);
}

// ---------------------------------------------------------------- open

QString Dataset::buildSelect(Params &params, const QString &where) const
{
    // Starts from the caller's parameters, then adds the link values. The where argument is used
    // only for a table; a statement is sent with its own conditions.
    params = m_params;
    if (!m_table.isEmpty()) {
        const QString table = detail::sqlName(m_db, m_table);
        QString select = QStringLiteral("*");
        // SQLite leaves the rowid out of "*", so it has to be named.
        if (m_sqliteRowid)
            select = QStringLiteral("_rowid_ AS %1, *").arg(kRowid);
        if (m_db.kind() == Database::Kind::Firebird) {
            // Scaled numbers as text: the driver would pass them through a double.
            const QSqlRecord rec = tableRecord(!where.isEmpty());
            // An empty record means the connection described no columns; the select then stays
            // "*".
            if (!rec.isEmpty()) {
                QStringList cols;
                for (int i = 0; i < rec.count(); ++i) {
                    const QSqlField f = rec.field(i);
                    const QString q = detail::sqlName(m_db, f.name());
                    // Only columns reported as Double with a precision above zero are cast. The
                    // alias keeps the column's name, so PRICE becomes "CAST(PRICE AS VARCHAR(40))
                    // AS PRICE" and is still found as PRICE.
                    if (f.metaType().id() == QMetaType::Double && f.precision() > 0)
                        cols << QStringLiteral("CAST(%1 AS VARCHAR(40)) AS %1").arg(q);
                    else
                        cols << q;
                }
                select = cols.join(QStringLiteral(", "));
            }
        }
        QString sql = QStringLiteral("SELECT %1 FROM %2").arg(select, table);
        QStringList conds;
        if (m_master) {
            // With two link fields the clause reads "A = :pos_m0 AND B = :pos_m1". A null master
            // value matches no row, because "= NULL" is not true in SQL, so a detail without a
            // master row comes up empty.
            for (int i = 0; i < m_detailFields.size(); ++i) {
                const QString p = QStringLiteral("pos_m%1").arg(i);
                conds << QStringLiteral("%1 = :%2").arg(detail::sqlName(m_db, m_detailFields[i]), p);
                params.insert(p, m_lastMasterValues.value(i));
            }
        }
        // The caller's condition is joined to the link conditions, so a re-read by key still finds
        // the row only while it belongs to the master.
        if (!where.isEmpty())
            conds << where;
        if (!conds.isEmpty())
            sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
        if (!m_indexFields.isEmpty()) {
            QStringList order;
            for (const QString &f : m_indexFields)
                order << detail::sqlName(m_db, f);
            sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
        }
        return sql;
    }
    QString sql = m_sql.join(QLatin1Char('\n'));
    if (m_db.kind() == Database::Kind::Sqlite)
        sql = LocalStore::localSql(sql);
    // No condition is added to a statement. It has to name the detail field as a placeholder
    // itself, as in "where ORDERID = :ORDERID"; a link value without a placeholder has no effect,
    // since fetch() binds only the names it finds in the text.
    if (m_master)
        for (int i = 0; i < m_detailFields.size(); ++i)
            params.insert(m_detailFields[i], m_lastMasterValues.value(i));
    return sql;
}

void Dataset::open()
{
    if (isOpen())
        return;
    if (!m_db.isValid())
        throw DbError(QStringLiteral("The dataset has no database."));
    if (m_table.isEmpty() && m_sql.join(QString()).trimmed().isEmpty())
        throw DbError(QStringLiteral("The dataset has neither a table nor a statement."));
    // Runs before the link values and the statement are read, so the handler can still set
    // parameters or change the text.
    if (beforeOpen)
        beforeOpen(*this);
    if (m_master) {
        m_lastMasterValues.clear();
        // A closed master or a missing field counts as null. The values are kept because
        // masterChanged() compares them with the later ones to decide whether to reopen.
        for (const QString &f : std::as_const(m_masterFields))
            m_lastMasterValues << (m_master->isOpen() && m_master->hasField(f) ? m_master->value(f) : QVariant());
        m_masterSeen = true;
    }
    fetch();
    // The state changes only after fetch() has succeeded, so a failing statement leaves the
    // dataset inactive.
    m_state = State::Browse;
    m_modified = false;
    rebuildVisible();
    emitReset();
    emit stateChanged();
    // The scroll event is held back here so that afterOpen runs first, and afterScroll then runs
    // once with m_bof and m_eof already set.
    setCurrent(m_visible.isEmpty() ? -1 : 0, false);
    m_bof = true;
    m_eof = m_visible.isEmpty();
    if (afterOpen)
        afterOpen(*this);
    scrolled();
}

QSqlRecord Dataset::tableRecord(bool reuse) const
{
    // A one-row re-read takes the columns the last full read found: the
    // catalogue query would cost more than the row.
    if (!reuse || !m_tableRecordRead) {
        // The name is put in upper case because that is how Firebird stores unquoted names.
        m_tableRecord = m_db.connection().record(m_table.toUpper());
        m_tableRecordRead = true;
    }
    return m_tableRecord;
}

void Dataset::fetch(const QString &where, const Params &whereParams, QVector<std::shared_ptr<Buffer>> *into)
{
    // With into null this is a full read that replaces m_rows and forgets cached deletions.
    // Otherwise the rows go to the caller's list and m_rows stays, but the field lists are rebuilt
    // in both cases, which refreshRow() has to allow for.
    m_db.open();
    if (!into)
        m_writeColumnsRead = false; // the table may have been replaced since

    if (!m_table.isEmpty() && m_db.kind() == Database::Kind::Sqlite && !m_catalogueKeyRead) {
        m_catalogueKey = m_db.primaryKey(m_table);
        m_catalogueKeyRead = true;
    }
    // Must be settled before buildSelect(), which adds the rowid column when it is set. The rowid
    // then stands in for the missing key when a row is written back.
    m_sqliteRowid = !m_table.isEmpty() && m_db.kind() == Database::Kind::Sqlite && writeKey().isEmpty();
    Params params;
    const QString sql = buildSelect(params, where);
    for (auto it = whereParams.constBegin(); it != whereParams.constEnd(); ++it)
        params.insert(it.key(), it.value());
    QSqlQuery q(m_db.connection());
    // The rows are read once from first to last, so the driver need not keep them for moving back.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(q.lastError().text(), sql);
    // Bind each placeholder the statement names; unset parameters are null.
    static const QRegularExpression holder(QStringLiteral("(?<![:\\w]):([A-Za-z_][A-Za-z0-9_$]*)"));
    QStringList bound;
    QString scan = sql;
    // Ignore quoted text when looking for placeholders.
    static const QRegularExpression quoted(QStringLiteral("'(?:[^']|'')*'"));
    scan.replace(quoted, QStringLiteral("''"));
    // In "a = :id and b = ':x' or c = :id" the quoted part is already blank, so only id is found.
    // Its second match is skipped, because binding by name serves each place where the name
    // occurs.
    for (auto it = holder.globalMatch(scan); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (bound.contains(name))
            continue;
        bound << name;
        QVariant v;
        // Placeholders and parameter names are matched in any letter case, which a plain lookup in
        // the map would not do.
        for (auto p = params.constBegin(); p != params.constEnd(); ++p)
            if (p.key().compare(name, Qt::CaseInsensitive) == 0)
                v = p.value();
        q.bindValue(QLatin1Char(':') + name, detail::toParam(m_db, v));
    }
    if (!q.exec())
        throw DbError(q.lastError().databaseText().isEmpty() ? q.lastError().text() : q.lastError().databaseText(), sql);
    const QSqlRecord rec = q.record();
    QStringList names;
    QVector<bool> numeric;
    QVector<QMetaType> types;
    int rowidCol = -1;
    QStringList numericByTable;
    // The select casts scaled numbers to text, so the result's own types no longer show them as
    // numbers. The table's record still does, and fromColumn() is told through numeric.
    if (!m_table.isEmpty() && m_db.kind() == Database::Kind::Firebird) {
        const QSqlRecord trec = tableRecord(into != nullptr);
        for (int i = 0; i < trec.count(); ++i)
            if (trec.field(i).metaType().id() == QMetaType::Double)
                numericByTable << trec.field(i).name();
    }
    // SQLite keeps dates as ISO text; the declared column type says which
    // text columns hold dates (read once per statement).
    if (m_db.kind() == Database::Kind::Sqlite && !m_dateColumnsRead) {
        // Set before the lookup, so a table that cannot be described is not asked about again at
        // each fetch. A change of statement or table name clears it.
        m_dateColumnsRead = true;
        m_dateColumns.clear();
        QString table = m_table;
        // For a statement the types come from the table it would be written to. When there is
        // none, the values stay as stored.
        if (table.isEmpty())
            table = writeTable();
        if (!table.isEmpty()) {
            try {
                const QHash<QString, QString> declared = sqliteDeclaredTypes(m_db, table);
                for (auto it = declared.constBegin(); it != declared.constEnd(); ++it) {
                    const QString &t = it.value();
                    // The order of the tests matters: "DATETIME" also contains "DATE" and "TIME",
                    // and "TIMESTAMP" contains "TIME". Testing for DATE first would cut the time
                    // of day from a DATETIME column.
                    if (t.contains(QLatin1String("TIMESTAMP")) || t.contains(QLatin1String("DATETIME")))
                        m_dateColumns.insert(it.key(), QMetaType::QDateTime);
                    else if (t.contains(QLatin1String("DATE")))
                        m_dateColumns.insert(it.key(), QMetaType::QDate);
                    else if (t.contains(QLatin1String("TIME")))
                        m_dateColumns.insert(it.key(), QMetaType::QTime);
                }
            } catch (const DbError &) {
                // not a plain table: the values stay as stored
            }
        }
    }
    const QHash<QString, int> &dateColumns = m_dateColumns;
    QVector<int> dateKind;
    QVector<int> columnOf;
    for (int i = 0; i < rec.count(); ++i) {
        const QSqlField f = rec.field(i);
        // The rowid is noted and left out of the lists, so callers do not see it as a field.
        if (m_sqliteRowid && f.name() == kRowid) {
            rowidCol = i;
            continue;
        }
        names << f.name();
        types << f.metaType();
        numeric << (f.metaType().id() == QMetaType::Double || numericByTable.contains(f.name()));
        dateKind << dateColumns.value(f.name().toLower(), 0);
        // Maps a field to its result column. With the rowid in column 0, field 0 is read from
        // column 1, field 1 from column 2 and so on.
        columnOf << i;
    }
    m_names = names;
    m_numeric = numeric;
    m_calculated = QVector<bool>(names.size(), false);
    for (const QString &c : std::as_const(m_calcNames)) {
        // A select column of the same name wins over the calculated field, so no name is added
        // twice.
        if (m_names.contains(c, Qt::CaseInsensitive))
            continue;
        m_names << c;
        m_numeric << false;
        m_calculated << true;
    }
    m_nameIndex.clear();
    // The first of several equal names is kept. When a join returns two ID columns, the name reads
    // the first, and the second is reached by its index.
    for (int i = 0; i < m_names.size(); ++i)
        if (!m_nameIndex.contains(m_names[i].toLower()))
            m_nameIndex.insert(m_names[i].toLower(), i);

    QVector<std::shared_ptr<Buffer>> &rows = into ? *into : m_rows;
    rows.clear();
    if (!into)
        m_deleted.clear();
    const int n = int(m_names.size());
    while (q.next()) {
        auto row = std::make_shared<Buffer>();
        row->values.reserve(n);
        for (int i = 0; i < columnOf.size(); ++i)
            row->values << (dateKind[i] ? sqliteDate(q.value(columnOf[i]), dateKind[i])
                                        : detail::fromColumn(q.value(columnOf[i]), types[i], numeric[i]));
        // Calculated fields come after the fetched columns and stay null until calcRow() fills
        // them.
        for (int i = int(columnOf.size()); i < n; ++i)
            row->values << QVariant();
        if (rowidCol >= 0)
            row->rowid = q.value(rowidCol);
        // The values as read are what writeUpdate() compares with and what whereFor() uses to find
        // the row again. They are copied before calculation, so the calculated entries in them are
        // null.
        row->original = row->values;
        rows << row;
    }
    // next() returns false both at the end and on an error, so without this test a broken read
    // would pass for a shorter result.
    if (q.lastError().isValid())
        throw DbError(q.lastError().text(), sql);
    if (onCalcFields)
        for (auto &row : rows)
            calcRow(*row);
}

void Dataset::calcRow(Buffer &row)
{
    if (!onCalcFields)
        return;
    // While the handler runs, activeBuffer() returns this row and assign() accepts calculated
    // fields only. Both members are saved, not just reset, because this also runs in the middle of
    // an edit or insert, which has to continue afterwards, even when the handler throws.
    Buffer *saved = m_calcTarget;
    const State savedState = m_state;
    m_calcTarget = &row;
    m_state = State::CalcFields;
    try {
        onCalcFields(*this);
    } catch (...) {
        m_calcTarget = saved;
        m_state = savedState;
        throw;
    }
    m_calcTarget = saved;
    m_state = savedState;
}

// An edit in progress and unapplied cached changes are dropped, not written; post() or
// applyUpdates() has to come first if they are to be kept.
void Dataset::close()
{
    if (!isOpen())
        return;
    m_state = State::Inactive;
    m_rows.clear();
    m_visible.clear();
    m_deleted.clear();
    m_cur = -1;
    m_eof = m_bof = true;
    m_modified = false;
    emitReset();
    emit stateChanged();
    // Open details now read null link values and fetch again, so a detail on a table becomes
    // empty.
    for (Dataset *d : std::as_const(m_details))
        d->masterChanged();
}

void Dataset::refresh()
{
    checkOpen("refresh");
    // An open edit is settled first, since fetch() replaces the rows. With cached updates that
    // post leaves a pending change, which the next test then refuses.
    checkBrowseMode();
    if (updatesPending())
        throw DbError(QStringLiteral("Apply or cancel the pending changes before refreshing."));
    // The key only serves to find the current row again. If it cannot be read, the refresh still
    // goes ahead and keeps the position by number.
    const QStringList key = writeKeySafe();
    QVariantList keyValues;
    // Read before fetch(), which throws the old rows away.
    for (const QString &k : key)
        keyValues << (hasField(k) ? value(k) : QVariant());
    const int oldRec = m_cur;
    fetch();
    rebuildVisible();
    int target = -1;
    if (!key.isEmpty() && oldRec >= 0) {
        QVector<int> idx;
        for (const QString &k : key)
            idx << fieldIndex(k);
        for (int r = 0; r < m_visible.size() && target < 0; ++r) {
            bool same = true;
            for (int i = 0; i < idx.size() && same; ++i)
                same = idx[i] >= 0 && detail::sameValue(m_visible[r]->values[idx[i]], keyValues[i]);
            if (same)
                target = r;
        }
    }
    // When the row is gone or there is no key, the old position is used, limited to what is left:
    // index 7 with five rows remaining becomes 4.
    if (target < 0 && !m_visible.isEmpty())
        target = qBound(0, oldRec, int(m_visible.size()) - 1);
    emitReset();
    setCurrent(target, false);
    m_bof = m_eof = m_visible.isEmpty();
    if (!controlsDisabled())
        for (Dataset *d : std::as_const(m_details))
            d->masterChanged();
}

namespace {

// Order of two values of an ORDER BY column; nothing when the two are of
// kinds whose order here might differ from the database's (nulls, mixed).
std::optional<int> orderOf(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return std::nullopt;
    const auto isNumber = [](const QVariant &v) {
        const int t = v.metaType().id();
        return t == qMetaTypeId<Currency>() || t == QMetaType::Int || t == QMetaType::LongLong
               || t == QMetaType::UInt || t == QMetaType::ULongLong || t == QMetaType::Short;
    };
    // Integers and Currency are compared with each other as Currency, so 5 and 5.0000 rank as
    // equal. Double is not among these types and ends in "no answer".
    if (isNumber(a) && isNumber(b)) {
        bool okA = false, okB = false;
        const Currency ca = Currency::fromVariant(a, &okA);
        const Currency cb = Currency::fromVariant(b, &okB);
        if (!okA || !okB)
            return std::nullopt;
        return ca < cb ? -1 : (cb < ca ? 1 : 0);
    }
    const int ta = a.metaType().id();
    if (ta != b.metaType().id())
        return std::nullopt;
    if (ta == QMetaType::QString) {
        const int c = a.toString().compare(b.toString(), Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    if (ta == QMetaType::QDateTime || ta == QMetaType::QDate || ta == QMetaType::QTime) {
        const QPartialOrdering o = QVariant::compare(a, b);
        if (o == QPartialOrdering::Less)
            return -1;
        if (o == QPartialOrdering::Greater)
            return 1;
        if (o == QPartialOrdering::Equivalent)
            return 0;
    }
    return std::nullopt;
}

} // namespace

// Reads only the current row again, by its key, and puts the new values in place. Whenever that
// might differ from a full read it falls back to refresh(): for a statement, no key or a null key,
// a row not found, changed columns, a possible change of place in the order, or a row now outside
// the filter.
void Dataset::refreshRow()
{
    checkOpen("refresh");
    checkBrowseMode();
    if (updatesPending())
        throw DbError(QStringLiteral("Apply or cancel the pending changes before refreshing."));
    const QStringList key = writeKeySafe();
    if (m_table.isEmpty() || key.isEmpty() || m_cur < 0 || m_cur >= m_visible.size()) {
        refresh();
        return;
    }
    const std::shared_ptr<Buffer> row = m_visible[m_cur];
    QStringList conds;
    Params params;
    for (int i = 0; i < key.size(); ++i) {
        const int idx = fieldIndex(key[i]);
        // The condition below uses "=", which finds nothing for a null key.
        if (idx < 0 || row->values.value(idx).isNull()) {
            refresh();
            return;
        }
        const QString p = QStringLiteral("pos_k%1").arg(i);
        conds << QStringLiteral("%1 = :%2").arg(detail::sqlName(m_db, m_names[idx]), p);
        params.insert(p, row->values[idx]);
    }
    // fetch() rebuilds the field lists even for one row. If the table has gained or lost a column,
    // the other buffers no longer fit those lists, and only a full read brings them back in step.
    const int columns = fieldCount();
    QVector<std::shared_ptr<Buffer>> fresh;
    fetch(conds.join(QStringLiteral(" AND ")), params, &fresh);
    if (fresh.size() != 1 || fieldCount() != columns || fresh[0]->values.size() != row->values.size()) {
        refresh();
        return;
    }
    // The row must still sort strictly between its neighbours.
    const int at = int(m_rows.indexOf(row));
    if (at < 0) {
        refresh();
        return;
    }
    QVector<int> order;
    for (const QString &f : std::as_const(m_indexFields)) {
        const int idx = fieldIndex(f);
        if (idx < 0) {
            refresh();
            return;
        }
        order << idx;
    }
    // The first index field that differs decides. "No answer" from orderOf() is passed on at once,
    // since later fields cannot settle an earlier doubt.
    const auto compareRows = [&](const Buffer &a, const Buffer &b) -> std::optional<int> {
        for (int idx : std::as_const(order)) {
            const std::optional<int> c = orderOf(a.values[idx], b.values[idx]);
            if (!c || *c != 0)
                return c;
        }
        return 0;
    };
    // Without index fields no ORDER BY is sent, so there is no place to check. The neighbours are
    // taken from m_rows, not m_visible, because hidden rows have a place in the order too.
    if (!order.isEmpty()) {
        if (at > 0) {
            const std::optional<int> c = compareRows(*m_rows[at - 1], *fresh[0]);
            // Equal counts as doubtful as well, because the database decides how ties are
            // arranged. Between neighbours 10 and 30 a new value of 25 may stay, while 30 or 35
            // leads to a full refresh.
            if (!c || *c >= 0) {
                refresh();
                return;
            }
        }
        if (at + 1 < m_rows.size()) {
            const std::optional<int> c = compareRows(*fresh[0], *m_rows[at + 1]);
            if (!c || *c >= 0) {
                refresh();
                return;
            }
        }
    }
    if (!rowVisible(*fresh[0])) {
        refresh();
        return;
    }
    // The values are copied into the existing buffer, not put in a new one, so m_rows and
    // m_visible both see them.
    row->values = fresh[0]->values;
    row->original = fresh[0]->original;
    row->status = Buffer::Unchanged;
    m_bof = m_eof = false;
    if (controlsDisabled()) {
        m_resetPending = true;
    } else {
        emit rowChanged(m_cur);
        emit currentChanged(m_cur);
        for (Dataset *d : std::as_const(m_details))
            d->masterChanged();
    }
}

// ---------------------------------------------------------------- filter

bool Dataset::rowVisible(const Buffer &row) const
{
    // The filter applies only while it is both switched on and set; either one alone hides
    // nothing.
    if (!m_filtered || !m_filterExpr)
        return true;
    // The expression asks for fields by name, and the answers come from the row being tested, not
    // from the current one.
    return m_filterExpr->matches([&](const QString &name, bool *known) -> QVariant {
        const int i = fieldIndex(name);
        if (i < 0) {
            *known = false;
            return QVariant();
        }
        return row.values.value(i);
    });
}

// Indexes into m_visible mean something else afterwards, so each caller has to set m_cur again.
void Dataset::rebuildVisible()
{
    m_visible.clear();
    m_visible.reserve(m_rows.size());
    for (const auto &row : std::as_const(m_rows))
        if (rowVisible(*row))
            m_visible << row;
}

void Dataset::setFilter(const QString &expression)
{
    // The text is parsed and its fields checked before a member changes, so a faulty expression
    // leaves the old filter in force. Blank text gives no expression, which shows all rows.
    std::shared_ptr<FilterExpression> expr;
    if (!expression.trimmed().isEmpty())
        expr = FilterExpression::parse(expression);
    if (expr && isOpen())
        for (const QString &f : expr->fieldNames())
            if (!hasField(f))
                throw DbError(QStringLiteral("Field '%1' of the filter does not exist.").arg(f), expression);
    m_filterText = expression;
    m_filterExpr = expr;
    if (m_filtered && isOpen()) {
        checkBrowseMode();
        rebuildVisible();
        emitReset();
        // The old index has no meaning in the new list, so the cursor goes back to the top.
        first();
    }
}

void Dataset::setFiltered(bool on)
{
    if (on == m_filtered)
        return;
    // A filter set while the dataset was closed has not had its field names checked yet.
    if (on && m_filterExpr && isOpen())
        for (const QString &f : m_filterExpr->fieldNames())
            if (!hasField(f))
                throw DbError(QStringLiteral("Field '%1' of the filter does not exist.").arg(f), m_filterText);
    m_filtered = on;
    if (isOpen()) {
        checkBrowseMode();
        rebuildVisible();
        emitReset();
        first();
    }
}

// ---------------------------------------------------------------- navigation

int Dataset::recordCount() const { return int(m_visible.size()); }
// Counts from 1; 0 means there is no current row.
int Dataset::recNo() const { return m_cur < 0 ? 0 : m_cur + 1; }

void Dataset::checkOpen(const char *what) const
{
    if (!isOpen())
        throw DbError(QStringLiteral("Cannot %1: the dataset is closed.").arg(QLatin1String(what)));
}

// Ends an edit before the cursor moves or the rows are replaced. An insert is posted even when no
// field was set, while an edit without changes is merely cancelled. If post() throws, the caller's
// move does not take place.
void Dataset::checkBrowseMode()
{
    if (m_state == State::Edit || m_state == State::Insert) {
        if (m_modified || m_state == State::Insert)
            post();
        else
            cancel();
    }
}

void Dataset::setCurrent(int visibleIndex, bool scrollEvent)
{
    const bool changed = visibleIndex != m_cur;
    m_cur = visibleIndex;
    // Signals go out even when the index is the same, because a different row may now stand there.
    // Details compare their link values and skip a needless reload.
    if (!controlsDisabled()) {
        emit currentChanged(m_cur);
        for (Dataset *d : std::as_const(m_details))
            d->masterChanged();
    }
    if (scrollEvent && changed)
        scrolled();
}

void Dataset::scrolled()
{
    if (afterScroll)
        afterScroll(*this);
}

// The flags are set after the cursor has moved, and afterScroll runs last, even if the first row
// was already current, so the handler sees the final position.
void Dataset::first()
{
    checkOpen("move");
    checkBrowseMode();
    setCurrent(m_visible.isEmpty() ? -1 : 0, false);
    m_bof = true;
    m_eof = m_visible.isEmpty();
    scrolled();
}

void Dataset::last()
{
    checkOpen("move");
    checkBrowseMode();
    // With no rows this gives -1, the value for "no current row".
    setCurrent(int(m_visible.size()) - 1, false);
    m_eof = true;
    m_bof = m_visible.isEmpty();
    scrolled();
}

void Dataset::next()
{
    checkOpen("move");
    checkBrowseMode();
    if (m_cur + 1 < m_visible.size()) {
        // Both flags change before setCurrent(), since afterScroll and the signal handlers it sets
        // off may read them.
        m_bof = false;
        m_eof = false;
        setCurrent(m_cur + 1);
    } else {
        // m_eof is set by the attempt to go past the last row, not by reaching it. With three
        // rows, the third next() from the first row stays on index 2 and sets it, so a loop until
        // m_eof handles the last row too.
        m_eof = true;
        if (m_visible.isEmpty())
            m_bof = true;
    }
}

void Dataset::prior()
{
    checkOpen("move");
    checkBrowseMode();
    if (m_cur > 0) {
        m_bof = false;
        m_eof = false;
        setCurrent(m_cur - 1);
    } else {
        // As in next(), the flag comes with the step beyond the edge: the cursor stays on the
        // first row and m_bof becomes true.
        m_bof = true;
        if (m_visible.isEmpty())
            m_eof = true;
    }
}

// Goes row by row, so afterScroll runs for each move. With two rows left, moveBy(5) makes two
// moves, the third step sets m_eof and the loop ends.
void Dataset::moveBy(int delta)
{
    for (; delta > 0 && !m_eof; --delta)
        next();
    for (; delta < 0 && !m_bof; ++delta)
        prior();
}

void Dataset::setRecNo(int recNo)
{
    checkOpen("move");
    checkBrowseMode();
    if (m_visible.isEmpty())
        return;
    // Numbers outside the range go to the nearest end: of ten rows, 0 selects index 0 and 99
    // selects index 9.
    const int target = qBound(1, recNo, int(m_visible.size())) - 1;
    m_bof = m_eof = false;
    setCurrent(target);
}

// ---------------------------------------------------------------- fields

int Dataset::fieldIndex(const QString &name) const
{
    // Any letter case and surrounding spaces are accepted; -1 means unknown. The index is filled
    // by fetch(), so before the first open no name is found.
    return m_nameIndex.value(name.toLower().trimmed(), -1);
}

Field Dataset::field(const QString &name)
{
    const int i = fieldIndex(name);
    if (i < 0) {
        if (!isOpen())
            throw DbError(QStringLiteral("Field '%1' read while the dataset is closed.").arg(name));
        throw DbError(QStringLiteral("Field '%1' not found.").arg(name));
    }
    return Field(this, i);
}

Field Dataset::field(int index)
{
    if (index < 0 || index >= m_names.size())
        throw DbError(QStringLiteral("Field number %1 not found.").arg(index));
    return Field(this, index);
}

// The order decides what a field reads: the row being calculated first, as that can happen during
// an edit, then the edit buffer, then the current row. Null means there is none of these, and
// read() then gives an invalid value.
const Dataset::Buffer *Dataset::activeBuffer() const
{
    if (m_calcTarget)
        return m_calcTarget;
    if (m_state == State::Edit || m_state == State::Insert)
        return &m_edit;
    if (m_cur >= 0 && m_cur < m_visible.size())
        return m_visible[m_cur].get();
    return nullptr;
}

Dataset::Buffer *Dataset::activeBufferMut() { return const_cast<Buffer *>(activeBuffer()); }

QVariant Dataset::read(int index) const
{
    const Buffer *b = activeBuffer();
    if (!b)
        return QVariant();
    return b->values.value(index);
}

// Gives a view the value by row number, with unposted input in place of the current row. While a
// row is being inserted at position 2, row 2 comes from m_edit and row 3 from m_visible[2].
QVariant Dataset::valueAt(int row, int column) const
{
    if (row == m_cur && (m_state == State::Edit || m_state == State::Insert))
        return m_edit.values.value(column);
    if (m_state == State::Insert && row > m_cur)
        --row; // the row being inserted is shown at the current position
    if (row < 0 || row >= m_visible.size())
        return QVariant();
    return m_visible[row]->values.value(column);
}

void Dataset::assign(int index, const QVariant &input)
{
    // Values set by the calculation go straight into the row, without change handlers or the
    // modified flag, so recalculating does not make a row look edited.
    if (m_state == State::CalcFields) {
        if (!m_calculated.value(index))
            throw DbError(QStringLiteral("Only calculated fields may be set while they are calculated (%1).").arg(m_names.value(index)));
        m_calcTarget->values[index] = input;
        return;
    }
    if (m_state != State::Edit && m_state != State::Insert)
        throw DbError(QStringLiteral("Cannot set %1: the dataset is not in edit or insert mode.").arg(m_names.value(index)));
    QVariant v = input;
    // Numeric columns hold Currency whatever type was passed in, so later comparisons and writes
    // do not depend on how the number was given. Text that is no number throws before the buffer
    // is touched.
    if (m_numeric.value(index) && !v.isNull()) {
        bool ok = false;
        const Currency c = Currency::fromVariant(v, &ok);
        if (!ok)
            throw DbError(QStringLiteral("'%1' is not a valid number for %2.").arg(v.toString(), m_names.value(index)));
        v = QVariant::fromValue(c);
    } else if (v.metaType().id() == QMetaType::QString && v.toString().isEmpty() && m_db.kind() == Database::Kind::Firebird) {
        // keep empty text as it is
    }
    m_edit.values[index] = v;
    if (!m_calculated.value(index))
        m_modified = true;
    // The handler runs after the value is stored, so it reads the new one. It may set other
    // fields, which come back through here; one that sets its own field needs a condition that
    // ends the recursion.
    const auto h = m_onChange.constFind(m_names[index].toLower());
    if (h != m_onChange.constEnd() && h.value())
        h.value()(Field(this, index));
    // Comes after the handler, so calculated fields also take account of what it changed.
    if (onCalcFields && !m_calculated.value(index))
        calcRow(m_edit);
    if (!controlsDisabled())
        emit rowChanged(m_cur);
}

// ---------------------------------------------------------------- search

bool Dataset::locate(const QStringList &fields, const QVariantList &values)
{
    // Searches the visible rows from the top, so a row hidden by the filter is not found. The
    // arguments are checked before an open edit is posted; without a match the search leaves the
    // cursor alone.
    checkOpen("locate");
    if (fields.size() != values.size())
        throw DbError(QStringLiteral("Locate needs one value per field."));
    QVector<int> idx;
    for (const QString &f : fields) {
        const int i = fieldIndex(f);
        if (i < 0)
            throw DbError(QStringLiteral("Field '%1' not found.").arg(f));
        idx << i;
    }
    checkBrowseMode();
    for (int r = 0; r < m_visible.size(); ++r) {
        bool same = true;
        for (int i = 0; i < idx.size() && same; ++i)
            same = detail::sameValue(m_visible[r]->values[idx[i]], values[i]);
        if (same) {
            m_bof = m_eof = false;
            setCurrent(r, false);
            scrolled();
            return true;
        }
    }
    return false;
}

bool Dataset::locate(const QString &fields, const QVariant &value)
{
    const QStringList names = fields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // A single field takes the value as it is. Several fields need a list with one entry each, as
    // in "A;B" with a list of 1 and 2; a plain value there gives a wrong count and the other
    // overload throws.
    if (names.size() == 1)
        return locate(QStringList{names.first().trimmed()}, QVariantList{value});
    QStringList trimmed;
    for (const QString &n : names)
        trimmed << n.trimmed();
    return locate(trimmed, value.toList());
}

// ---------------------------------------------------------------- editing

void Dataset::append()
{
    checkOpen("append");
    if (m_readOnly)
        throw DbError(QCoreApplication::translate("Dataset", "The dataset is read-only."));
    checkBrowseMode();
    if (beforeInsert)
        beforeInsert(*this);
    // The new row lives in m_edit alone until post(); m_rows and m_visible do not change, so
    // cancelling has nothing to remove.
    m_edit = Buffer();
    m_edit.values = QVariantList(m_names.size());
    m_edit.status = Buffer::Inserted;
    m_insertAt = int(m_visible.size());
    // A new row of a linked table starts with the link values, so that it belongs to the current
    // master row. A statement's detail field is not filled in.
    if (m_master && !m_table.isEmpty())
        for (int i = 0; i < m_detailFields.size(); ++i) {
            const int f = fieldIndex(m_detailFields[i]);
            if (f >= 0)
                m_edit.values[f] = m_lastMasterValues.value(i);
        }
    m_state = State::Insert;
    m_modified = false;
    const int oldCur = m_cur;
    m_curBeforeInsert = m_cur;
    // One past the last row. This index is valid only in the insert state, where reads go to
    // m_edit.
    m_cur = int(m_visible.size());
    emitReset();
    emit stateChanged();
    // If a handler refuses the new row, the dataset returns to browsing on the earlier row before
    // the exception goes on.
    try {
        if (onNewRecord)
            onNewRecord(*this);
        if (onCalcFields)
            calcRow(m_edit);
    } catch (...) {
        m_state = State::Browse;
        m_cur = oldCur;
        m_modified = false;
        emitReset();
        emit stateChanged();
        throw;
    }
    if (!controlsDisabled()) {
        emit currentChanged(m_cur);
        // The details show the lines of the new row (none yet).
        for (Dataset *d : std::as_const(m_details))
            d->masterChanged();
    }
}

void Dataset::insert()
{
    // Taken before append() moves the cursor to the end; without a current row the position is 0.
    const int at = m_cur < 0 ? 0 : m_cur;
    append();
    // Same as append, but the new row goes before the row that was current.
    m_insertAt = qMin(at, int(m_visible.size()));
    m_cur = m_insertAt;
    emitReset();
}

void Dataset::edit()
{
    checkOpen("edit");
    // Copying the row again would lose the values already entered.
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    if (m_readOnly)
        throw DbError(QCoreApplication::translate("Dataset", "The dataset is read-only."));
    // With no row to edit, a new one is started, so a caller can go on to set fields either way.
    if (m_visible.isEmpty()) {
        append();
        return;
    }
    // Work is done on a copy, so cancel() needs only to leave the edit state. The original values
    // and the status are copied along.
    m_edit = *m_visible[m_cur];
    m_state = State::Edit;
    m_modified = false;
    emit stateChanged();
}

void Dataset::post()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    // Runs while the dataset is still in edit or insert state, so the handler can fill in fields,
    // or throw to stop the post with the input kept.
    if (beforePost)
        beforePost(*this);
    if (m_state == State::Insert) {
        auto row = std::make_shared<Buffer>(m_edit);
        if (m_cached) {
            row->status = Buffer::Inserted;
        } else {
            // Written before the state or the row lists change. If the database refuses the row,
            // the dataset stays in insert state and the input can be corrected and posted again.
            writeInsert(*row);
            row->status = Buffer::Unchanged;
            row->original = row->values;
        }
        // Keep the new row where it was inserted, even outside the filter.
        int rowsAt = int(m_rows.size());
        // m_insertAt counts visible rows, so the place in m_rows is found through the row that
        // will follow. With A, B, C, D loaded and only A and D visible, inserting before D has
        // m_insertAt 1 but goes to index 3 of m_rows.
        if (m_insertAt < m_visible.size())
            rowsAt = int(m_rows.indexOf(m_visible[m_insertAt]));
        m_rows.insert(rowsAt < 0 ? m_rows.size() : rowsAt, row);
        m_visible.insert(qMin(m_insertAt, int(m_visible.size())), row);
        m_cur = qMin(m_insertAt, int(m_visible.size()) - 1);
        m_state = State::Browse;
        m_modified = false;
        m_bof = m_eof = false;
        emitReset();
    } else {
        Buffer &row = *m_visible[m_cur];
        if (m_cached) {
            row.values = m_edit.values;
            // A row still marked as inserted keeps that mark, so applyUpdates() sends one INSERT
            // with the latest values and no UPDATE for a row the database does not have.
            if (row.status == Buffer::Unchanged)
                row.status = Buffer::Modified;
        } else {
            Buffer written = m_edit;
            // writeUpdate() needs the new values and the values as read together. The stored row
            // is changed only after the write has succeeded.
            written.original = row.original;
            writeUpdate(written);
            row.values = m_edit.values;
            row.original = row.values;
        }
        m_state = State::Browse;
        m_modified = false;
        if (!controlsDisabled())
            emit rowChanged(m_cur);
    }
    emit stateChanged();
    if (!controlsDisabled()) {
        emit currentChanged(m_cur);
        for (Dataset *d : std::as_const(m_details))
            d->masterChanged();
    }
    // Called once the state is browse again, so the handler may move or start another edit.
    if (afterPost)
        afterPost(*this);
}

void Dataset::cancel()
{
    if (m_state == State::Insert) {
        m_state = State::Browse;
        m_modified = false;
        // append() moved the cursor to the new row, so it goes back to where it was before.
        m_cur = qMin(m_curBeforeInsert, int(m_visible.size()) - 1);
        emitReset();
        emit stateChanged();
        if (!controlsDisabled()) {
            emit currentChanged(m_cur);
            for (Dataset *d : std::as_const(m_details))
                d->masterChanged();
        }
    } else if (m_state == State::Edit) {
        // The stored row was not touched during the edit, so leaving the state is enough for it to
        // be read again.
        m_state = State::Browse;
        m_modified = false;
        emit stateChanged();
        if (!controlsDisabled())
            emit rowChanged(m_cur);
    }
}

void Dataset::remove()
{
    checkOpen("delete");
    // An unposted row exists only in m_edit, so deleting it means cancelling the insert.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_state == State::Edit)
        cancel();
    if (m_readOnly)
        throw DbError(QCoreApplication::translate("Dataset", "The dataset is read-only."));
    if (m_visible.isEmpty())
        throw DbError(QCoreApplication::translate("Dataset", "Cannot delete: the dataset is empty."));
    if (beforeDelete)
        beforeDelete(*this);
    const auto row = m_visible[m_cur];
    if (m_cached) {
        // A row added since the last apply is unknown to the database and can simply go. Other
        // rows are kept, since applyUpdates() needs their original values and cancelUpdates() puts
        // them back.
        if (row->status != Buffer::Inserted)
            m_deleted << row;
    } else {
        // Comes before the removal from memory, so a failed delete leaves the row in place.
        writeDelete(*row);
    }
    m_rows.removeOne(row);
    m_visible.removeAt(m_cur);
    // The row after the deleted one moves up to the same index. Deleting the last row makes the
    // one before it current, or gives -1 when none is left.
    if (m_cur >= m_visible.size())
        m_cur = int(m_visible.size()) - 1;
    m_bof = m_eof = m_visible.isEmpty();
    emitReset();
    if (!controlsDisabled()) {
        emit currentChanged(m_cur);
        for (Dataset *d : std::as_const(m_details))
            d->masterChanged();
    }
    if (afterDelete)
        afterDelete(*this);
    scrolled();
}

// ---------------------------------------------------------------- writing

QString Dataset::writeTable() const
{
    if (!m_table.isEmpty())
        return m_table;
    if (!m_updateTable.isEmpty())
        return m_updateTable;
    // Accepts a plain select from one table, with an optional ".db" after the name: "select A, B
    // from ITEMS where X = 1" gives ITEMS. A table list or an alias does not match, so such a
    // statement can be written only through setUpdateTable().
    static const QRegularExpression simple(
        QStringLiteral("^\\s*select\\s+.+?\\s+from\\s+([A-Za-z_][A-Za-z0-9_$]*)(?:\\.db)?\\s*(?:where\\b.*|order\\b.*)?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QString sql = m_sql.join(QLatin1Char(' '));
    const auto m = simple.match(sql);
    if (m.hasMatch() && !sql.contains(QLatin1String(" join "), Qt::CaseInsensitive))
        return m.captured(1);
    // An empty name means the rows cannot be written; tableForWrite() turns it into an error when
    // a write is tried.
    return QString();
}

QStringList Dataset::writeKey() const
{
    // An explicitly set key comes first, otherwise the table's primary key is read once and
    // remembered. If reading it throws, the flag stays unset and the next call asks again.
    if (m_keyFieldsSet)
        return m_keyFields;
    if (!m_catalogueKeyRead) {
        const QString table = writeTable();
        m_catalogueKey = table.isEmpty() || !m_db.isValid() ? QStringList() : m_db.primaryKey(table);
        m_catalogueKeyRead = true;
    }
    return m_catalogueKey;
}

QStringList Dataset::writeColumns(const QString &table) const
{
    // Read once: every post would otherwise ask the catalogue again.
    if (!m_writeColumnsRead || m_writeColumnsFor != table) {
        m_writeColumns = m_db.columns(table);
        // Kept with the table's name, since writeTable() can give another one after a change of
        // statement. A full fetch() also drops the list.
        m_writeColumnsFor = table;
        m_writeColumnsRead = true;
    }
    return m_writeColumns;
}

// For refresh() and refreshRow(), where a missing key costs only speed or the exact position.
// Writes use writeKey() and let the error through.
QStringList Dataset::writeKeySafe() const
{
    try {
        return writeKey();
    } catch (const DbError &) {
        return QStringList();
    }
}

namespace {

QString tableForWrite(const QString &table, const QString &what)
{
    if (table.isEmpty())
        throw DbError(QStringLiteral("Cannot %1: the dataset is read-only (no table to write to).").arg(what));
    return table;
}

} // namespace

void Dataset::writeInsert(Buffer &row)
{
    const QString table = tableForWrite(writeTable(), QStringLiteral("insert"));
    const QStringList tableCols = writeColumns(table);
    QStringList cols, holders;
    Params params;
    for (int i = 0; i < m_names.size(); ++i) {
        // Nulls are left out so that the column defaults of the database apply. Calculated fields
        // and select columns that the table does not have cannot be stored.
        if (m_calculated[i] || row.values[i].isNull() || !tableCols.contains(m_names[i], Qt::CaseInsensitive))
            continue;
        const QString p = QStringLiteral("v%1").arg(i);
        cols << detail::sqlName(m_db, m_names[i]);
        holders << QLatin1Char(':') + p;
        params.insert(p, row.values[i]);
    }
    QString sql;
    // SQLite does not accept an empty column list, so a row of nothing but nulls needs this form.
    if (cols.isEmpty() && m_db.kind() == Database::Kind::Sqlite)
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(detail::sqlName(m_db, table));
    else
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(detail::sqlName(m_db, table), cols.join(QStringLiteral(", ")), holders.join(QStringLiteral(", ")));
    QVariant id;
    m_db.exec(sql, params, &id);
    // For a table without a key the new rowid is what later updates and deletes find the row by.
    // Other values filled in by the database are not read back here.
    if (m_sqliteRowid)
        row.rowid = id;
}

namespace {

// WHERE clause matching a row by its key, its rowid, or every original value.
QString whereFor(const Database &db, const QStringList &names, const QVector<bool> &calculated, const QStringList &key,
                 const QStringList &tableCols, const QVariantList &original, const QVariant &rowid, Params &params,
                 bool *exactKey)
{
    QStringList conds;
    *exactKey = true;
    auto add = [&](int i) {
        // The prefix differs from the "v" of the new values, because both sets share one UPDATE:
        // "SET NAME = :v1 WHERE ID = :k0".
        const QString p = QStringLiteral("k%1").arg(i);
        // "= NULL" is not true for any row, so a null has to be tested with IS NULL. The original
        // values are used throughout, so a row whose key was edited is still found under its old
        // key.
        if (original[i].isNull()) {
            conds << QStringLiteral("%1 IS NULL").arg(detail::sqlName(db, names[i]));
        } else {
            conds << QStringLiteral("%1 = :%2").arg(detail::sqlName(db, names[i]), p);
            params.insert(p, original[i]);
        }
    };
    if (!key.isEmpty()) {
        for (const QString &k : key) {
            int i = -1;
            for (int j = 0; j < names.size(); ++j)
                if (names[j].compare(k, Qt::CaseInsensitive) == 0)
                    i = j;
            // Leaving the field out would shorten the condition, and it could then match other
            // rows.
            if (i < 0)
                throw DbError(QStringLiteral("The key field %1 is not among the dataset's fields.").arg(k));
            add(i);
        }
    } else if (rowid.isValid() && db.kind() == Database::Kind::Sqlite) {
        conds << QStringLiteral("_rowid_ = :pos_rowid");
        params.insert(QStringLiteral("pos_rowid"), rowid);
    } else {
        *exactKey = false;
        // Without key or rowid the row is matched by its values as read, leaving out binary ones.
        // Identical rows then all match, which the callers notice by the count of changed rows.
        for (int i = 0; i < names.size(); ++i)
            if (!calculated[i] && tableCols.contains(names[i], Qt::CaseInsensitive)
                && original[i].metaType().id() != QMetaType::QByteArray)
                add(i);
    }
    return conds.join(QStringLiteral(" AND "));
}

} // namespace

void Dataset::writeUpdate(const Buffer &row)
{
    const QString table = tableForWrite(writeTable(), QStringLiteral("post"));
    const QStringList tableCols = writeColumns(table);
    QStringList sets;
    Params params;
    for (int i = 0; i < m_names.size(); ++i) {
        if (m_calculated[i] || !tableCols.contains(m_names[i], Qt::CaseInsensitive))
            continue;
        // Only changed columns are sent, so a change someone else made to another column of the
        // row is not overwritten.
        if (detail::sameValue(row.values[i], row.original[i]) && row.values[i].isNull() == row.original[i].isNull())
            continue;
        const QString p = QStringLiteral("v%1").arg(i);
        sets << QStringLiteral("%1 = :%2").arg(detail::sqlName(m_db, m_names[i]), p);
        params.insert(p, row.values[i]);
    }
    if (sets.isEmpty())
        return;
    bool exact = true;
    const QString where = whereFor(m_db, m_names, m_calculated, writeKey(), tableCols, row.original, row.rowid, params, &exact);
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(detail::sqlName(m_db, table), sets.join(QStringLiteral(", ")), where);
    // The guard rolls back when the count test throws, so an UPDATE that hit several rows leaves
    // no trace. Inside an outer transaction, such as the one in applyUpdates(), that rollback ends
    // the whole of it.
    Transaction t(m_db);
    const int n = m_db.exec(sql, params);
    // Exactly one row must change. Zero means that no row fits the original values any more; more
    // than one means the condition does not single out the row.
    if (n != 1)
        throw DbError(n == 0 ? QCoreApplication::translate("Dataset", "The row was changed or deleted by another user.")
                             : QCoreApplication::translate("Dataset", "The row is not unique in %1: nothing was changed.").arg(table),
                      sql);
    t.commit();
}

void Dataset::writeDelete(const Buffer &row)
{
    const QString table = tableForWrite(writeTable(), QStringLiteral("delete"));
    const QStringList tableCols = writeColumns(table);
    Params params;
    bool exact = true;
    // The row is found by its values as read, so a row edited under cached updates and then
    // deleted is still matched.
    const QString where = whereFor(m_db, m_names, m_calculated, writeKey(), tableCols, row.original, row.rowid, params, &exact);
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(detail::sqlName(m_db, table), where);
    // As in writeUpdate(), a count other than one throws before the commit and the deletion is
    // undone.
    Transaction t(m_db);
    const int n = m_db.exec(sql, params);
    if (n != 1)
        throw DbError(n == 0 ? QCoreApplication::translate("Dataset", "The row was changed or deleted by another user.")
                             : QCoreApplication::translate("Dataset", "The row is not unique in %1: nothing was deleted.").arg(table),
                      sql);
    t.commit();
}

// ---------------------------------------------------------------- cached updates

void Dataset::setCachedUpdates(bool on)
{
    if (on == m_cached)
        return;
    // Rows marked as changed are written only by applyUpdates(), so direct writing may not start
    // while some are waiting.
    if (!on && updatesPending())
        throw DbError(QStringLiteral("Apply or cancel the pending changes first."));
    m_cached = on;
}

// An edit in progress does not count until it is posted, so callers settle it with
// checkBrowseMode() or cancel() first.
bool Dataset::updatesPending() const
{
    if (!m_deleted.isEmpty())
        return true;
    for (const auto &row : m_rows)
        if (row->status != Buffer::Unchanged)
            return true;
    return false;
}

void Dataset::applyUpdates()
{
    checkOpen("apply updates");
    checkBrowseMode();
    if (!updatesPending())
        return;
    {
        // All changes go into one transaction, in which those of the single writes only count as
        // inner levels. Deletions go first, so a new row can take over the key of a deleted one.
        Transaction t(m_db);
        for (const auto &row : std::as_const(m_deleted))
            writeDelete(*row);
        QVector<std::pair<Buffer *, QVariant>> rowids;
        for (const auto &row : std::as_const(m_rows)) {
            if (row->status == Buffer::Inserted) {
                // writeInsert() stores the new rowid in the row it is given. Working on a copy
                // keeps the real row unchanged until the commit, so a failure does not leave it
                // with the rowid of an insert that was rolled back.
                Buffer copy = *row;
                writeInsert(copy);
                rowids.push_back({row.get(), copy.rowid});
            } else if (row->status == Buffer::Modified) {
                writeUpdate(*row);
            }
        }
        t.commit();
        for (const auto &[row, id] : rowids)
            row->rowid = id;
    }
    // The marks are cleared only after the commit. If a write throws, the changes all stay pending
    // and can be applied again or cancelled.
    m_deleted.clear();
    for (auto &row : m_rows) {
        row->status = Buffer::Unchanged;
        row->original = row->values;
    }
}

void Dataset::cancelUpdates()
{
    if (!isOpen())
        return;
    cancel();
    if (!updatesPending())
        return;
    QVector<std::shared_ptr<Buffer>> kept;
    // Inserted rows go, changed rows get their original values back.
    for (const auto &row : std::as_const(m_rows)) {
        if (row->status == Buffer::Inserted)
            continue;
        row->values = row->original;
        row->status = Buffer::Unchanged;
        kept << row;
    }
    // Deleted rows return at the end of the list, since their former place is not recorded;
    // refresh() brings back the database's order.
    for (const auto &row : std::as_const(m_deleted)) {
        row->values = row->original;
        row->status = Buffer::Unchanged;
        kept << row;
    }
    m_deleted.clear();
    m_rows = kept;
    // The original values may lack the calculated fields, so these are worked out again, before
    // the filter is applied in case it uses them.
    if (onCalcFields)
        for (auto &row : m_rows)
            calcRow(*row);
    rebuildVisible();
    emitReset();
    setCurrent(m_visible.isEmpty() ? -1 : qBound(0, m_cur, int(m_visible.size()) - 1), false);
    m_bof = m_eof = m_visible.isEmpty();
}

// ---------------------------------------------------------------- master-detail

void Dataset::linkDetail(Dataset *detail, bool add)
{
    if (add) {
        // A dataset listed twice would be told of each move twice.
        if (!m_details.contains(detail))
            m_details << detail;
    } else {
        m_details.removeAll(detail);
    }
}

void Dataset::setMaster(Dataset *master, const QStringList &masterFields, const QStringList &detailFields)
{
    // Both checks come before the old link is undone, so a refused call changes nothing. A null
    // master only removes the link.
    if (master == this)
        throw DbError(QStringLiteral("A dataset cannot be its own master."));
    if (master && masterFields.size() != detailFields.size())
        throw DbError(QStringLiteral("A master link needs one detail field per master field."));
    if (m_master)
        m_master->linkDetail(this, false);
    m_master = master;
    m_masterFields = master ? masterFields : QStringList();
    m_detailFields = master ? detailFields : QStringList();
    // The detail is not reloaded here. With the flag cleared, the next masterChanged() reopens it
    // without comparing values.
    m_masterSeen = false;
    if (m_master)
        m_master->linkDetail(this, true);
}

void Dataset::masterChanged()
{
    if (!m_master || !isOpen())
        return;
    QVariantList values;
    const bool masterRow = m_master->isOpen() && !m_master->isEmpty();
    // A master that is inserting counts as having a row even when its list is empty, because its
    // values come from the edit buffer.
    for (const QString &f : std::as_const(m_masterFields))
        values << (masterRow || m_master->state() == State::Insert ? m_master->value(f) : QVariant());
    // Masters call this on each move, post and refresh. When the link values are the same the rows
    // are still right, and neither a query nor a lost position in the detail is needed.
    if (m_masterSeen && values.size() == m_lastMasterValues.size()) {
        bool same = true;
        for (int i = 0; i < values.size() && same; ++i)
            same = detail::sameValue(values[i], m_lastMasterValues[i]);
        if (same)
            return;
    }
    // A detail edit in progress is posted while the old link values are still in place.
    checkBrowseMode();
    // Pending cached changes belong to the old master row; they go with it.
    m_state = State::Inactive;
    m_deleted.clear();
    // open() returns at once on an open dataset, hence the inactive state set above. It stores the
    // new link values, runs the open handlers again and passes the change on to this dataset's own
    // details.
    open();
}

// ---------------------------------------------------------------- views

void Dataset::disableControls() { ++m_disableCount; }

void Dataset::enableControls()
{
    if (m_disableCount == 0)
        return;
    if (--m_disableCount > 0)
        return;
    m_resetPending = false;
    // What changed in the meantime was not recorded in detail, so views are told to read
    // everything again, and the details catch up with the row that is current now.
    emit dataReset();
    emit currentChanged(m_cur);
    for (Dataset *d : std::as_const(m_details))
        d->masterChanged();
}

void Dataset::emitReset()
{
    if (controlsDisabled()) {
        m_resetPending = true;
        return;
    }
    emit dataReset();
}

} // namespace pos::db
