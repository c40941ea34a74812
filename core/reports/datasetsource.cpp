#include "core/reports/datasetsource.h"

#include "core/db/dataset.h"

namespace pos::reports {

QStringList DatasetSource::fieldNames() const
{
    return m_ds ? m_ds->fieldNames() : QStringList();
}

bool DatasetSource::hasField(const QString &name) const
{
    // A closed dataset prints blank fields, as an empty one does; only an
    // open one can tell a misspelt name.
    return m_ds && (!m_ds->isOpen() || m_ds->hasField(name));
}

QVariant DatasetSource::value(const QString &field) const
{
    if (!m_ds || !m_ds->isOpen() || m_ds->isEmpty() || !m_ds->hasField(field))
        return {};
    return m_ds->field(field).value();
}

int DatasetSource::rowCount() const
{
    return m_ds && m_ds->isOpen() ? m_ds->recordCount() : 0;
}

int DatasetSource::currentRow() const
{
    return m_ds && m_ds->isOpen() ? m_ds->recNo() - 1 : -1;
}

void DatasetSource::setCurrentRow(int row)
{
    if (m_ds && m_ds->isOpen() && row >= 0 && row < m_ds->recordCount())
        m_ds->setRecNo(row + 1);
}

void DatasetSource::beginWalk()
{
    if (m_ds)
        m_ds->disableControls();
}

void DatasetSource::endWalk()
{
    if (m_ds)
        m_ds->enableControls();
}

} // namespace pos::reports
