#pragma once

#include "core/db/database.h"

#include <QString>
#include <QStringList>

namespace pos::db {

class Dataset;

// Moves rows from a source (a table, a SELECT, or an open Dataset) on one
// connection into a table on another, inside one transaction of the target:
// a failure leaves the target exactly as it was.
class BatchMove
{
public:
    enum class Mode {
        Copy,         // target table replaced whole: structure and rows, typed from the source
        Append,       // rows added
        AppendUpdate, // rows with a matching key updated, the others added
        Delete        // target rows matching the source's keys deleted
    };

    BatchMove(Database source, Database target);

    // condition: a fixed SQL condition of the program's own (never input),
    // e.g. the stock copy's "(YESNO IS NULL OR YESNO <> 'NO')".
    void setSourceTable(const QString &table, const QString &condition = QString());
    void setSourceSql(const QString &sql, const Params &params = {});
    // The dataset's visible rows (through its filter), its fields; the
    // dataset is not moved.
    void setSourceDataset(Dataset *dataset);
    // "stock" or "schema.stock" (an attached SQLite file).
    void setTargetTable(const QString &table);
    void setMode(Mode mode) { m_mode = mode; }
    // Key of AppendUpdate and Delete: default the target's primary key, else
    // the source table's.
    void setKeyFields(const QStringList &fields) { m_keyFields = fields; }

    // Returns the number of rows moved. Throws DbError.
    int execute();

private:
    Database m_source;
    Database m_target;
    QString m_sourceTable;
    QString m_sourceCondition;
    QString m_sourceSql;
    Params m_sourceParams;
    Dataset *m_sourceDataset = nullptr;
    QString m_targetTable;
    Mode m_mode = Mode::Append;
    QStringList m_keyFields;
};

} // namespace pos::db
