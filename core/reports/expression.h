#pragma once

#include "core/reports/datasource.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace pos::reports {

// What an expression can see while it is evaluated.
class EvalContext
{
public:
    virtual ~EvalContext() = default;
    // A dataset by its report name ("frxitems", "BDEtable1"); nullptr when unknown.
    virtual ReportDataSource *dataSource(const QString &name) = 0;
    // The dataset an unqualified field name belongs to (the data band's or the
    // filtered dataset's); nullptr when there is none.
    virtual ReportDataSource *defaultSource() = 0;
    // A report variable (Page, TotalPages, Date, Time, Line ...). Returns
    // false when the name is no variable.
    virtual bool variable(const QString &name, QVariant *value) = 0;
};

// A parsed expression: literals 12.5 and 'text', fields frxitems."QTY" or
// frxitems.QTY (or just "QTY" / QTY for the current dataset), variables,
// + - * /, = <> < > <= >=, and, or, not, is [not] null, parentheses and the
// functions listed in TEMPLATES.md. Numbers are exact (Currency).
class Expression
{
public:
    // Throws ReportError with the position of the fault.
    static Expression parse(const QString &text);

    Expression();
    ~Expression();
    Expression(Expression &&) noexcept;
    Expression &operator=(Expression &&) noexcept;

    QVariant evaluate(EvalContext &context) const;
    bool evaluateBool(EvalContext &context) const;
    QString text() const { return m_text; }

    struct Node;

private:
    std::unique_ptr<Node> m_root;
    QString m_text;
};

// True for a value that counts as "yes" in a condition.
bool isTrue(const QVariant &value);

// Expands every [expression] in a text object. format applies to numbers and
// dates. Throws ReportError naming the expression that failed.
QString expandText(const QString &text, EvalContext &context, const QString &format = {});

} // namespace pos::reports
