#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace pos::reports {

// What a template reads: named fields of a current row, and a walk over the
// rows. The shared datasets of the data module and the template's own
// queries are both seen through this.
class ReportDataSource
{
public:
    virtual ~ReportDataSource() = default;

    virtual QStringList fieldNames() const = 0;
    // Case-insensitive, as the column names of the databases are.
    virtual bool hasField(const QString &name) const;
    // Value of a field in the current row; null when there is no row.
    virtual QVariant value(const QString &field) const = 0;

    virtual int rowCount() const = 0;
    // -1 when there is no row.
    virtual int currentRow() const = 0;
    virtual void setCurrentRow(int row) = 0;

    // Around a walk over the rows: bound views may stay still meanwhile.
    virtual void beginWalk() {}
    virtual void endWalk() {}
};

// Rows held in memory: the result of a template query, or a fixture.
class MemoryDataSource : public ReportDataSource
{
public:
    MemoryDataSource() = default;
    explicit MemoryDataSource(QStringList fields, QList<QVariantList> rows = {});

    void setFields(const QStringList &fields);
    void setRows(const QList<QVariantList> &rows);
    void appendRow(const QVariantList &row);
    void clear();

    QStringList fieldNames() const override { return m_fields; }
    QVariant value(const QString &field) const override;
    int rowCount() const override { return int(m_rows.size()); }
    int currentRow() const override { return m_current; }
    void setCurrentRow(int row) override;

    // Keeps only the rows for which keep(row) is true.
    template <typename Pred>
    void retainRows(Pred keep)
    {
        QList<QVariantList> kept;
        for (int i = 0; i < m_rows.size(); ++i) {
            m_current = i;
            if (keep(i))
                kept.append(m_rows[i]);
        }
        m_rows = kept;
        m_current = m_rows.isEmpty() ? -1 : 0;
    }

private:
    int indexOf(const QString &field) const;

    QStringList m_fields;
    QList<QVariantList> m_rows;
    int m_current = -1;
};

// Puts a source back on the row it stood on when the walk began.
class RowRestorer
{
public:
    explicit RowRestorer(ReportDataSource *source)
        : m_source(source), m_row(source ? source->currentRow() : -1)
    {
        if (m_source)
            m_source->beginWalk();
    }
    ~RowRestorer()
    {
        if (!m_source)
            return;
        if (m_row >= 0 && m_row < m_source->rowCount() && m_source->currentRow() != m_row)
            m_source->setCurrentRow(m_row);
        m_source->endWalk();
    }
    RowRestorer(const RowRestorer &) = delete;
    RowRestorer &operator=(const RowRestorer &) = delete;

private:
    ReportDataSource *m_source;
    int m_row;
};

} // namespace pos::reports
