/*
 * Turns report expression text into a tree of nodes, evaluates that tree against the datasets and
 * variables of an EvalContext, and fills bracketed expressions into text. Parser reads one token
 * ahead and descends from the loosest operator to the tightest, so precedence is settled in the
 * shape of the tree. Names stay unresolved until evaluation, which lets one parsed tree serve many
 * rows and contexts. Arithmetic runs on Currency. Faults travel as ReportError, and
 * Expression::evaluate adds the expression's text to those raised while evaluating.
 */
#include "core/reports/expression.h"

#include "core/reports/displayformat.h"
#include "core/reports/reporterror.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMutex>

#include <cmath>

namespace pos::reports {

// One step of the parsed tree. The kind decides which of the other members carry meaning, and the
// parser leaves the rest at their defaults.
struct Expression::Node
{
    enum Kind { Literal, Field, Name, Unary, Binary, Call, IsNull };
    Kind kind = Literal;
    QVariant value;        // Literal
    QString dataset;       // Field (may be empty: default dataset)
    QString name;          // Field name, Name, operator, function
    bool negate = false;   // IsNull: is not null
    // Operands in source order: left then right for Binary, a single one for Unary and IsNull, the
    // arguments for Call. eval indexes them without a check, so a new kind must be built with the
    // count its branch reads.
    std::vector<std::unique_ptr<Node>> args;
};

using Node = Expression::Node;

namespace {

// A lexical unit. String is text in single quotes and Quoted is a name in double quotes, both
// stored without the quotes; pos is the zero-based start of the token, used in error messages.
struct Token
{
    enum Kind { End, Number, String, Ident, Quoted, Op } kind = End;
    QString text;
    int pos = 0;
};

// Recursive descent parser for a single text. m_tok is the token not yet consumed and m_pos the
// place just after it, so a parse method may look at m_tok freely but must call advance() to
// consume it.
class Parser
{
public:
    explicit Parser(const QString &text) : m_text(text) { advance(); }

    std::unique_ptr<Node> parseAll()
    {
        auto node = parseOr();
        // A complete expression can be followed by leftovers, as in "1 2"; without this test the 2
        // would be dropped silently.
        if (m_tok.kind != Token::End)
            fail(QStringLiteral("unexpected \"%1\"").arg(m_tok.text));
        return node;
    }

private:
    [[noreturn]] void fail(const QString &what) const
    {
        // Positions are shown counting from 1. The opening words are also what
        // Expression::evaluate looks for, so the two must change together.
        throw ReportError(QStringLiteral("Error in expression \"%1\" at position %2: %3")
                              .arg(m_text).arg(m_tok.pos + 1).arg(what));
    }

    // Replaces m_tok with the next token. At the end of the text it yields End, and does so again
    // on further calls, so callers need no bounds check.
    void advance()
    {
        int i = m_pos;
        while (i < m_text.size() && m_text[i].isSpace())
            ++i;
        m_tok = Token();
        // Set before the token is read, so that an error raised while reading it, such as
        // unterminated text, points at its first character.
        m_tok.pos = i;
        if (i >= m_text.size()) {
            m_pos = i;
            return;
        }
        const QChar c = m_text[i];
        // A dot starts a number only when a digit follows, so ".5" is a number while the dot in
        // items.QTY is an operator. The run takes in digits and dots alike; Currency::fromString
        // decides in parsePrimary whether it is a number.
        if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < m_text.size() && m_text[i + 1].isDigit())) {
            int j = i;
            while (j < m_text.size() && (m_text[j].isDigit() || m_text[j] == QLatin1Char('.')))
                ++j;
            m_tok.kind = Token::Number;
            m_tok.text = m_text.mid(i, j - i);
            m_pos = j;
            return;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString s;
            int j = i + 1;
            for (;;) {
                if (j >= m_text.size())
                    fail(QStringLiteral("unterminated text"));
                if (m_text[j] == c) {
                    // A doubled quote stands for one quote character: 'it''s' gives it's. A quote
                    // of the other sort needs no doubling, as only the opening character c ends
                    // the text.
                    if (j + 1 < m_text.size() && m_text[j + 1] == c) {
                        s += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                s += m_text[j++];
            }
            m_tok.kind = c == QLatin1Char('\'') ? Token::String : Token::Quoted;
            m_tok.text = s;
            m_pos = j + 1;
            return;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            int j = i;
            while (j < m_text.size() && (m_text[j].isLetterOrNumber() || m_text[j] == QLatin1Char('_')))
                ++j;
            m_tok.kind = Token::Ident;
            m_tok.text = m_text.mid(i, j - i);
            m_pos = j;
            return;
        }
        static const QStringList twoChar = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="),
                                            QStringLiteral("!=")};
        // Two-character operators are tried first, otherwise "<=" would be split into "<" and "=".
        // "!=" is stored as "<>", so the parser and eval know a single spelling of it.
        const QString two = m_text.mid(i, 2);
        if (twoChar.contains(two)) {
            m_tok.kind = Token::Op;
            m_tok.text = two == QLatin1String("!=") ? QStringLiteral("<>") : two;
            m_pos = i + 2;
            return;
        }
        if (QStringLiteral("+-*/()=<>,.").contains(c)) {
            m_tok.kind = Token::Op;
            m_tok.text = c;
            m_pos = i + 1;
            return;
        }
        fail(QStringLiteral("unexpected character '%1'").arg(c));
    }

    bool isOp(const char *op) const { return m_tok.kind == Token::Op && m_tok.text == QLatin1String(op); }
    // Keywords are ordinary Ident tokens recognised by their place, in either case. A name in
    // double quotes is Quoted and so does not match, which lets a field be called "and".
    bool isWord(const char *w) const
    {
        return m_tok.kind == Token::Ident && m_tok.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    void expectOp(const char *op)
    {
        if (!isOp(op))
            fail(m_tok.kind == Token::End ? QStringLiteral("\"%1\" expected at the end").arg(QLatin1String(op))
                                          : QStringLiteral("\"%1\" expected").arg(QLatin1String(op)));
        advance();
    }

    // Builds the node for a two-operand operator. The name must be spelt exactly as eval compares
    // it.
    static std::unique_ptr<Node> binary(const QString &op, std::unique_ptr<Node> a, std::unique_ptr<Node> b)
    {
        auto n = std::make_unique<Node>();
        n->kind = Node::Binary;
        n->name = op;
        n->args.push_back(std::move(a));
        n->args.push_back(std::move(b));
        return n;
    }

    // Guards the stack against a template with absurd nesting.
    struct Depth
    {
        Parser &p;
        explicit Depth(Parser &parser) : p(parser)
        {
            // parseOr and parseUnary both count, so a pair of parentheses costs two levels: 99
            // nested pairs reach exactly 200 and the 100th is refused.
            if (++p.m_depth > 200)
                p.fail(QStringLiteral("the expression is nested too deeply"));
        }
        ~Depth() { --p.m_depth; }
    };

    std::unique_ptr<Node> parseOr()
    {
        Depth depth(*this);
        auto left = parseAnd();
        // Looping, with the tree so far as the left operand, groups equal operators from the left.
        // The other binary levels that loop work the same way.
        while (isWord("or")) {
            advance();
            left = binary(QStringLiteral("or"), std::move(left), parseAnd());
        }
        return left;
    }
    std::unique_ptr<Node> parseAnd()
    {
        auto left = parseNot();
        while (isWord("and")) {
            advance();
            left = binary(QStringLiteral("and"), std::move(left), parseNot());
        }
        return left;
    }
    std::unique_ptr<Node> parseNot()
    {
        // Sits above the comparisons, so "not a = b" negates the whole comparison and not just a.
        // Recursion accepts "not not a".
        if (isWord("not")) {
            advance();
            auto n = std::make_unique<Node>();
            n->kind = Node::Unary;
            n->name = QStringLiteral("not");
            n->args.push_back(parseNot());
            return n;
        }
        return parseCompare();
    }
    std::unique_ptr<Node> parseCompare()
    {
        auto left = parseAdd();
        // The left side is already a full sum here, so "a + b is null" tests the result of the
        // addition.
        if (isWord("is")) {
            advance();
            auto n = std::make_unique<Node>();
            n->kind = Node::IsNull;
            if (isWord("not")) {
                n->negate = true;
                advance();
            }
            if (!isWord("null"))
                fail(QStringLiteral("\"null\" expected after \"is\""));
            advance();
            n->args.push_back(std::move(left));
            return n;
        }
        // An if and not a loop: comparisons do not chain. In "a < b < c" the second "<" is left
        // unread and parseAll reports it as unexpected.
        if (m_tok.kind == Token::Op
            && (isOp("=") || isOp("<>") || isOp("<") || isOp(">") || isOp("<=") || isOp(">="))) {
            const QString op = m_tok.text;
            advance();
            return binary(op, std::move(left), parseAdd());
        }
        return left;
    }
    std::unique_ptr<Node> parseAdd()
    {
        auto left = parseMul();
        // Grouping from the left matters for subtraction: 10 - 4 - 3 becomes (10 - 4) - 3 = 3,
        // where grouping from the right would give 9.
        while (isOp("+") || isOp("-")) {
            const QString op = m_tok.text;
            advance();
            left = binary(op, std::move(left), parseMul());
        }
        return left;
    }
    std::unique_ptr<Node> parseMul()
    {
        auto left = parseUnary();
        // Operands come from parseUnary, so a sign may follow an operator, as in 2 * -3. With left
        // grouping 12 / 3 * 2 is 8, not 2.
        while (isOp("*") || isOp("/")) {
            const QString op = m_tok.text;
            advance();
            left = binary(op, std::move(left), parseUnary());
        }
        return left;
    }
    std::unique_ptr<Node> parseUnary()
    {
        Depth depth(*this);
        if (isOp("-")) {
            advance();
            auto n = std::make_unique<Node>();
            n->kind = Node::Unary;
            n->name = QStringLiteral("-");
            n->args.push_back(parseUnary());
            return n;
        }
        // A leading plus leaves no node behind, so unlike the minus it does not demand a number at
        // evaluation.
        if (isOp("+")) {
            advance();
            return parseUnary();
        }
        return parsePrimary();
    }
    // Parses the smallest units: literals, fields, calls, names and parenthesised expressions. The
    // token's text must be copied before advance(), which overwrites m_tok.
    std::unique_ptr<Node> parsePrimary()
    {
        auto n = std::make_unique<Node>();
        switch (m_tok.kind) {
        case Token::Number: {
            bool ok = false;
            const Currency c = Currency::fromString(m_tok.text, &ok);
            if (!ok)
                fail(QStringLiteral("bad number \"%1\"").arg(m_tok.text));
            n->kind = Node::Literal;
            n->value = c.toVariant();
            advance();
            return n;
        }
        case Token::String:
            n->kind = Node::Literal;
            n->value = m_tok.text;
            advance();
            return n;
        // Double quotes mean a field of the default dataset. A dot after it is not looked at here,
        // so a dataset qualifier has to be an unquoted word.
        case Token::Quoted:
            n->kind = Node::Field;
            n->name = m_tok.text;
            advance();
            return n;
        case Token::Ident: {
            const QString word = m_tok.text;
            advance();
            // The parenthesis is tested before the words null, true and false, so a word followed
            // by "(" is a call whatever it says. The name is lowered because callFunction compares
            // lower-case names.
            if (isOp("(")) {
                advance();
                n->kind = Node::Call;
                n->name = word.toLower();
                if (!isOp(")")) {
                    n->args.push_back(parseOr());
                    while (isOp(",")) {
                        advance();
                        n->args.push_back(parseOr());
                    }
                }
                expectOp(")");
                return n;
            }
            if (isOp(".")) {
                advance();
                if (m_tok.kind != Token::Quoted && m_tok.kind != Token::Ident)
                    fail(QStringLiteral("field name expected after \"%1.\"").arg(word));
                n->kind = Node::Field;
                n->dataset = word;
                n->name = m_tok.text;
                advance();
                return n;
            }
            // The node keeps its default value, an invalid QVariant, which the null tests in eval
            // treat as null.
            if (word.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0) {
                n->kind = Node::Literal;
                return n;
            }
            if (word.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                || word.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
                n->kind = Node::Literal;
                n->value = word.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
                return n;
            }
            // Whether the word is a variable, a field or a dataset cannot be told without a
            // context, so eval and aggregateSource decide it later.
            n->kind = Node::Name;
            n->name = word;
            return n;
        }
        case Token::Op:
            if (isOp("(")) {
                advance();
                auto inner = parseOr();
                expectOp(")");
                return inner;
            }
            fail(QStringLiteral("unexpected \"%1\"").arg(m_tok.text));
        case Token::End:
            fail(QStringLiteral("the expression ends too early"));
        }
        fail(QStringLiteral("unexpected input"));
    }

    QString m_text;
    int m_pos = 0;
    int m_depth = 0;
    Token m_tok;
};

bool isText(const QVariant &v)
{
    return v.typeId() == QMetaType::QString;
}

bool isDateLike(const QVariant &v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

// Number from a field or literal; numeric text (Firebird NUMERIC) counts too.
bool asNumber(const QVariant &v, Currency *out)
{
    if (isNumericValue(v) || v.typeId() == QMetaType::Bool) {
        *out = toCurrency(v);
        return true;
    }
    if (isText(v)) {
        bool ok = false;
        *out = Currency::fromString(v.toString(), &ok);
        return ok;
    }
    if (v.isNull() || !v.isValid()) {
        *out = Currency();
        return true;
    }
    return false;
}

// Orders two values, giving a negative, zero or positive result. The kind of comparison depends on
// both sides: one real number is enough for a numeric one, so '10' against 9 is greater, while two
// texts '10' and '9' compare as text and '10' comes first.
int compareValues(const QVariant &a, const QVariant &b)
{
    Currency x, y;
    const bool aNum = isNumericValue(a), bNum = isNumericValue(b);
    if ((aNum || bNum) && asNumber(a, &x) && asNumber(b, &y))
        return x < y ? -1 : (x > y ? 1 : 0);
    if (isDateLike(a) || isDateLike(b)) {
        // A plain date converts to the start of its day, so it equals a date with time only at
        // midnight.
        const QDateTime da = a.toDateTime(), db = b.toDateTime();
        return da < db ? -1 : (da > db ? 1 : 0);
    }
    // Text compares as the databases' default collation would for these
    // filters: exact, trailing blanks ignored (CHAR columns are padded).
    QString sa = a.toString(), sb = b.toString();
    while (sa.endsWith(QLatin1Char(' ')))
        sa.chop(1);
    while (sb.endsWith(QLatin1Char(' ')))
        sb.chop(1);
    return sa.compare(sb);
}

QVariant number(Currency c)
{
    return c.toVariant();
}

// Context for the rows of an aggregate. Unqualified fields resolve to the dataset being walked,
// while variables and named datasets still come from the outer context. It owns neither the outer
// context nor the source, and both must outlive it.
class RowContext : public EvalContext
{
public:
    RowContext(EvalContext &outer, ReportDataSource *source) : m_outer(outer), m_source(source) {}
    ReportDataSource *dataSource(const QString &name) override { return m_outer.dataSource(name); }
    ReportDataSource *defaultSource() override { return m_source; }
    bool variable(const QString &name, QVariant *value) override { return m_outer.variable(name, value); }

private:
    EvalContext &m_outer;
    ReportDataSource *m_source;
};

// The dataset an aggregate walks: the one its first field belongs to.
ReportDataSource *aggregateSource(const Node &node, EvalContext &ctx)
{
    if (node.kind == Node::Field) {
        if (node.dataset.isEmpty())
            return ctx.defaultSource();
        return ctx.dataSource(node.dataset);
    }
    if (node.kind == Node::Name) {
        if (ReportDataSource *s = ctx.dataSource(node.name))
            return s;
    }
    for (const auto &a : node.args) {
        if (ReportDataSource *s = aggregateSource(*a, ctx))
            return s;
    }
    return nullptr;
}

QVariant eval(const Node &n, EvalContext &ctx);

// Runs a built-in function by its lower-case name. Arguments arrive as unevaluated nodes, so each
// branch decides whether, when and in which context they are computed.
QVariant callFunction(const Node &n, EvalContext &ctx)
{
    const QString &f = n.name;
    // Has to run before arg(), which indexes the arguments unchecked.
    auto argCount = [&](int min, int max) {
        if (int(n.args.size()) < min || int(n.args.size()) > max)
            throw ReportError(QStringLiteral("Function %1 takes %2 argument(s)")
                                  .arg(f, min == max ? QString::number(min) : QStringLiteral("%1 to %2").arg(min).arg(max)));
    };
    auto arg = [&](int i) { return eval(*n.args[size_t(i)], ctx); };

    if (f == QLatin1String("sum") || f == QLatin1String("count") || f == QLatin1String("min")
        || f == QLatin1String("max") || f == QLatin1String("avg")) {
        argCount(1, 2);
        ReportDataSource *source = aggregateSource(*n.args[0], ctx);
        if (!source)
            throw ReportError(QStringLiteral("Function %1 needs a dataset or a field of one").arg(f));
        // count(items) with a bare dataset name counts rows. The name must not be evaluated, since
        // a dataset is no value; other arguments to count are evaluated and add one when not null.
        const bool countRows = f == QLatin1String("count") && n.args[0]->kind == Node::Name;
        // The loop moves the source's current row, a state shared with other readers of that
        // source, so this object must exist before the first setCurrentRow.
        RowRestorer restore(source);
        RowContext rowCtx(ctx, source);
        Currency total;
        QVariant best;
        int count = 0;
        for (int row = 0; row < source->rowCount(); ++row) {
            source->setCurrentRow(row);
            // The optional second argument is a row filter, evaluated on the row just selected. It
            // comes first, so a value on a rejected row is not computed and cannot raise an error.
            if (n.args.size() > 1 && !isTrue(eval(*n.args[1], rowCtx)))
                continue;
            if (countRows) {
                ++count;
                continue;
            }
            const QVariant v = eval(*n.args[0], rowCtx);
            if (f == QLatin1String("count")) {
                if (!v.isNull() && v.isValid())
                    ++count;
                continue;
            }
            if (f == QLatin1String("min") || f == QLatin1String("max")) {
                if (v.isNull() || !v.isValid())
                    continue;
                // An invalid best means that no value was taken yet. Ties keep the earlier value,
                // and with no usable row the result stays null.
                if (!best.isValid() || (f == QLatin1String("min") ? compareValues(v, best) < 0 : compareValues(v, best) > 0))
                    best = v;
                continue;
            }
            Currency c;
            if (!asNumber(v, &c))
                throw ReportError(QStringLiteral("Function %1 over a value that is no number").arg(f));
            // Nulls that asNumber reads as zero also raise the count, so they weigh in the
            // average: 4, null and 8 give 12 / 3 = 4.
            total += c;
            ++count;
        }
        if (f == QLatin1String("count"))
            return number(Currency::fromInt(count));
        if (f == QLatin1String("min") || f == QLatin1String("max"))
            return best;
        // Without rows the average is a zero amount, which avoids dividing by a zero count.
        if (f == QLatin1String("avg"))
            return number(count ? total / Currency::fromInt(count) : Currency());
        return number(total);
    }
    if (f == QLatin1String("iif")) {
        argCount(3, 3);
        // Just the chosen branch is evaluated, so a condition can shield an expression that would
        // fail, as in iif(a is null, 0, -a).
        return isTrue(arg(0)) ? arg(1) : arg(2);
    }
    if (f == QLatin1String("format")) {
        argCount(2, 2);
        return formatValue(arg(0), arg(1).toString());
    }
    if (f == QLatin1String("upper")) {
        argCount(1, 1);
        return arg(0).toString().toUpper();
    }
    if (f == QLatin1String("lower")) {
        argCount(1, 1);
        return arg(0).toString().toLower();
    }
    if (f == QLatin1String("trim")) {
        argCount(1, 1);
        return arg(0).toString().trimmed();
    }
    if (f == QLatin1String("len") || f == QLatin1String("length")) {
        argCount(1, 1);
        return number(Currency::fromInt(arg(0).toString().size()));
    }
    if (f == QLatin1String("copy") || f == QLatin1String("substr")) {
        argCount(2, 3);
        const QString s = arg(0).toString();
        const int start = int(toCurrency(arg(1)).truncated());
        // Positions count from 1 in expressions and from 0 in QString: copy('ABCDE', 2, 3) becomes
        // mid(1, 3) and gives BCD. A start below 1 is taken as 1, and without a length -1 asks for
        // the rest of the text.
        const int len = n.args.size() > 2 ? int(toCurrency(arg(2)).truncated()) : -1;
        return s.mid(std::max(0, start - 1), len);
    }
    if (f == QLatin1String("str")) {
        argCount(1, 1);
        return formatValue(arg(0));
    }
    if (f == QLatin1String("abs")) {
        argCount(1, 1);
        Currency c;
        if (!asNumber(arg(0), &c))
            throw ReportError(QStringLiteral("Function abs over a value that is no number"));
        return number(c < Currency() ? -c : c);
    }
    if (f == QLatin1String("round")) {
        argCount(1, 2);
        Currency c;
        if (!asNumber(arg(0), &c))
            throw ReportError(QStringLiteral("Function round over a value that is no number"));
        const int places = n.args.size() > 1 ? int(toCurrency(arg(1)).truncated()) : 0;
        std::int64_t step = 1;
        // Builds the rounding step in raw Currency units: 4 places leave it at 1, 2 places give
        // 100 and 0 places give 10000. Requests outside 0 to 4 are clamped to that range.
        for (int i = std::clamp(places, 0, 4); i < 4; ++i)
            step *= 10;
        return number(c.roundedTo(Currency::fromRaw(step)));
    }
    if (f == QLatin1String("isnull")) {
        argCount(2, 2);
        const QVariant v = arg(0);
        // A substitution, not a test: it yields the first argument unless that is null, then the
        // second, which is evaluated only in that case.
        return (v.isNull() || !v.isValid()) ? arg(1) : v;
    }
    if (f == QLatin1String("datetostr")) {
        argCount(1, 2);
        return formatValue(arg(0).toDate(), n.args.size() > 1 ? arg(1).toString() : QStringLiteral("dd/MM/yyyy"));
    }
    throw ReportError(QStringLiteral("Unknown function \"%1\"").arg(n.name));
}

// Computes a node by evaluating its operands recursively. The tree is only read, so the same one
// can be evaluated again for the next row or with another context.
QVariant eval(const Node &n, EvalContext &ctx)
{
    switch (n.kind) {
    case Node::Literal:
        return n.value;
    case Node::Field: {
        ReportDataSource *source = n.dataset.isEmpty() ? ctx.defaultSource() : ctx.dataSource(n.dataset);
        if (!source) {
            if (n.dataset.isEmpty())
                throw ReportError(QStringLiteral("Field \"%1\" has no dataset here").arg(n.name));
            throw ReportError(QStringLiteral("Unknown dataset \"%1\"").arg(n.dataset));
        }
        // Checked up front so that a misspelt field is reported by name instead of being asked for
        // its value.
        if (!source->hasField(n.name))
            throw ReportError(n.dataset.isEmpty()
                                  ? QStringLiteral("Unknown field \"%1\"").arg(n.name)
                                  : QStringLiteral("Unknown field \"%1\" in dataset \"%2\"").arg(n.name, n.dataset));
        return source->value(n.name);
    }
    case Node::Name: {
        QVariant v;
        // Variables win over fields of the same name. Writing the name in double quotes makes a
        // Field node, which skips the variables.
        if (ctx.variable(n.name, &v))
            return v;
        if (ReportDataSource *source = ctx.defaultSource(); source && source->hasField(n.name))
            return source->value(n.name);
        throw ReportError(QStringLiteral("Unknown name \"%1\"").arg(n.name));
    }
    case Node::IsNull: {
        const QVariant v = eval(*n.args[0], ctx);
        const bool null = v.isNull() || !v.isValid();
        return n.negate ? !null : null;
    }
    case Node::Unary: {
        const QVariant v = eval(*n.args[0], ctx);
        if (n.name == QLatin1String("not"))
            return !isTrue(v);
        Currency c;
        if (!asNumber(v, &c))
            throw ReportError(QStringLiteral("Minus before a value that is no number"));
        return number(-c);
    }
    case Node::Binary: {
        const QString &op = n.name;
        // "and" and "or" return before the common operand evaluation below, so the right side is
        // computed only when the left has not settled the result. "x is not null and -x < 0"
        // relies on this.
        if (op == QLatin1String("and"))
            return isTrue(eval(*n.args[0], ctx)) && isTrue(eval(*n.args[1], ctx));
        if (op == QLatin1String("or"))
            return isTrue(eval(*n.args[0], ctx)) || isTrue(eval(*n.args[1], ctx));
        const QVariant a = eval(*n.args[0], ctx);
        const QVariant b = eval(*n.args[1], ctx);
        if (op == QLatin1String("="))
            return compareValues(a, b) == 0;
        if (op == QLatin1String("<>"))
            return compareValues(a, b) != 0;
        if (op == QLatin1String("<"))
            return compareValues(a, b) < 0;
        if (op == QLatin1String(">"))
            return compareValues(a, b) > 0;
        if (op == QLatin1String("<="))
            return compareValues(a, b) <= 0;
        if (op == QLatin1String(">="))
            return compareValues(a, b) >= 0;
        Currency x, y;
        // Decides whether "+" adds or joins. Two texts join even if both look numeric, so '5' +
        // '2' is 52; '5' + 2 adds to 7; text that is no number, as in 'No. ' + 7, joins with the
        // formatted other side.
        const bool numbers = !(isText(a) && !asNumber(a, &x)) && !(isText(b) && !asNumber(b, &y))
                             && !(isText(a) && isText(b));
        if (op == QLatin1String("+") && !numbers)
            return formatValue(a) + formatValue(b);
        if (!asNumber(a, &x) || !asNumber(b, &y))
            throw ReportError(QStringLiteral("Operator %1 between values that are no numbers").arg(op));
        if (op == QLatin1String("+"))
            return number(x + y);
        if (op == QLatin1String("-"))
            return number(x - y);
        if (op == QLatin1String("*"))
            return number(x * y);
        if (y.isZero())
            return number(Currency()); // a report shows 0 rather than failing on an empty day
        return number(x / y);
    }
    case Node::Call:
        return callFunction(n, ctx);
    }
    return {};
}

} // namespace

// Shared by conditions, "not", row filters and iif. Null is false, numbers are true unless zero,
// and text goes by its first letter after trimming, so 'Yes' and 't' are true and 'no' is false.
// Other types, such as dates, are true when not null.
bool isTrue(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return false;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (isNumericValue(value))
        return !toCurrency(value).isZero();
    if (isText(value)) {
        const QString s = value.toString().trimmed();
        return s.startsWith(QLatin1Char('T'), Qt::CaseInsensitive) || s.startsWith(QLatin1Char('Y'), Qt::CaseInsensitive);
    }
    return true;
}

// Defaulted here and not in the header because the unique_ptr member can only destroy Node where
// that type is complete.
Expression::Expression() = default;
Expression::~Expression() = default;
Expression::Expression(Expression &&) noexcept = default;
Expression &Expression::operator=(Expression &&) noexcept = default;

Expression Expression::parse(const QString &text)
{
    Expression e;
    e.m_text = text;
    Parser p(text);
    e.m_root = p.parseAll();
    return e;
}

QVariant Expression::evaluate(EvalContext &context) const
{
    // A default-constructed expression has no tree and evaluates to an invalid value, which
    // evaluateBool turns into false.
    if (!m_root)
        return {};
    try {
        return eval(*m_root, context);
    } catch (const ReportError &e) {
        // A message that already names an expression is passed on unchanged, so the text is not
        // wrapped twice and the expression first blamed stays visible.
        if (e.message().startsWith(QLatin1String("Error in expression")))
            throw;
        throw ReportError(QStringLiteral("Error in expression \"%1\": %2").arg(m_text, e.message()));
    }
}

bool Expression::evaluateBool(EvalContext &context) const
{
    return isTrue(evaluate(context));
}

namespace {
// Parsed expressions, shared by every text object: a receipt evaluates the
// same few expressions once per line.
const Expression &cachedExpression(const QString &text)
{
    // Guards the lookup and the insertion. The lock ends on return, so evaluation runs outside it,
    // on a tree that evaluate() does not alter.
    static QMutex mutex;
    // Keyed by the exact text. Expression can be moved but not copied, hence the shared_ptr, which
    // also keeps the returned reference valid when the hash grows. Entries are not removed here.
    static QHash<QString, std::shared_ptr<Expression>> cache;
    QMutexLocker lock(&mutex);
    auto it = cache.find(text);
    if (it == cache.end()) {
        // Parsing comes before the insertion, so a text that fails leaves no entry and throws
        // again on its next use.
        auto e = std::make_shared<Expression>(Expression::parse(text));
        it = cache.insert(text, e);
    }
    return *it.value();
}
} // namespace

// Copies plain text through and replaces each outermost bracket pair by its formatted value. Since
// "[" opens an expression, a literal bracket can be written as ['['], whose quoted text evaluates
// to "[".
QString expandText(const QString &text, EvalContext &context, const QString &format)
{
    QString out;
    int i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c != QLatin1Char('[')) {
            out += c;
            ++i;
            continue;
        }
        // Find the matching bracket, skipping quoted text.
        int j = i + 1;
        int depth = 1;
        // Holds the quote character while inside quoted text, null otherwise. Brackets in there do
        // not count, so [format(x, ']')] ends at the last bracket. A doubled quote closes and
        // reopens at once, which leaves the state right.
        QChar quote;
        for (; j < text.size(); ++j) {
            const QChar d = text[j];
            if (!quote.isNull()) {
                if (d == quote)
                    quote = QChar();
            } else if (d == QLatin1Char('\'') || d == QLatin1Char('"')) {
                quote = d;
            } else if (d == QLatin1Char('[')) {
                ++depth;
            } else if (d == QLatin1Char(']') && --depth == 0) {
                break;
            }
        }
        // The scan ran off the end without its break, so no closing bracket was found. An empty
        // pair [] passes this test but fails in the parser, which reports that the expression ends
        // too early.
        if (j >= text.size())
            throw ReportError(QStringLiteral("Missing \"]\" in text \"%1\"").arg(text));
        const QString inner = text.mid(i + 1, j - i - 1);
        out += formatValue(cachedExpression(inner).evaluate(context), format);
        i = j + 1;
    }
    return out;
}

} // namespace pos::reports
