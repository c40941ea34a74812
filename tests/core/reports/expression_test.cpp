/*
 * Checks the expression language of the report templates: parsing, evaluation, error messages and
 * the filling of bracketed text. Context stands in for a running report and answers the lookups
 * for datasets and variables from the fixture's tables. An expression travels from source text
 * through parse() and evaluate() to formatValue(), so the tables compare the text that would be
 * printed and not raw values.
 */
#include "core/reports/expression.h"
#include "core/reports/displayformat.h"
#include "core/reports/reporterror.h"

#include "reportfixture.h"

#include <gtest/gtest.h>

using namespace pos;
using namespace pos::reports;
using namespace pos::reports::testing;

namespace {

// Gives expressions two datasets by name, a default one for bare field names, and one variable.
// Names are compared without regard to case.
class Context : public EvalContext
{
public:
    ExposedData data;
    // Null until a test sets it. It points into this object's own data and is not owned.
    ReportDataSource *current = nullptr;
    ReportDataSource *dataSource(const QString &name) override
    {
        if (name.compare(QLatin1String("frxitems"), Qt::CaseInsensitive) == 0)
            return &data.items;
        if (name.compare(QLatin1String("frxcurrfac"), Qt::CaseInsensitive) == 0)
            return &data.currfac;
        return nullptr;
    }
    ReportDataSource *defaultSource() override { return current; }
    bool variable(const QString &name, QVariant *value) override
    {
        // Returning false tells the evaluator that the name is unknown here; the value is then
        // left untouched.
        if (name.compare(QLatin1String("Page"), Qt::CaseInsensitive) != 0)
            return false;
        *value = Currency::fromInt(3).toVariant();
        return true;
    }
};

QString eval(Context &ctx, const char *text)
{
    return formatValue(Expression::parse(QString::fromUtf8(text)).evaluate(ctx));
}

TEST(Expression, EvaluatesAsTemplatesWriteThem)
{
    Context ctx;
    // TOTAL is 38 and VAT 1.9, hence 36.1. The arithmetic is decimal, so 0.1 + 0.2 is exactly 0.3;
    // a division by zero prints 0 and raises nothing. The half in round(2.345, 2) is not rounded
    // up, and copy() counts from 1. The second argument of sum() and count() is a condition on the
    // row: it leaves 12 of the 38 for the BAR lines.
    const struct
    {
        const char *expr;
        const char *expected;
    } cases[] = {
        {"frxcurrfac.\"TOTAL\"", "38"},
        {"frxcurrfac.TOTAL - frxcurrfac.\"VAT\"", "36.1"},
        {"0.1 + 0.2", "0.3"},
        {"7 / 2", "3.5"},
        {"10 / 0", "0"},
        {"2 + 3 * 4", "14"},
        {"(2 + 3) * 4", "20"},
        {"-frxcurrfac.\"TOTAL\"", "-38"},
        {"'Table ' + frxcurrfac.\"TABLENO\"", "Table Take Away"},
        {"'No ' + frxcurrfac.\"AUTONO\"", "No 101"},
        {"sum(frxitems.\"TOTAL\")", "38"},
        {"sum(frxitems.\"QTY\" * frxitems.\"PRICE\")", "38"},
        {"sum(frxitems.\"TOTAL\", frxitems.\"MYPRN\" = 'BAR')", "12"},
        {"count(frxitems)", "3"},
        {"count(frxitems, frxitems.\"PRN\" <> 'BOOK')", "2"},
        {"max(frxitems.\"PRICE\")", "9.5"},
        {"iif(frxcurrfac.\"CASHIN\" > 0, 'paid', 'open')", "paid"},
        {"format(frxcurrfac.\"TOTAL\", '#,0.00')", "38.00"},
        {"upper('bar')", "BAR"},
        {"copy('Margherita', 1, 4)", "Marg"},
        {"round(2.345, 2)", "2.34"},
        {"Page", "3"},
        {"frxcurrfac.\"NAME\" is null", "False"},
        {"not (1 = 2) and (1 < 2 or 1 > 2)", "True"},
        {"frxcurrfac.\"IACTIVE\" = 'C '", "True"},
    };
    // One context serves all cases, so an expression that moved a dataset's row would disturb
    // those after it.
    for (const auto &c : cases)
        EXPECT_EQ(eval(ctx, c.expr), QString::fromUtf8(c.expected)) << c.expr;
}

TEST(Expression, AggregatesLeaveTheDatasetOnItsRow)
{
    Context ctx;
    // Row 1 and not row 0, because an aggregate that simply went back to the first row would
    // otherwise pass unnoticed.
    ctx.data.items.setCurrentRow(1);
    eval(ctx, "sum(frxitems.\"TOTAL\")");
    EXPECT_EQ(ctx.data.items.currentRow(), 1);
}

TEST(Expression, UnqualifiedNamesReadTheCurrentDataset)
{
    Context ctx;
    // Without a dataset in front, a field is looked up in the default source, and its case does
    // not matter: myprn finds MYPRN.
    ctx.current = &ctx.data.items;
    EXPECT_EQ(eval(ctx, "myprn='PIZZA'"), QStringLiteral("True"));
    EXPECT_EQ(eval(ctx, "\"DESCR\""), QStringLiteral("Margherita Pizza"));
}

TEST(Expression, ErrorsSayWhatAndWhere)
{
    Context ctx;
    const struct
    {
        const char *expr;
        const char *message;
    } cases[] = {
        {"frxitems.\"NOPE\"", "Unknown field \"NOPE\" in dataset \"frxitems\""},
        {"frxnothing.\"ID\"", "Unknown dataset \"frxnothing\""},
        {"1 +", "ends too early"},
        {"(1 + 2", "\")\" expected"},
        {"'open", "unterminated text"},
        {"1 # 2", "position 3"},
        {"nosuch(1)", "Unknown function \"nosuch\""},
        {"'a' * 2", "no numbers"},
    };
    // Nesting has a limit. 5000 open brackets, or 5000 minus signs, must end in a ReportError
    // while parsing and must not use up the call stack.
    const QString deep = QString(5000, QLatin1Char('(')) + QStringLiteral("1") + QString(5000, QLatin1Char(')'));
    EXPECT_THROW(Expression::parse(deep), ReportError);
    EXPECT_THROW(Expression::parse(QString(5000, QLatin1Char('-')) + QStringLiteral("1")), ReportError);
    for (const auto &c : cases) {
        try {
            // Parsing and evaluation share one try block because an error may come from either: an
            // open quote is a matter of syntax, while an unknown dataset needs the context.
            Expression::parse(QString::fromUtf8(c.expr)).evaluate(ctx);
            ADD_FAILURE() << "no error for " << c.expr;
        } catch (const ReportError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
    }
}

TEST(ExpandText, ReplacesEveryBracketAndFormatsNumbers)
{
    Context ctx;
    // The number format applies to each bracket separately, so 38 becomes 38.00 and 1.9 becomes
    // 1.90. The text around them is copied as it is.
    EXPECT_EQ(expandText(QStringLiteral("Total [frxcurrfac.\"TOTAL\"] / VAT [frxcurrfac.\"VAT\"]"), ctx,
                         QStringLiteral("#,0.00")),
              QStringLiteral("Total 38.00 / VAT 1.90"));
    // A bracket inside quotes does not end the expression, and the result [ok] is not expanded a
    // second time.
    EXPECT_EQ(expandText(QStringLiteral("[iif(1 = 1, '[ok]', 'no')]"), ctx), QStringLiteral("[ok]"));
    EXPECT_THROW(expandText(QStringLiteral("Total [frxcurrfac.\"TOTAL\""), ctx), ReportError);
}

} // namespace
