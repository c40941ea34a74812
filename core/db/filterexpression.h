#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

namespace pos::db {

// A parsed dataset filter: comparisons of a field with a 'literal' or a
// number (=, <>, <, >, <=, >=), "field is [not] null", joined by and, or,
// not and parentheses. Field names may be "double-quoted". Text compares
// exactly; a field and a number compare as numbers. A null field equals
// nothing and differs from every literal.
class FilterExpression
{
public:
    // Throws DbError naming the position of the fault.
    static std::shared_ptr<FilterExpression> parse(const QString &text);

    // lookup returns the named field's value, or sets *known = false.
    using Lookup = std::function<QVariant(const QString &field, bool *known)>;
    bool matches(const Lookup &lookup) const;
    QStringList fieldNames() const;

    struct Node;
    ~FilterExpression();

private:
    FilterExpression() = default;
    std::unique_ptr<Node> m_root;
    QString m_text;
};

} // namespace pos::db
