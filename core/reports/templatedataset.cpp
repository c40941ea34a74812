/*
 * Fills an in-memory dataset from a template's SELECT. open checks the statement with
 * isSingleSelect, works out the parameters from the context, hands both to the select function and
 * copies the rows it returns. It then drops the rows that fail the template's filter and the
 * caller's, and marks the dataset active last. selectOnDatabase has the signature of that select
 * function and turns database errors into ReportError, so callers handle one exception type.
 */
#include "core/reports/templatedataset.h"

#include "core/reports/displayformat.h"
#include "core/reports/expression.h"
#include "core/reports/reporterror.h"

#include "core/db/database.h"

namespace pos::reports {

namespace {

// Code of the statement with comments and quoted text blanked out.
QString stripped(const QString &sql)
{
    QString out;
    int i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        if (c == QLatin1Char('-') && i + 1 < sql.size() && sql[i + 1] == QLatin1Char('-')) {
            while (i < sql.size() && sql[i] != QLatin1Char('\n'))
                ++i;
            out += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < sql.size() && sql[i + 1] == QLatin1Char('*')) {
            const int end = int(sql.indexOf(QLatin1String("*/"), i + 2));
            i = end < 0 ? int(sql.size()) : end + 2;
            out += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            while (j < sql.size()) {
                if (sql[j] == c) {
                    // A doubled quote is a literal quote inside the text, so 'it''s' is skipped as
                    // one piece instead of ending after "it".
                    if (j + 1 < sql.size() && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += QStringLiteral(" x ");
            i = j + 1;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace

bool isSingleSelect(const QString &sql, QString *why)
{
    QString code = stripped(sql).trimmed();
    // Closing semicolons are dropped first, so "select 1;" passes. One that is still there
    // afterwards separates two statements.
    while (code.endsWith(QLatin1Char(';')))
        code = code.chopped(1).trimmed();
    auto refuse = [why](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (code.isEmpty())
        return refuse(QStringLiteral("the statement is empty"));
    if (code.contains(QLatin1Char(';')))
        return refuse(QStringLiteral("it holds more than one statement"));
    // Takes the leading word. A statement that starts with another character, such as "(select
    // 1)", gives an empty word and is refused as non-SQL.
    int end = 0;
    while (end < code.size() && (code[end].isLetter() || code[end] == QLatin1Char('_')))
        ++end;
    const QString first = code.left(end).toLower();
    if (first != QLatin1String("select") && first != QLatin1String("with"))
        return refuse(QStringLiteral("it is a %1 statement, and a template may only hold a SELECT")
                          .arg(first.isEmpty() ? QStringLiteral("non-SQL") : first.toUpper()));
    return true;
}

MemoryDataSource selectOnDatabase(db::Database database, const QString &sql, const QVariantMap &params)
{
    db::Rows rows;
    try {
        rows = database.query(sql, params);
    } catch (const db::DbError &e) {
        throw ReportError(QStringLiteral("The template's statement failed: %1\n%2").arg(e.message(), sql));
    }
    MemoryDataSource out;
    QList<QVariantList> values;
    values.reserve(rows.size());
    for (const db::Row &row : rows) {
        // Field names come from the first row, so a result without rows leaves the source without
        // field names.
        if (out.fieldNames().isEmpty())
            out.setFields(row.names);
        values << row.values;
    }
    out.setRows(values);
    return out;
}

TemplateDataset::TemplateDataset(TemplateDatasetDef def, SelectFunction select, std::function<EvalContext *()> context)
    : m_def(std::move(def)), m_select(std::move(select)), m_context(std::move(context))
{
}

void TemplateDataset::open()
{
    // Drops the rows of an earlier run and the active mark, so a throw further down leaves the
    // dataset inactive.
    close();
    QString why;
    if (!isSingleSelect(m_def.sql, &why))
        throw ReportError(QStringLiteral("Template dataset \"%1\" is refused: %2").arg(m_def.name, why));
    if (!m_select)
        throw ReportError(QStringLiteral("Template dataset \"%1\" has no database to run on").arg(m_def.name));
    EvalContext *ctx = m_context ? m_context() : nullptr;
    QVariantMap params;
    for (const auto &p : m_def.params) {
        // The context is needed just for parameters; a statement without them runs with none.
        if (!ctx)
            throw ReportError(QStringLiteral("Template dataset \"%1\": no datasets for its parameters").arg(m_def.name));
        try {
            params.insert(p.first, Expression::parse(p.second).evaluate(*ctx));
        } catch (const ReportError &e) {
            throw ReportError(QStringLiteral("Template dataset \"%1\", parameter %2: %3").arg(m_def.name, p.first, e.message()));
        }
    }
    MemoryDataSource result = m_select(m_def.sql, params);
    setFields(result.fieldNames());
    QList<QVariantList> rows;
    for (int r = 0; r < result.rowCount(); ++r) {
        result.setCurrentRow(r);
        QVariantList row;
        for (const QString &f : result.fieldNames())
            row << result.value(f);
        rows << row;
    }
    setRows(rows);
    // The two filters are applied one after the other, so a row must pass both. A blank filter
    // keeps all rows.
    const QStringList filters = {m_def.filter, m_filter};
    for (const QString &f : filters) {
        if (f.trimmed().isEmpty())
            continue;
        Expression e;
        try {
            e = Expression::parse(f);
        } catch (const ReportError &err) {
            throw ReportError(QStringLiteral("Template dataset \"%1\", filter: %2").arg(m_def.name, err.message()));
        }
        // Plain field names in a filter resolve to this dataset, and names with a dataset go to
        // the outer context, if there is one. Variables are not available here.
        struct SelfContext : EvalContext
        {
            ReportDataSource *self;
            EvalContext *outer;
            ReportDataSource *dataSource(const QString &name) override { return outer ? outer->dataSource(name) : nullptr; }
            ReportDataSource *defaultSource() override { return self; }
            bool variable(const QString &, QVariant *) override { return false; }
        } sc;
        sc.self = this;
        sc.outer = ctx;
        retainRows([&](int) { return e.evaluateBool(sc); });
    }
    m_active = true;
}

void TemplateDataset::close()
{
    clear();
    m_active = false;
}

} // namespace pos::reports
