#pragma once

#include "core/db/database.h"

#include <QString>
#include <QStringList>

namespace pos::db {

// The local tables of the working folder: one SQLite file per table,
// "stock.db" holding the table stock, "user_.db" the table user_, ...
// One connection attaches every file, so local statements name the tables
// unqualified ("select * from stock where (item =:myitem) ...").
//
// Numbers are stored as SQLite REAL and read back as Currency rounded to
// four places (exact for every amount below 10^11).
class LocalStore
{
public:
    // The files of the store, in the order they are attached.
    static QStringList fileNames();
    // "stock.db" -> "stock"; "CONTACTLIST.db" -> "CONTACTLIST".
    static QString tableName(const QString &fileName);
    // Local statement text: a "name.db" table reference becomes the table name.
    static QString localSql(const QString &sql);

    // folder: default the working folder.
    explicit LocalStore(const QString &folder = QString(), const QString &connectionName = QStringLiteral("local"));
    ~LocalStore();
    LocalStore(const LocalStore &) = delete;
    LocalStore &operator=(const LocalStore &) = delete;

    // Opens the connection, attaches every file (an absent file is created
    // empty), and creates "tel.db" and "pos.db" when they lack their table.
    void open();
    void close();
    bool isOpen() const;
    Database database() const { return m_db; }
    QString folder() const { return m_folder; }
    QString filePath(const QString &fileName) const;
    // The table's name qualified by its file's schema, for writing into it
    // ("barcodes.db" -> "barcodes.barcodes"; the main file "stock.db" ->
    // "main.stock").
    static QString qualifiedTable(const QString &fileName);
    bool hasTable(const QString &fileName) const;

    // Replaces the table of fileName whole (structure and rows) by the rows
    // of a source: one transaction in the attached file, so a failure leaves
    // the file exactly as it was. Returns the rows copied.
    // condition: a fixed condition of the program's own, as BatchMove takes it.
    int replaceFromTable(const QString &fileName, Database source, const QString &sourceTable,
                         const QString &condition = QString());
    int replaceFromSql(const QString &fileName, Database source, const QString &sql, const Params &params = {});

    // Indexes the columns that code entry looks items up by (stock.db: item
    // and the four barcodes; barcodes.db: barcode), when the table is there.
    void indexLookupColumns(const QString &fileName);

private:
    QString m_folder;
    QString m_connectionName;
    Database m_db;
};

} // namespace pos::db
