#pragma once

#include "core/reports/datasource.h"

namespace pos::db {
class Dataset;
}

namespace pos::reports {

// A shared dataset of the data module as a template sees it: its fields,
// its current row, and walks with the bound views suspended. The dataset
// stays open and back on its row when the report is done.
class DatasetSource : public ReportDataSource
{
public:
    explicit DatasetSource(db::Dataset *dataset) : m_ds(dataset) {}

    QStringList fieldNames() const override;
    bool hasField(const QString &name) const override;
    QVariant value(const QString &field) const override;
    int rowCount() const override;
    int currentRow() const override;
    void setCurrentRow(int row) override;
    void beginWalk() override;
    void endWalk() override;

private:
    db::Dataset *m_ds;
};

} // namespace pos::reports
