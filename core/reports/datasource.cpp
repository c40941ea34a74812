/*
 * Keeps report rows in memory and finds their fields by name, ignoring case. Reading and moving
 * share one current row index, which is -1 exactly while there are no rows.
 */
#include "core/reports/datasource.h"

namespace pos::reports {

bool ReportDataSource::hasField(const QString &name) const
{
    const QStringList fields = fieldNames();
    for (const QString &f : fields) {
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The current row is worked out from m_rows, since the rows parameter has been moved from by then.
MemoryDataSource::MemoryDataSource(QStringList fields, QList<QVariantList> rows)
    : m_fields(std::move(fields)), m_rows(std::move(rows)), m_current(m_rows.isEmpty() ? -1 : 0)
{
}

void MemoryDataSource::setFields(const QStringList &fields)
{
    // Existing rows stay, and their values belong to the new fields by position.
    m_fields = fields;
}

void MemoryDataSource::setRows(const QList<QVariantList> &rows)
{
    m_rows = rows;
    m_current = m_rows.isEmpty() ? -1 : 0;
}

void MemoryDataSource::appendRow(const QVariantList &row)
{
    m_rows.append(row);
    // Only the first row added becomes current; later ones leave the position alone.
    if (m_current < 0)
        m_current = 0;
}

void MemoryDataSource::clear()
{
    m_rows.clear();
    m_current = -1;
}

int MemoryDataSource::indexOf(const QString &field) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant MemoryDataSource::value(const QString &field) const
{
    const int col = indexOf(field);
    if (col < 0 || m_current < 0 || m_current >= m_rows.size())
        return {};
    const QVariantList &row = m_rows[m_current];
    // A row may be shorter than the field list: with three fields and two values, the third reads
    // as blank.
    return col < row.size() ? row[col] : QVariant();
}

void MemoryDataSource::setCurrentRow(int row)
{
    // A row out of range is ignored and the position stays.
    if (row >= 0 && row < m_rows.size())
        m_current = row;
}

} // namespace pos::reports
