// Code entry of a barcode among 100,000 items, up to the posted line and the
// recomputed ticket totals, on a ticket of 50 lines; beside the bare path on
// the same databases: one indexed SQLite lookup of the barcode in the local
// stock table and one prepared INSERT of the line into the terminal
// database. Prints the ratio.
//
// POS_BENCH_STOCK_ROWS sets the number of items (default 100000).
#include "core/datamodule/p_posmodule.h"
#include "core/db/dataset.h"
#include "core/db/firebird.h"
#include "core/paths.h"
#include "core/prompts.h"
#include "core/settings.h"
#include "sales/codeentry.h"
#include "sales/saleoperations.h"
#include "sales/salescreen.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

using pos::Currency;

namespace {

constexpr int TicketLines = 50;

// An unset variable, text that is no number, zero and negative values all fall back to 100000.
int stockRows()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("POS_BENCH_STOCK_ROWS", &ok);
    return ok && n > 0 ? n : 100000;
}

// Ends the process with status 1, so code after a failed check can rely on the condition it
// tested.
void fail(const QString &what)
{
    std::fprintf(stderr, "%s\n", qPrintable(what));
    std::exit(1);
}

void must(QSqlQuery &q, const QString &sql)
{
    if (!q.exec(sql))
        fail(sql + QLatin1Char('\n') + q.lastError().text());
}

// Stands in for the person at the till, so that the run does not wait for input. Messages go to
// stderr, questions get "no" or an empty answer, and the password is the one stored for the owner
// in the USER_ row that Site inserts.
class OwnerPrompts : public pos::Prompts
{
public:
    void showMessage(const QString &text, MessageKind, const QString &) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
    bool askYesNo(const QString &, const QString &) override { return false; }
    std::optional<Currency> askNumber(const QString &, const QString &, Currency) override { return {}; }
    std::optional<QString> askText(const QString &, const QString &, const QString &) override { return {}; }
    PasswordAnswer askPassword(PasswordStyle, const QString &) override { return {true, QStringLiteral("1234")}; }
    std::optional<int> askChoice(const QString &, const QString &, const QStringList &) override { return {}; }
};

class Screen : public pos::SaleScreen
{
public:
    std::optional<int> choosePack(pos::db::Dataset &) override { return std::nullopt; }
};

// Must match the BARCODE1 expression in the stock insert below: "590" and the number padded to
// nine digits, so item 13 is 590000000013.
QString barcodeOf(int i)
{
    return QStringLiteral("590%1").arg(i, 9, 10, QLatin1Char('0'));
}

// A complete till in a temporary folder: an office database with the stock, a terminal database, a
// started data module and an open ticket of TicketLines lines. Members are destroyed in reverse
// order, so entry and ops go before the module, prompts and screen they were given, and the folder
// goes last. Keep that order when adding members.
struct Site
{
    QTemporaryDir dir;
    OwnerPrompts prompts;
    Screen screen;
    Currency pending;
    std::unique_ptr<Tposmodule> module;
    std::unique_ptr<pos::SaleOperations> ops;
    std::unique_ptr<pos::CodeEntry> entry;
    int rows = 0;

    Site()
    {
        rows = stockRows();
        const QString prog = dir.filePath(QStringLiteral("prog"));
        const QString work = dir.filePath(QStringLiteral("work"));
        QDir().mkpath(prog);
        QDir().mkpath(work);
        // The working folder, the program folder and drive C all point into the temporary folder
        // before the module starts, so the run does not depend on the settings of the machine for
        // them.
        QDir::setCurrent(work);
        pos::paths::setProgramFolder(prog);
        qputenv("POS_DRIVE_C", work.toUtf8());
        const QString office = dir.filePath(QStringLiteral("ERP.GDB"));
        const QString terminal = QDir(work).filePath(QStringLiteral("POSNORVANE.gdb"));
        pos::db::createBackofficeDatabase(office);
        pos::db::createTerminalDatabase(terminal);
        {
            QSqlDatabase c = pos::db::openFirebird(QStringLiteral("bench-office"), office);
            c.transaction();
            QSqlQuery q(c);
            must(q, QStringLiteral("INSERT INTO USER_ (USERNAME, PASS, CHANGEPRICE, POSDISCOUNT, NADJUST) "
                                   "VALUES ('owner', '1234', 'Yes', 'Yes', 'True')"));
            must(q, QStringLiteral("INSERT INTO CURR (CURRID, CURRNAME, CURRVAL) VALUES (1, 'LOC', 1)"));
            must(q, QStringLiteral("INSERT INTO CURR (CURRID, CURRNAME, CURRVAL) VALUES (2, 'USD', 1500)"));
            // The loop runs inside the server as one statement, which saves a round trip per item.
            // Items count from 0 to rows - 1; item 13 gets category 14 and the price 1 + 13 * 0.25
            // = 4.25.
            must(q, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN"
                                   " WHILE (I < %1) DO BEGIN"
                                   "  INSERT INTO STOCK (ITEM, DESCR1, CATEGORY, MYPRN, VAT, QTY, POSPRICE1, PRICEC,"
                                   "   PRICEE, PRICEF, SALESDISC, DISC2, BARCODE1, PACK1, PRICE1, YESNO)"
                                   "  VALUES ('IT' || LPAD(:I, 6, '0'), 'Item number ' || :I, MOD(:I, 40) + 1,"
                                   "   'KITCHEN', 11, 10, 1 + MOD(:I, 5000) * 0.25, 0, 0, 0, 0, 0,"
                                   "   '590' || LPAD(:I, 9, '0'), 6, 5, 'YES');"
                                   "  I = I + 1;"
                                   " END"
                                   " END")
                        .arg(rows));
            if (!c.commit())
                fail(c.lastError().text());
            // Qt wants no query or connection object left when removeDatabase is called. The query
            // is emptied here, and the closing brace ends the life of both variables.
            q = QSqlQuery();
            c.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench-office"));
        QFile ip(QDir(prog).filePath(QStringLiteral("ip.txt")));
        if (!ip.open(QIODevice::WriteOnly))
            fail(QStringLiteral("cannot write ip.txt"));
        // The file names the office database and has to be in place before DataModuleCreate runs.
        ip.write(office.toUtf8() + "\r\n");
        ip.close();

        module = std::make_unique<Tposmodule>();
        StartupEnvironment env;
        env.arguments = QStringList{QStringLiteral("pos"), QStringLiteral("-ns")};
        env.prompts = &prompts;
        env.terminalPath = terminal;
        env.today = QDate(2026, 3, 14);
        if (module->DataModuleCreate(env) != Tposmodule::StartupResult::Ready)
            fail(QStringLiteral("the data module did not start"));
        // The measurement is meant for a stock of this size, so a local stock with another number
        // of items stops the run.
        if (module->locstock.recordCount() != rows)
            fail(QStringLiteral("the local stock holds %1 items").arg(module->locstock.recordCount()));
        ops = std::make_unique<pos::SaleOperations>(*module, prompts, screen);
        entry = std::make_unique<pos::CodeEntry>(*module, prompts, screen, *ops, pending);

        // The ticket record is posted before the first scan; its ID is later used by the bare
        // insert as well.
        module->CURRFAC.open();
        module->CURRFAC.append();
        module->CURRFAC.post();
        module->items.open();
        // The step of 1999 spreads the lines over the stock: among 100000 items they are 0, 1999,
        // 3998 and so on up to 97951, with no repeat.
        for (int i = 0; i < TicketLines; ++i)
            scan(barcodeOf(i * 1999 % rows));
        if (module->items.recordCount() != TicketLines)
            fail(QStringLiteral("the ticket has %1 lines").arg(module->items.recordCount()));
    }

    // Enters a code as the cashier would, by filling the code field and pressing Enter, so the
    // measured path starts at the key handler.
    void scan(const QString &code)
    {
        screen.setCodeText(code);
        entry->e_barKeyDown(pos::CodeEntry::Enter);
    }

    // Back to the ticket of 50 lines.
    void dropLastLine()
    {
        module->items.last();
        module->items.remove();
    }
};

// Borrowed pointer to the Site in main, set before the benchmarks run; the library calls them with
// nothing but the state.
Site *site = nullptr;
std::map<std::string, double> best; // seconds per scan

// Keeps the lowest mean per scan under this name, so with repetitions the run least disturbed by
// other work counts. A total of 1 s over 200 scans is kept as 0.005.
void keep(const char *name, benchmark::State &state, double seconds)
{
    const double per = seconds / double(state.iterations());
    auto it = best.find(name);
    if (it == best.end() || per < it->second)
        best[name] = per;
}

void BM_CodeEntry(benchmark::State &state)
{
    int i = 0;
    double total = 0;
    for (auto _ : state) {
        // Starts at item 13 and steps by 7919, wrapping at the end of the stock: 13, 7932 and, as
        // the fourteenth among 100000, 102960 % 100000 = 2960. The bare benchmark uses the same
        // formula, so both look up the same codes.
        const QString code = barcodeOf((i++ * 7919 + 13) % site->rows);
        const auto start = std::chrono::steady_clock::now();
        site->scan(code);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Checked after the clock has stopped. A code that was turned down would otherwise pass as
        // a very quick scan.
        if (site->module->items.recordCount() != TicketLines + 1)
            fail(QStringLiteral("the scan of %1 added no line").arg(code));
        // Brings the ticket back to its fixed length, so that later scans do not total a growing
        // ticket. The library's own time column includes this step; ms_per_scan does not.
        site->dropLastLine();
    }
    keep("ours", state, total);
    state.counters["ms_per_scan"] = 1000 * total / double(state.iterations());
}

// The floor to compare code entry with: the same lookup and insert on the same connections,
// without the module's logic. What it adds to the databases, an index and the inserted lines, is
// removed at the end, because BM_CodeEntry runs after it on the same Site.
void BM_BareLookupAndInsert(benchmark::State &state)
{
    pos::db::Database local = site->module->local().database();
    QSqlQuery index(local.connection());
    must(index, QStringLiteral("CREATE INDEX IF NOT EXISTS bench_barcode1 ON stock (barcode1)"));
    // Both statements are prepared once, outside the loop, so the timing covers binding and
    // execution and not the parsing of SQL.
    QSqlQuery lookup(local.connection());
    if (!lookup.prepare(QStringLiteral("SELECT * FROM stock WHERE barcode1 = ?")))
        fail(lookup.lastError().text());
    QSqlDatabase term = site->module->pos().connection();
    QSqlQuery insert(term);
    if (!insert.prepare(QStringLiteral("INSERT INTO ITEMS (ID, CURRFAC, ITEM, DESCR, BARCODE, QTY, PACK, FRAC, PRICE,"
                                       " DISCOUNT, VAT, TOTAL, VATAMOUNT, ALLQTY, PRN, MYPRN)"
                                       " VALUES (?, ?, ?, ?, ?, 1, 1, 0, ?, 0, ?, ?, 0, 1, 'False', ?)")))
        fail(insert.lastError().text());
    const QVariant ticket = site->module->CURRFAC.field(QStringLiteral("ID")).value();
    int i = 0;
    // Inserted lines are numbered from 900000001, a range of their own by which the cleanup finds
    // them.
    int id = 900000000;
    double total = 0;
    for (auto _ : state) {
        const QString code = barcodeOf((i++ * 7919 + 13) % site->rows);
        const auto start = std::chrono::steady_clock::now();
        lookup.addBindValue(code);
        if (!lookup.exec() || !lookup.next())
            fail(QStringLiteral("no item for %1").arg(code));
        // Values are bound by position and must follow the order of the question marks: ID,
        // CURRFAC, ITEM, DESCR, BARCODE, PRICE, VAT, TOTAL, MYPRN. The price is bound twice
        // because one piece without discount has a total equal to its price.
        insert.addBindValue(++id);
        insert.addBindValue(ticket);
        insert.addBindValue(lookup.value(QStringLiteral("ITEM")));
        insert.addBindValue(lookup.value(QStringLiteral("DESCR1")));
        insert.addBindValue(code);
        insert.addBindValue(lookup.value(QStringLiteral("POSPRICE1")));
        insert.addBindValue(lookup.value(QStringLiteral("VAT")));
        insert.addBindValue(lookup.value(QStringLiteral("POSPRICE1")));
        insert.addBindValue(lookup.value(QStringLiteral("MYPRN")));
        // Committed on its own, as a posted line is.
        if (!insert.exec())
            fail(insert.lastError().text());
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Frees the SELECT, which may have stopped short of its last row. SQLite refuses to drop
        // the index while a statement is still reading.
        lookup.finish();
    }
    QSqlQuery cleanup(term);
    must(cleanup, QStringLiteral("DELETE FROM ITEMS WHERE ID > 900000000"));
    must(index, QStringLiteral("DROP INDEX bench_barcode1"));
    keep("bare", state, total);
    state.counters["ms_per_scan"] = 1000 * total / double(state.iterations());
}

} // namespace

// Registration order is running order: the bare path comes first and has cleaned up by the time
// code entry starts.
BENCHMARK(BM_BareLookupAndInsert)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_CodeEntry)->Unit(benchmark::kMillisecond)->Iterations(200);

int main(int argc, char **argv)
{
    // Qt's SQL drivers are plugins and need the application object. It is declared before the Site
    // and so outlives its connections.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Site s;
    site = &s;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A benchmark that was filtered out yields 0 here, and the test below then skips the ratio
    // instead of dividing by zero. With 6 ms against 2 ms the line ends in 3.00x.
    const double ours = best["ours"];
    const double bare = best["bare"];
    if (ours > 0 && bare > 0)
        std::printf("code entry among %d items on a ticket of %d lines: %.2f ms per scan, bare lookup and insert "
                    "%.2f ms: %.2fx (goal: within 5x)\n",
                    s.rows, TicketLines, 1000 * ours, 1000 * bare, ours / bare);
    site = nullptr;
    return 0;
}
