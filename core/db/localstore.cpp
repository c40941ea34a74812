/*
 * Keeps a set of SQLite files behind one connection, each file holding a table that shares its
 * name. open() makes stock.db the main database and attaches the rest under their table names; the
 * replace methods call it first, so a caller need not. A replacement copies rows from another
 * database through BatchMove into a schema-qualified target, then makes the lookup indexes again.
 * The static helpers only work on text and need no open store.
 */
#include "core/db/localstore.h"

#include "core/db/batchmove.h"
#include "core/paths.h"

#include <QDir>
#include <QRegularExpression>

namespace pos::db {

namespace {
// The file opened as the connection's main database; SQLite attaches at
// most ten more, which is exactly the rest.
const QString kMainFile = QStringLiteral("stock.db");
} // namespace

QStringList LocalStore::fileNames()
{
    return {QStringLiteral("stock.db"),       QStringLiteral("barcodes.db"), QStringLiteral("user_.db"),
            QStringLiteral("sub.db"),         QStringLiteral("curr.db"),     QStringLiteral("detdescr.db"),
            QStringLiteral("CONTACTLIST.db"), QStringLiteral("COMPANY.db"),  QStringLiteral("itinfo.db"),
            QStringLiteral("tel.db"),         QStringLiteral("pos.db")};
}

QString LocalStore::tableName(const QString &fileName)
{
    QString name = fileName;
    // The suffix is matched in any case and a name without it passes unchanged: "STOCK.DB" gives
    // "STOCK", "stock" stays "stock".
    if (name.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
        name.chop(3);
    return name;
}

QString LocalStore::qualifiedTable(const QString &fileName)
{
    const QString table = tableName(fileName);
    // SQLite fixes the schema name of the first opened file as main, so stock.db cannot be
    // addressed by its own name as the attached files are.
    if (fileName.compare(kMainFile, Qt::CaseInsensitive) == 0)
        return QStringLiteral("main.") + table;
    return table + QLatin1Char('.') + table;
}

QString LocalStore::localSql(const QString &sql)
{
    // "barcodes.db" names the table barcodes; quoted text is left alone.
    static const QRegularExpression ref(QStringLiteral("\\b([A-Za-z_][A-Za-z0-9_]*)\\.db\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (!sql.contains(QLatin1String(".db"), Qt::CaseInsensitive))
        return sql;
    QString out;
    out.reserve(sql.size());
    int i = 0;
    const int n = int(sql.size());
    // Each pass consumes one quoted run or one unquoted run, so i always moves forward.
    while (i < n) {
        const QChar c = sql[i];
        // A quoted run is copied with both its quotes. A doubled quote, as in 'it''s', is read as
        // two adjacent runs and comes out the same; an unclosed quote runs to the end of the text.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = int(sql.indexOf(c, i + 1));
            j = j < 0 ? n : j + 1;
            out += sql.mid(i, j - i);
            i = j;
            continue;
        }
        int j = i;
        while (j < n && sql[j] != QLatin1Char('\'') && sql[j] != QLatin1Char('"'))
            ++j;
        QString chunk = sql.mid(i, j - i);
        // "from barcodes.db where item='a.db'" becomes "from barcodes where item='a.db'", because
        // the quoted part never gets here. The closing word boundary leaves a name such as "x.dbf"
        // whole.
        chunk.replace(ref, QStringLiteral("\\1"));
        out += chunk;
        i = j;
    }
    return out;
}

LocalStore::LocalStore(const QString &folder, const QString &connectionName)
    : m_folder(folder.isEmpty() ? paths::workingFolder() : folder)
    , m_connectionName(connectionName)
{
}

LocalStore::~LocalStore()
{
    if (m_db.isValid())
        m_db.remove();
}

QString LocalStore::filePath(const QString &fileName) const
{
    return QDir(m_folder).filePath(fileName);
}

void LocalStore::open()
{
    if (isOpen())
        return;
    // SQLite creates a missing file but not a missing folder.
    QDir().mkpath(m_folder);
    m_db = Database::openSqlite(filePath(kMainFile), m_connectionName);
    for (const QString &file : fileNames()) {
        if (file.compare(kMainFile, Qt::CaseInsensitive) == 0)
            continue;
        // The path is bound, so a quote in a folder name needs no escaping. The schema takes the
        // table's name, which qualifiedTable() relies on.
        m_db.exec(QStringLiteral("ATTACH DATABASE :path AS %1").arg(detail::quoteName(tableName(file))),
                  {{QStringLiteral("path"), filePath(file)}});
    }
    // Only tel and pos are given a structure here. The other files may stay without a table, which
    // hasTable() reports and indexLookupColumns() accepts.
    m_db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS tel.tel (Id INTEGER PRIMARY KEY AUTOINCREMENT, Tel VARCHAR(30))"));
    m_db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS pos.pos (Iid INTEGER PRIMARY KEY AUTOINCREMENT, Name VARCHAR(50), Ip VARCHAR(200))"));
    indexLookupColumns(QStringLiteral("stock.db"));
    indexLookupColumns(QStringLiteral("barcodes.db"));
}

// Every scan looks an item up by its code or one of its barcodes, and a
// pack code in the barcode table: without these a scan reads the whole
// table. A replaced table loses its indexes, so each replace makes them
// again.
void LocalStore::indexLookupColumns(const QString &fileName)
{
    QStringList columns;
    if (fileName.compare(QLatin1String("stock.db"), Qt::CaseInsensitive) == 0)
        columns = {QStringLiteral("item"), QStringLiteral("barcode1"), QStringLiteral("barcode2"),
                   QStringLiteral("barcode3"), QStringLiteral("barcode4")};
    else if (fileName.compare(QLatin1String("barcodes.db"), Qt::CaseInsensitive) == 0)
        columns = {QStringLiteral("barcode")};
    // hasTable() is also false on a closed store, so calling this before open() does nothing.
    if (columns.isEmpty() || !hasTable(fileName))
        return;
    const QString table = tableName(fileName);
    // CREATE INDEX takes the schema on the index name, not on the table:
    // barcodes.ix_barcodes_barcode on barcodes (barcode). The index then lives in the same file as
    // its table.
    const QString schema = fileName.compare(kMainFile, Qt::CaseInsensitive) == 0 ? QStringLiteral("main") : table;
    for (const QString &column : columns) {
        // Each column is tried on its own, so a failure on barcode3 does not keep barcode4 from
        // being indexed.
        try {
            m_db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1.%2 ON %3 (%4)")
                          .arg(detail::quoteName(schema), detail::quoteName(QStringLiteral("ix_") + table + QLatin1Char('_') + column),
                               detail::quoteName(table), detail::quoteName(column)));
        } catch (const DbError &) {
            // A table without that column (an older copy): lookups still
            // work, only slower.
        }
    }
}

void LocalStore::close()
{
    if (m_db.isValid())
        m_db.remove();
    // Starting from an empty handle lets a later open() build the connection anew with the same
    // folder and connection name.
    m_db = Database();
}

bool LocalStore::isOpen() const { return m_db.isValid() && m_db.isOpen(); }

bool LocalStore::hasTable(const QString &fileName) const
{
    return isOpen() && m_db.hasTable(qualifiedTable(fileName));
}

int LocalStore::replaceFromTable(const QString &fileName, Database source, const QString &sourceTable,
                                 const QString &condition)
{
    open();
    BatchMove move(std::move(source), m_db);
    move.setSourceTable(sourceTable, condition);
    move.setTargetTable(qualifiedTable(fileName));
    move.setMode(BatchMove::Mode::Copy);
    const int rows = move.execute();
    // Reached only when execute() has returned; if it throws, the exception goes to the caller and
    // no index is touched.
    indexLookupColumns(fileName);
    return rows;
}

int LocalStore::replaceFromSql(const QString &fileName, Database source, const QString &sql, const Params &params)
{
    open();
    BatchMove move(std::move(source), m_db);
    // The query runs on the source database with its own parameters, so localSql() is not applied
    // to it here.
    move.setSourceSql(sql, params);
    move.setTargetTable(qualifiedTable(fileName));
    move.setMode(BatchMove::Mode::Copy);
    const int rows = move.execute();
    indexLookupColumns(fileName);
    return rows;
}

} // namespace pos::db
