#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

#include <functional>

namespace pos::db {

class Dataset;

// A table model over a Dataset's visible rows for grids and card views.
// Columns are the dataset's fields, or the ones given by setColumns.
// Edits go through the dataset (edit, assign, post); the model follows the
// dataset's changes, and reloads once when its controls are enabled again.
class DatasetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using DisplayFormat = std::function<QString(const QString &field, const QVariant &value)>;

    explicit DatasetModel(Dataset *dataset, QObject *parent = nullptr);

    Dataset *dataset() const { return m_ds; }
    void setColumns(const QStringList &fields);
    QStringList columns() const;
    void setHeader(const QString &field, const QString &caption);
    void setDisplayFormat(DisplayFormat format) { m_format = std::move(format); }
    void setEditable(bool editable) { m_editable = editable; }
    // Row of the model for the dataset's current row (-1 when empty).
    int currentRow() const;
    QString fieldAt(int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Moves the dataset to the row, edits, assigns and posts; false (and
    // lastError()) when the dataset refuses.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QString lastError() const { return m_lastError; }

private:
    void reload();
    QPointer<Dataset> m_ds;
    QStringList m_columns;
    QHash<QString, QString> m_headers;
    DisplayFormat m_format;
    bool m_editable = true;
    QString m_lastError;
};

// Text of a value as grids show it: Currency without trailing zeros,
// dates as dd/MM/yyyy.
QString displayText(const QVariant &value);

} // namespace pos::db
