#pragma once

#include "core/reports/datasource.h"
#include "core/reports/reporttemplate.h"

#include <QVariantMap>

#include <functional>

namespace pos::db {
class Database;
}

namespace pos::reports {

class EvalContext;

// Runs a template's SELECT with named parameters and returns its rows.
using SelectFunction = std::function<MemoryDataSource(const QString &sql, const QVariantMap &params)>;

// A SELECT on a database (the terminal database "pos"). Numbers come back
// exact. Throws ReportError with the driver's message.
MemoryDataSource selectOnDatabase(db::Database database, const QString &sql, const QVariantMap &params);

// A template's statement must be one SELECT (or WITH ... SELECT): templates
// are files anyone can edit, and printing must never change the database.
// Returns false and says why otherwise.
bool isSingleSelect(const QString &sql, QString *why = nullptr);

// A dataset stored in a template: its query runs on open with parameters
// taken from the exposed datasets' current rows; the caller's filter
// ("myprn='KITCHEN'") then keeps the matching rows.
class TemplateDataset : public MemoryDataSource
{
public:
    TemplateDataset(TemplateDatasetDef def, SelectFunction select, std::function<EvalContext *()> context);

    QString name() const { return m_def.name; }
    QString sql() const { return m_def.sql; }
    void setFilter(const QString &filter) { m_filter = filter; }
    QString filter() const { return m_filter; }

    // Throws ReportError: a statement other than SELECT, a bad parameter
    // or filter, a failing query.
    void open();
    void close();
    bool isActive() const { return m_active; }
    bool isEmpty() const { return rowCount() == 0; }

private:
    TemplateDatasetDef m_def;
    SelectFunction m_select;
    std::function<EvalContext *()> m_context;
    QString m_filter;
    bool m_active = false;
};

} // namespace pos::reports
