#pragma once

#include "core/db/currency.h"
#include "core/db/database.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

namespace pos::db {

class Dataset;
class FilterExpression;

// A column of a dataset's active record (the current row, or the edit
// buffer while editing or inserting). A cheap handle: it refers to the
// dataset and a column index.
class Field
{
public:
    Field() = default;
    Field(Dataset *dataset, int index) : m_ds(dataset), m_index(index) {}

    bool isValid() const { return m_ds && m_index >= 0; }
    QString name() const;
    int index() const { return m_index; }
    Dataset *dataset() const { return m_ds; }
    bool isCalculated() const;

    QVariant value() const;
    bool isNull() const;
    QString asString() const;     // null: ""; numbers without trailing zeros
    int asInt() const;            // null: 0; numbers truncated
    qint64 asInt64() const;
    Currency asCurrency() const;  // null: 0; exact for NUMERIC columns
    long double asFloat() const;
    QDateTime asDateTime() const; // null: invalid
    QDate asDate() const;
    bool asBool() const;          // "True"/"Yes"/"1"/non-zero

    // Every assignment runs the field's OnChange handler, even when the value
    // does not change. Allowed in edit and insert state, and for calculated
    // fields inside OnCalcFields.
    void setValue(const QVariant &value);
    void setString(const QString &value) { setValue(value); }
    void setInt(qint64 value) { setValue(QVariant::fromValue(value)); }
    void setCurrency(Currency value) { setValue(QVariant::fromValue(value)); }
    void setDateTime(const QDateTime &value) { setValue(value); }
    void setDate(const QDate &value) { setValue(value); }
    void clear() { setValue(QVariant()); }

private:
    Dataset *m_ds = nullptr;
    int m_index = -1;
};

// Rows of a query or a table on a Database, with a current row, edits written
// back by primary key, and the record events the data module hangs its rules
// on. All rows are fetched on open.
class Dataset : public QObject
{
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert, CalcFields };

    using Handler = std::function<void(Dataset &)>;
    using FieldHandler = std::function<void(Field)>;

    explicit Dataset(Database db = Database(), QObject *parent = nullptr);
    ~Dataset() override;

    Database database() const { return m_db; }
    void setDatabase(Database db);

    // --- source: an SQL text of lines, or a table by name -----------------
    // Callers replace a line, then open.
    QStringList sql() const { return m_sql; }
    void setSql(const QStringList &lines);
    void setSql(const QString &text) { setSql(QStringList{text}); }
    void setSqlLine(int line, const QString &text); // grows the list as needed
    // A table: SELECT * FROM table [WHERE master link] [ORDER BY index fields];
    // the primary key is read from the catalogue.
    void setTableName(const QString &table);
    QString tableName() const { return m_table; }
    // Order of a table dataset, "CURRFAC;ID".
    void setIndexFieldNames(const QString &fields);
    // The table that post/delete write to for an SQL dataset (default: the
    // single table after FROM of a simple select) and its key (default: the
    // catalogue's primary key; empty = match on every original value).
    void setUpdateTable(const QString &table);
    void setKeyFields(const QStringList &fields);
    QStringList keyFields() const;
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }

    // --- parameters (":name" in the SQL text) ------------------------------
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const;
    void clearParams();

    // --- calculated fields, declared before open -----------------------------
    void addCalculatedField(const QString &name);

    // --- open / close -------------------------------------------------------
    void open();
    void close();
    bool isOpen() const { return m_state != State::Inactive; }
    bool active() const { return isOpen(); }
    State state() const { return m_state; }
    // Re-reads the rows, keeping the current row by key when it is still there.
    void refresh();
    // Re-reads only the current row by its key, so columns the database filled
    // in (generated numbers, trigger values) show without reading every row.
    // The row keeps its place; when it no longer belongs there (gone, moved
    // out of the master or the filter, sorts elsewhere) or the dataset has no
    // key to read it by, it does what refresh() does.
    void refreshRow();

    // --- navigation (a pending edit is posted first, as by the table grid) --
    void first();
    void last();
    void next();
    void prior();
    void moveBy(int delta);
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const { return recordCount() == 0; }
    int recordCount() const;  // rows visible through the filter
    int recNo() const;        // 1-based, 0 when empty
    void setRecNo(int recNo);

    // --- fields -------------------------------------------------------------
    int fieldCount() const { return int(m_names.size()); }
    QStringList fieldNames() const { return m_names; }
    int fieldIndex(const QString &name) const; // case-insensitive; -1 if none
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }
    // Whether a column holds numbers read as Currency.
    bool isNumericField(int index) const { return m_numeric.value(index); }
    bool isCalculatedField(int index) const { return m_calculated.value(index); }
    Field field(const QString &name); // throws DbError for an unknown name
    Field field(int index);
    Field fieldByName(const QString &name) { return field(name); }
    QVariant value(const QString &name) { return field(name).value(); }
    // Value of a visible row without moving (for models and walks).
    QVariant valueAt(int row, int column) const;

    // --- search and filter ---------------------------------------------------
    // Exact match on each column; moves to the first matching row and returns
    // true, otherwise the current row stays and it returns false.
    bool locate(const QStringList &fields, const QVariantList &values);
    bool locate(const QString &fields, const QVariant &value); // "A;B" with a list value
    // An expression of comparisons (=, <>, <, >, <=, >=) of fields with
    // 'literals' or numbers, "is [not] null", and, or, not, parentheses.
    // setFilter throws DbError on a malformed expression.
    void setFilter(const QString &expression);
    QString filter() const { return m_filterText; }
    void setFiltered(bool on);
    bool filtered() const { return m_filtered; }

    // --- editing ------------------------------------------------------------
    void append();  // new row at the end
    void insert();  // new row before the current one
    void edit();
    void post();
    void cancel();
    void remove();  // deletes the current row
    bool isModified() const { return m_modified; }

    // --- cached updates: posts stay in memory until applyUpdates ----------
    void setCachedUpdates(bool on);
    bool cachedUpdates() const { return m_cached; }
    bool updatesPending() const;
    // Writes every cached change in one transaction; on failure everything is
    // rolled back, the cache stays as it was, and DbError is thrown.
    void applyUpdates();
    void cancelUpdates();

    // --- master-detail ------------------------------------------------------
    // The detail re-opens with the master's current values of masterFields:
    // a table dataset matches them against detailFields (and fills those
    // columns in new rows); an SQL dataset binds them to the parameters named
    // detailFields. Pass nullptr to unlink.
    void setMaster(Dataset *master, const QStringList &masterFields, const QStringList &detailFields);
    Dataset *master() const { return m_master; }

    // --- bound views --------------------------------------------------------
    void disableControls();
    void enableControls(); // counted; the last one tells the views to reload
    bool controlsDisabled() const { return m_disableCount > 0; }

    // --- events ---------------------------------------------------------------
    // A handler that throws aborts the operation it belongs to (before-events)
    // and the error reaches the caller.
    Handler onNewRecord;
    Handler beforeInsert;
    Handler beforePost;
    Handler afterPost;
    Handler afterScroll;
    Handler beforeDelete;
    Handler afterDelete;
    Handler beforeOpen;
    Handler afterOpen;
    Handler onCalcFields;
    void setOnChange(const QString &field, FieldHandler handler);
    void setOnChange(const QStringList &fields, const FieldHandler &handler);

signals:
    // For views (suspended while controls are disabled).
    void dataReset();            // opened, closed, refreshed, filtered, rows added or removed
    void rowChanged(int row);    // a visible row's values changed
    void currentChanged(int row);
    void stateChanged();

private:
    friend class Field;
    struct Buffer
    {
        QVariantList values;
        QVariantList original; // as read or last written
        enum Status { Unchanged, Inserted, Modified } status = Unchanged;
        QVariant rowid;        // SQLite rowid of a table without key
    };

    QString buildSelect(Params &params, const QString &where = QString()) const;
    // Reads the rows into m_rows, or only those matching where into *into.
    QSqlRecord tableRecord(bool reuse) const; // Firebird catalogue columns of the table
    void fetch(const QString &where = QString(), const Params &whereParams = Params(),
               QVector<std::shared_ptr<Buffer>> *into = nullptr);
    void calcRow(Buffer &row);
    void rebuildVisible();
    bool rowVisible(const Buffer &row) const;
    const Buffer *activeBuffer() const;
    Buffer *activeBufferMut();
    QVariant read(int index) const;
    void assign(int index, const QVariant &value);
    void checkOpen(const char *what) const;
    void checkBrowseMode();
    void setCurrent(int visibleIndex, bool scrollEvent = true);
    void scrolled();
    void masterChanged();
    QString writeTable() const;
    QStringList writeKey() const;
    QStringList writeKeySafe() const;
    QStringList writeColumns(const QString &table) const;
    void writeInsert(Buffer &row);
    void writeUpdate(const Buffer &row);
    void writeDelete(const Buffer &row);
    void emitReset();
    void linkDetail(Dataset *detail, bool add);

    Database m_db;
    QStringList m_sql;
    QString m_table;
    QStringList m_indexFields;
    QString m_updateTable;
    QStringList m_keyFields;
    bool m_keyFieldsSet = false;
    mutable QStringList m_catalogueKey;
    mutable bool m_catalogueKeyRead = false;
    mutable QStringList m_writeColumns;
    mutable QString m_writeColumnsFor;
    mutable bool m_writeColumnsRead = false;
    mutable QSqlRecord m_tableRecord;
    mutable bool m_tableRecordRead = false;
    bool m_readOnly = false;
    Params m_params;

    QStringList m_names;
    QVector<bool> m_calculated;
    QVector<bool> m_numeric;
    QStringList m_calcNames;
    QHash<QString, int> m_nameIndex; // lower-case name
    QHash<QString, FieldHandler> m_onChange; // by lower-case name
    bool m_sqliteRowid = false;
    QHash<QString, int> m_dateColumns; // SQLite: lower-case name -> date type
    bool m_dateColumnsRead = false;

    QVector<std::shared_ptr<Buffer>> m_rows;          // every fetched row
    QVector<std::shared_ptr<Buffer>> m_visible;       // through the filter
    QVector<std::shared_ptr<Buffer>> m_deleted;       // cached deletes
    int m_cur = -1;
    bool m_eof = true;
    bool m_bof = true;

    State m_state = State::Inactive;
    Buffer m_edit;
    bool m_modified = false;
    int m_insertAt = -1;
    int m_curBeforeInsert = -1;
    Buffer *m_calcTarget = nullptr;

    QString m_filterText;
    std::shared_ptr<FilterExpression> m_filterExpr;
    bool m_filtered = false;

    bool m_cached = false;

    Dataset *m_master = nullptr;
    QStringList m_masterFields;
    QStringList m_detailFields;
    QVector<Dataset *> m_details;
    QVariantList m_lastMasterValues;
    bool m_masterSeen = false;

    int m_disableCount = 0;
    bool m_resetPending = false;
};

} // namespace pos::db
