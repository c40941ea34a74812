/*
 * Turns a filter text into a tree once and then tests any number of rows against it. The text is
 * cut into tokens, a recursive descent parser builds the nodes, and matches() walks them, fetching
 * field values through the caller's lookup. Syntax errors surface while parsing, but an unknown
 * field is noticed only when evaluation reaches it, and "and" and "or" stop early. The source text
 * stays with the tree so that errors raised during evaluation can carry it too.
 */
#include "core/db/filterexpression.h"

#include "core/db/currency.h"
#include "core/db/database.h"

#include <vector>

namespace pos::db {

// And and Or use both children, Not uses only left. The other kinds are leaves with a field name;
// op and literal have a meaning for Compare alone.
struct FilterExpression::Node
{
    enum Kind { And, Or, Not, Compare, IsNull, IsNotNull } kind = Compare;
    enum Op { Eq, Ne, Lt, Gt, Le, Ge } op = Eq;
    std::unique_ptr<Node> left, right;
    QString field;
    QVariant literal; // QString or Currency
};

namespace {

// pos is the zero-based offset of the token's first character, kept for error messages.
// Parentheses and End leave text empty.
struct Token
{
    enum Kind { Ident, String, Number, Op, LParen, RParen, End } kind = End;
    QString text;
    int pos = 0;
};

// Positions are reported from 1, so a fault at the first character reads "position 1". The full
// expression travels along as the second argument of DbError.
[[noreturn]] void fail(const QString &text, int pos, const QString &what)
{
    throw DbError(QStringLiteral("Filter expression error at position %1: %2").arg(pos + 1).arg(what), text);
}

// The list is closed by an End token, so the parser can look at the current token without a bounds
// check, even for an empty text.
std::vector<Token> tokenize(const QString &s)
{
    std::vector<Token> out;
    const int n = int(s.size());
    int i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        t.pos = i;
        if (c == QLatin1Char('\'')) {
            QString v;
            ++i;
            for (;;) {
                if (i >= n)
                    fail(s, t.pos, QStringLiteral("unterminated text literal"));
                if (s[i] == QLatin1Char('\'')) {
                    // A doubled quote stands for one quote inside the literal: 'O''Neil' yields
                    // O'Neil.
                    if (i + 1 < n && s[i + 1] == QLatin1Char('\'')) {
                        v += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                v += s[i++];
            }
            t.kind = Token::String;
            t.text = v;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('"') ? QLatin1Char('"') : QLatin1Char(']');
            // The name runs to the first closing character; there is no escape for it. Blanks and
            // signs inside become part of the name.
            const int end = int(s.indexOf(close, i + 1));
            if (end < 0)
                fail(s, t.pos, QStringLiteral("unterminated field name"));
            t.kind = Token::Ident;
            t.text = s.mid(i + 1, end - i - 1);
            // A minus sign belongs to the number only when a digit or a point follows, so -5 and
            // -.5 are single tokens while a lone minus is refused as an unexpected character.
            // Something like 1.2.3 is collected whole here, and parsePrimary lets
            // Currency::fromString judge it.
            i = end + 1;
        } else if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('.')) && i + 1 < n && (s[i + 1].isDigit() || s[i + 1] == QLatin1Char('.')))) {
            int j = i + 1;
            while (j < n && (s[j].isDigit() || s[j] == QLatin1Char('.')))
                ++j;
            t.kind = Token::Number;
            t.text = s.mid(i, j - i);
            i = j;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            int j = i + 1;
            // Digits and $ are accepted after the first character only.
            while (j < n && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_') || s[j] == QLatin1Char('$')))
                ++j;
            t.kind = Token::Ident;
            t.text = s.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('(')) {
            t.kind = Token::LParen;
            ++i;
        } else if (c == QLatin1Char(')')) {
            t.kind = Token::RParen;
            ++i;
        } else if (c == QLatin1Char('=') ) {
            t.kind = Token::Op;
            t.text = QStringLiteral("=");
            ++i;
        } else if (c == QLatin1Char('<') || c == QLatin1Char('>')) {
            t.kind = Token::Op;
            t.text = c;
            ++i;
            // Joins <=, >= and <>. The pair >< is not joined and stays two operators, which the
            // parser then rejects.
            if (i < n && (s[i] == QLatin1Char('=') || (c == QLatin1Char('<') && s[i] == QLatin1Char('>'))))
                t.text += s[i++];
        } else {
            fail(s, i, QStringLiteral("unexpected character '%1'").arg(c));
        }
        out.push_back(t);
    }
    Token end;
    end.pos = n;
    out.push_back(end);
    return out;
}

// One method per precedence level, loosest first: or, and, not, primary. Thus a = 1 or b = 2 and c
// = 3 groups as a = 1 or (b = 2 and c = 3). Each method leaves m_i on the first token it did not
// use. The token list does not change during parsing, so references from peek() stay valid after
// take().
class Parser
{
public:
    Parser(const QString &text, std::vector<Token> tokens) : m_text(text), m_t(std::move(tokens)) {}

    std::unique_ptr<FilterExpression::Node> parseAll()
    {
        if (peek().kind == Token::End)
            fail(m_text, 0, QStringLiteral("the expression is empty"));
        auto n = parseOr();
        // A complete expression may still be followed by leftovers, as in a = 1 ), and these must
        // not be ignored.
        if (peek().kind != Token::End)
            fail(m_text, peek().pos, QStringLiteral("unexpected '%1'").arg(tokenText(peek())));
        return n;
    }

private:
    using Node = FilterExpression::Node;

    const Token &peek() const { return m_t[m_i]; }
    // Callers check the kind of the token first and do not take End, which keeps m_i inside the
    // list.
    const Token &take() { return m_t[m_i++]; }
    static QString tokenText(const Token &t)
    {
        switch (t.kind) {
        case Token::LParen: return QStringLiteral("(");
        case Token::RParen: return QStringLiteral(")");
        case Token::String: return QLatin1Char('\'') + t.text + QLatin1Char('\'');
        case Token::End: return QStringLiteral("end");
        default: return t.text;
        }
    }
    // Keywords are matched without regard to case. Only Ident tokens qualify, so the literal 'and'
    // is not mistaken for the operator.
    bool isWord(const Token &t, const char *word) const
    {
        return t.kind == Token::Ident && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    std::unique_ptr<Node> parseOr()
    {
        auto left = parseAnd();
        // The tree so far becomes the left child of each new node, so a or b or c is built as (a
        // or b) or c without recursion to the right.
        while (isWord(peek(), "or")) {
            take();
            auto n = std::make_unique<Node>();
            n->kind = Node::Or;
            n->left = std::move(left);
            n->right = parseAnd();
            left = std::move(n);
        }
        return left;
    }
    std::unique_ptr<Node> parseAnd()
    {
        auto left = parseNot();
        while (isWord(peek(), "and")) {
            take();
            auto n = std::make_unique<Node>();
            n->kind = Node::And;
            n->left = std::move(left);
            n->right = parseNot();
            left = std::move(n);
        }
        return left;
    }
    std::unique_ptr<Node> parseNot()
    {
        // Binds tighter than "and": not a = 1 and b = 2 means (not a = 1) and b = 2. The recursion
        // allows repeated "not".
        if (isWord(peek(), "not")) {
            take();
            auto n = std::make_unique<Node>();
            n->kind = Node::Not;
            n->left = parseNot();
            return n;
        }
        return parsePrimary();
    }
    std::unique_ptr<Node> parsePrimary()
    {
        const Token &t = peek();
        if (t.kind == Token::LParen) {
            take();
            auto n = parseOr();
            if (peek().kind != Token::RParen)
                fail(m_text, peek().pos, QStringLiteral("')' expected"));
            take();
            return n;
        }
        // Keywords cannot start a comparison. "not" is missing from the list because parseNot has
        // already consumed it.
        if (t.kind != Token::Ident || isWord(t, "and") || isWord(t, "or") || isWord(t, "is") || isWord(t, "null"))
            fail(m_text, t.pos, QStringLiteral("a field name expected, found '%1'").arg(tokenText(t)));
        auto n = std::make_unique<Node>();
        n->field = take().text;
        if (isWord(peek(), "is")) {
            take();
            n->kind = Node::IsNull;
            if (isWord(peek(), "not")) {
                take();
                n->kind = Node::IsNotNull;
            }
            if (!isWord(peek(), "null"))
                fail(m_text, peek().pos, QStringLiteral("'null' expected"));
            take();
            return n;
        }
        const Token &op = peek();
        if (op.kind != Token::Op)
            fail(m_text, op.pos, QStringLiteral("a comparison expected after '%1'").arg(n->field));
        take();
        n->kind = Node::Compare;
        if (op.text == QLatin1String("="))
            n->op = Node::Eq;
        else if (op.text == QLatin1String("<>"))
            n->op = Node::Ne;
        else if (op.text == QLatin1String("<"))
            n->op = Node::Lt;
        else if (op.text == QLatin1String(">"))
            n->op = Node::Gt;
        else if (op.text == QLatin1String("<="))
            n->op = Node::Le;
        else
            n->op = Node::Ge;
        // Only a literal may stand on the right, so two fields cannot be compared. The type stored
        // here, QString or Currency, later decides how compareValues works.
        const Token &lit = peek();
        if (lit.kind == Token::String) {
            n->literal = lit.text;
        } else if (lit.kind == Token::Number) {
            bool ok = false;
            const Currency c = Currency::fromString(lit.text, &ok);
            if (!ok)
                fail(m_text, lit.pos, QStringLiteral("'%1' is not a number").arg(lit.text));
            n->literal = QVariant::fromValue(c);
        } else {
            fail(m_text, lit.pos, QStringLiteral("a 'text' or a number expected, found '%1'").arg(tokenText(lit)));
        }
        take();
        return n;
    }

    QString m_text;
    std::vector<Token> m_t;
    size_t m_i = 0;
};

// Returns a negative, zero or positive number, like a string compare. A number literal forces a
// numeric comparison and clears *comparable when the field's value cannot be converted. A quoted
// literal compares as text unless the field is numeric and the literal reads as a number: a field
// of 10 against '9' is then greater, while as text "10" would sort before "9".
int compareValues(const QVariant &field, const QVariant &literal, bool *comparable)
{
    *comparable = true;
    if (literal.metaType() == QMetaType::fromType<Currency>()) {
        bool ok = false;
        const Currency v = Currency::fromVariant(field, &ok);
        if (!ok) {
            *comparable = false;
            return 0;
        }
        const Currency l = literal.value<Currency>();
        return v < l ? -1 : (v > l ? 1 : 0);
    }
    const QString text = literal.toString();
    // A numeric field against a quoted number compares as numbers.
    if (field.metaType() == QMetaType::fromType<Currency>() || field.metaType().id() == QMetaType::Int
        || field.metaType().id() == QMetaType::LongLong || field.metaType().id() == QMetaType::Double) {
        bool ok = false;
        const Currency l = Currency::fromString(text, &ok);
        if (ok) {
            const Currency v = Currency::fromVariant(field);
            return v < l ? -1 : (v > l ? 1 : 0);
        }
    }
    // Reached by non-numeric fields, and by numeric ones when the literal is no number, such as
    // 'abc'. The comparison is case-sensitive.
    QString value;
    if (field.metaType() == QMetaType::fromType<Currency>())
        value = field.value<Currency>().toString();
    else
        value = field.toString();
    return value.compare(text);
}

bool eval(const FilterExpression::Node &n, const FilterExpression::Lookup &lookup, const QString &text)
{
    using Node = FilterExpression::Node;
    switch (n.kind) {
    case Node::And:
        return eval(*n.left, lookup, text) && eval(*n.right, lookup, text);
    case Node::Or:
        return eval(*n.left, lookup, text) || eval(*n.right, lookup, text);
    case Node::Not:
        return !eval(*n.left, lookup, text);
    default:
        break;
    }
    // Starts as true, so a lookup has to write to it only for a missing field.
    bool known = true;
    const QVariant v = lookup(n.field, &known);
    if (!known)
        throw DbError(QStringLiteral("Field '%1' of the filter does not exist.").arg(n.field), text);
    if (n.kind == Node::IsNull)
        return v.isNull();
    if (n.kind == Node::IsNotNull)
        return !v.isNull();
    // For a null field only <> holds. Logic here has two values, unlike SQL: not (a = 5) is true
    // when a is null.
    if (v.isNull())
        return n.op == Node::Ne;
    bool comparable = true;
    const int c = compareValues(v, n.literal, &comparable);
    // A value that cannot be read as a number is treated like null: it differs from the literal
    // and has no order to it.
    if (!comparable)
        return n.op == Node::Ne;
    switch (n.op) {
    case Node::Eq: return c == 0;
    case Node::Ne: return c != 0;
    case Node::Lt: return c < 0;
    case Node::Gt: return c > 0;
    case Node::Le: return c <= 0;
    case Node::Ge: return c >= 0;
    }
    return false;
}

// Visits the tree from left to right. A name that recurs in another letter case is listed once, in
// its first spelling; And, Or and Not nodes have an empty field and add nothing themselves.
void collect(const FilterExpression::Node &n, QStringList &out)
{
    if (!n.field.isEmpty() && !out.contains(n.field, Qt::CaseInsensitive))
        out << n.field;
    if (n.left)
        collect(*n.left, out);
    if (n.right)
        collect(*n.right, out);
}

} // namespace

// Defined here because destroying the unique_ptr needs the complete Node type, which the header
// only declares.
FilterExpression::~FilterExpression() = default;

std::shared_ptr<FilterExpression> FilterExpression::parse(const QString &text)
{
    Parser p(text, tokenize(text));
    // The constructor is private, which make_shared could not call. A parse error leaves by
    // exception, so a returned object has its m_root set and matches() may dereference it.
    std::shared_ptr<FilterExpression> e(new FilterExpression);
    e->m_root = p.parseAll();
    e->m_text = text;
    return e;
}

bool FilterExpression::matches(const Lookup &lookup) const
{
    return eval(*m_root, lookup, m_text);
}

QStringList FilterExpression::fieldNames() const
{
    QStringList out;
    collect(*m_root, out);
    return out;
}

} // namespace pos::db
