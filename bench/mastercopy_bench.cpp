// The master-data copy of the stock and barcode tables from a Firebird back
// office into the local SQLite files, beside a bare SQLite insert of the same
// rows (sqlite3 C API, one transaction, one prepared statement per table).
// Reported: the full copy (Firebird read + SQLite write), the write part
// alone (rows already in memory in a Dataset), the Firebird read through a
// dataset and through a bare QSqlQuery, and the ratios against the bare
// insert (and, for the full copy, against bare read + bare insert).
//
// POS_BENCH_STOCK_ROWS sets the stock rows (default 100000); barcodes are
// twice as many.
#include "core/db/batchmove.h"
#include "core/db/dataset.h"
#include "core/db/firebird.h"
#include "core/db/localstore.h"
#include "core/mastercopy.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace pos;
using namespace pos::db;

namespace {

// Compares copying two Firebird tables into SQLite through the program's own classes with the
// least work the two engines need for the same rows. main() fills a back office, loads both tables
// into memory as Table values for the bare insert and opens them as datasets for the write part,
// then publishes the lot through fx before the benchmarks run. Each benchmark passes its work to
// timed(), which gives the time to the library and, through record(), keeps the fastest run in
// best. The closing report takes its ratios from there.
struct Table
{
    QString name;
    QStringList columns;
    // One letter per entry of columns, in the same order; bareInsert() picks the declared type and
    // the bind call by it.
    std::vector<char> kinds; // 'i' integer, 'r' real, 't' text, 'n' timestamp
    // Values in the order of columns, already converted by loadTable() to what SQLite is given.
    std::vector<std::vector<QVariant>> rows;
};

// What the benchmarks share. The folder is declared first and so destroyed last, after the members
// that use files in it.
struct Fixture
{
    QTemporaryDir dir;
    Database server;
    Table stock, barcodes;
    std::unique_ptr<Dataset> stockDs, barcodeDs;
};

// Benchmark functions take nothing but their state, so they reach the fixture in main() through
// this pointer. It must be set before the benchmarks run.
Fixture *fx = nullptr;
std::map<std::string, double> best; // seconds per run

// An unset variable, text that isn't a number, zero and negative values all fall back to 100000.
int stockRows()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("POS_BENCH_STOCK_ROWS", &ok);
    return ok && n > 0 ? n : 100000;
}

void fail(const QString &what)
{
    std::fprintf(stderr, "%s\n", qPrintable(what));
    std::exit(1);
}

// Fills STOCK with n rows and BARCODES with 2n in one transaction. The values follow from the row
// number alone, so two runs with the same n copy the same data.
void fillBackOffice(Database &db, int n)
{
    QSqlQuery q(db.connection());
    db.begin();
    if (!q.prepare(QStringLiteral("INSERT INTO STOCK (ITEM, DESCR1, DESCR2, CATEGORY, PACK, POSPRICE1, PRICEA, PRICEB, "
                                  "PRICEC, PRICEE, PRICEF, BARCODE1, BARCODE2, PACK1, PRICE1, SALESDISC, VAT, QTY, YESNO, "
                                  "STYPE, MYPRN, POSORDER, OFRE, CDATE) VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, 6, ?, "
                                  "?, 11, ?, ?, 19, 'KITCHEN', ?, ?, ?)")))
        fail(q.lastError().text());
    for (int i = 0; i < n; ++i) {
        // p counts the placeholders, so the binds must keep the order of the column list, skipping
        // the columns with a literal value such as PACK and VAT.
        int p = 0;
        // Padded to six digits: row 42 becomes IT000042. The barcode rows below build the same
        // key.
        q.bindValue(p++, QStringLiteral("IT%1").arg(i, 6, 10, QLatin1Char('0')));
        q.bindValue(p++, QStringLiteral("Item number %1").arg(i));
        q.bindValue(p++, QStringLiteral("Second line %1").arg(i % 97));
        q.bindValue(p++, QString::number(i % 40 + 1));
        // The raw price rises by 25 per row and starts again after 5000 rows: row 3 has 10075, row
        // 4999 has 134975 and row 5000 has 10000 again.
        const QString price = Currency::fromRaw(10000 + (i % 5000) * 25).toString();
        // The same price goes into the six columns from POSPRICE1 to PRICEF.
        for (int k = 0; k < 6; ++k)
            q.bindValue(p++, price);
        q.bindValue(p++, QStringLiteral("590%1").arg(i, 9, 10, QLatin1Char('0')));
        q.bindValue(p++, QStringLiteral("591%1").arg(i, 9, 10, QLatin1Char('0')));
        q.bindValue(p++, price);
        q.bindValue(p++, QStringLiteral("2.5"));
        // The remainder keeps the raw quantity under 1000000: row 30000 gives 1110000, stored as
        // 110000.
        q.bindValue(p++, Currency::fromRaw(i * 37 % 1000000).toString());
        q.bindValue(p++, QStringLiteral("YES"));
        q.bindValue(p++, i % 50);
        q.bindValue(p++, i % 16);
        q.bindValue(p++, QDateTime(QDate(2026, 1, 1).addDays(i % 300), QTime(0, 0)));
        if (!q.exec())
            fail(q.lastError().text());
    }
    if (!q.prepare(QStringLiteral("INSERT INTO BARCODES (BARCODE, ITEM, PACK, PRICE1, PRICE2, PRICE3) VALUES (?, ?, ?, ?, ?, ?)")))
        fail(q.lastError().text());
    for (int i = 0; i < 2 * n; ++i) {
        q.bindValue(0, QStringLiteral("P%1").arg(i, 9, 10, QLatin1Char('0')));
        // Two barcodes in a row share an item: 84 and 85 both belong to IT000042, the even one
        // with pack 6 and the odd one with pack 12. As i / 2 stays below n, the item exists in
        // STOCK.
        q.bindValue(1, QStringLiteral("IT%1").arg(i / 2, 6, 10, QLatin1Char('0')));
        q.bindValue(2, i % 2 ? QStringLiteral("12") : QStringLiteral("6"));
        const QString price = Currency::fromRaw(60000 + (i % 3000) * 125).toString();
        q.bindValue(3, price);
        q.bindValue(4, price);
        q.bindValue(5, price);
        if (!q.exec())
            fail(q.lastError().text());
    }
    db.commit();
}

// The rows as the bare insert gets them: already in memory, typed.
Table loadTable(Database &db, const QString &name)
{
    Table t;
    t.name = name.toLower();
    const Rows rows = db.query(QStringLiteral("SELECT * FROM ") + name);
    const QSqlRecord rec = db.connection().record(name);
    for (int i = 0; i < rec.count(); ++i) {
        t.columns << rec.fieldName(i);
        switch (rec.field(i).metaType().id()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
            t.kinds.push_back('i');
            break;
        case QMetaType::Double:
            t.kinds.push_back('r');
            break;
        case QMetaType::QDateTime:
            t.kinds.push_back('n');
            break;
        default:
            t.kinds.push_back('t');
        }
    }
    for (const Row &r : rows) {
        std::vector<QVariant> values;
        for (int i = 0; i < t.columns.size(); ++i) {
            QVariant v = r.value(i);
            // Fixed-point values arrive as Currency and are turned into doubles for a REAL column.
            // Nulls skip both conversions and stay null.
            if (t.kinds[i] == 'r' && !v.isNull())
                v = v.value<Currency>().toDouble();
            // Timestamps become ISO text here, and bareInsert() binds them like other text.
            if (t.kinds[i] == 'n' && !v.isNull())
                v = v.toDateTime().toString(Qt::ISODateWithMs);
            values.push_back(v);
        }
        t.rows.push_back(std::move(values));
    }
    return t;
}

// Creates the table and inserts the rows with one prepared statement. The table must not exist
// yet, so the caller passes a new database file.
void bareInsert(sqlite3 *db, const Table &t)
{
    QStringList defs, holders;
    for (int i = 0; i < t.columns.size(); ++i) {
        const char k = t.kinds[i];
        defs << t.columns[i] + (k == 'i' ? " INTEGER" : k == 'r' ? " REAL" : k == 'n' ? " TIMESTAMP" : " VARCHAR(50)");
        holders << QStringLiteral("?");
    }
    const QByteArray create = QStringLiteral("CREATE TABLE %1 (%2)").arg(t.name, defs.join(", ")).toUtf8();
    const QByteArray insert = QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(t.name, holders.join(", ")).toUtf8();
    // One transaction covers the table and its rows; without it SQLite would commit, and sync to
    // disk, after each insert.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_exec(db, create.constData(), nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, insert.constData(), -1, &st, nullptr) != SQLITE_OK)
        fail(QString::fromUtf8(sqlite3_errmsg(db)));
    for (const auto &row : t.rows) {
        for (int i = 0; i < int(row.size()); ++i) {
            const QVariant &v = row[i];
            if (v.isNull()) {
                // SQLite numbers its parameters from 1, the row's values start at 0.
                sqlite3_bind_null(st, i + 1);
            } else if (t.kinds[i] == 'i') {
                sqlite3_bind_int64(st, i + 1, v.toLongLong());
            } else if (t.kinds[i] == 'r') {
                sqlite3_bind_double(st, i + 1, v.toDouble());
            } else {
                const QByteArray text = v.toString().toUtf8();
                // The byte array is gone before the statement is stepped, so SQLite is told to
                // make its own copy.
                sqlite3_bind_text(st, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            }
        }
        if (sqlite3_step(st) != SQLITE_DONE)
            fail(QString::fromUtf8(sqlite3_errmsg(db)));
        // A stepped statement must be reset before it takes new values. Old bindings survive a
        // reset, but each row binds every parameter again.
        sqlite3_reset(st);
    }
    // Without this, sqlite3_close in the caller would refuse to close the database.
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// Keeps the lowest time per name: runs of 1.2, 0.9 and 1.0 s leave 0.9. The ratios are thus less
// disturbed by other load on the machine.
void record(const std::string &name, double seconds)
{
    auto it = best.find(name);
    if (it == best.end() || seconds < it->second)
        best[name] = seconds;
}

// Times the whole body, including the files and stores it opens and closes. SetIterationTime
// counts only for benchmarks registered with UseManualTime.
template <typename F>
void timed(benchmark::State &state, const std::string &name, F &&body)
{
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        body();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(s);
        record(name, s);
    }
}

void BM_BareSqliteInsert(benchmark::State &state)
{
    int run = 0;
    timed(state, "bare", [&] {
        // A new file name per iteration, so that CREATE TABLE never meets the table of an earlier
        // run.
        const QString path = fx->dir.filePath(QStringLiteral("bare%1.db").arg(run++));
        sqlite3 *db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        bareInsert(db, fx->stock);
        bareInsert(db, fx->barcodes);
        sqlite3_close(db);
        QFile::remove(path);
    });
}

// Runs the real master-data moves from the Firebird server into a new local store, so reading and
// writing are both in the time.
void BM_MasterCopyFull(benchmark::State &state)
{
    int run = 0;
    timed(state, "full", [&] {
        LocalStore store(fx->dir.filePath(QStringLiteral("full%1").arg(run++)), QStringLiteral("bench_full"));
        // The moves are picked by position: stock must stay at index 4 and barcodes at 1, or other
        // tables would be measured without any error.
        const MasterCopyMove &stockMove = masterCopyMoves()[4];
        const MasterCopyMove &barMove = masterCopyMoves()[1];
        MasterCopyResult a = runMasterMove(fx->server, store, stockMove);
        MasterCopyResult b = runMasterMove(fx->server, store, barMove);
        if (!a.ok() || !b.ok())
            fail(a.moveErrors.join(' ') + b.moveErrors.join(' ') + a.error + b.error);
    });
}

// Copies from the datasets main() opened before the benchmarks, so no new read of the Firebird
// tables is set up here. Each iteration writes to a store in a folder of its own.
void BM_MasterCopyWritePart(benchmark::State &state)
{
    int run = 0;
    timed(state, "write", [&] {
        LocalStore store(fx->dir.filePath(QStringLiteral("write%1").arg(run++)), QStringLiteral("bench_write"));
        store.open();
        for (auto [ds, file] : {std::pair{fx->stockDs.get(), "stock.db"}, std::pair{fx->barcodeDs.get(), "barcodes.db"}}) {
            BatchMove move(fx->server, store.database());
            move.setSourceDataset(ds);
            move.setTargetTable(LocalStore::qualifiedTable(QString::fromLatin1(file)));
            move.setMode(BatchMove::Mode::Copy);
            move.execute();
        }
    });
}

void BM_FirebirdRead(benchmark::State &state)
{
    // The datasets are made anew in each iteration, so opening them is measured each time.
    timed(state, "read", [&] {
        for (const char *t : {"STOCK", "BARCODES"}) {
            Dataset ds(fx->server);
            ds.setTableName(QString::fromLatin1(t));
            ds.open();
            benchmark::DoNotOptimize(ds.recordCount());
        }
    });
}

// The same tables read with a bare QSqlQuery (SELECT *, every value
// touched): what the driver itself costs.
void BM_FirebirdReadBare(benchmark::State &state)
{
    timed(state, "readbare", [&] {
        for (const char *t : {"STOCK", "BARCODES"}) {
            QSqlQuery q(fx->server.connection());
            // Keeps the driver from storing the rows it has passed, which would add to the cost
            // being measured.
            q.setForwardOnly(true);
            q.exec(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(t));
            const int n = q.record().count();
            qint64 rows = 0;
            while (q.next()) {
                // Fetching each value makes the driver convert it, and DoNotOptimize keeps the
                // compiler from dropping the unused result.
                for (int i = 0; i < n; ++i)
                    benchmark::DoNotOptimize(q.value(i));
                ++rows;
            }
            benchmark::DoNotOptimize(rows);
        }
    });
}

BENCHMARK(BM_BareSqliteInsert)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MasterCopyFull)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MasterCopyWritePart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FirebirdRead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FirebirdReadBare)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Fixture fixture;
    fx = &fixture;
    const int n = stockRows();
    const QString path = fixture.dir.filePath(QStringLiteral("ERP.GDB"));
    // The order matters: the schema comes before the rows, and the rows are committed before the
    // tables are loaded and the datasets opened. An exception in any step ends the program through
    // fail().
    try {
        createFirebirdDatabase(path, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        QSqlDatabase con = openFirebird(QStringLiteral("bench_server"), path, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        runFirebirdScript(con, backofficeSchemaScript(), QStringLiteral("backoffice.sql"));
        fixture.server = Database(con);
        std::fprintf(stderr, "filling the back office with %d stock rows and %d barcodes...\n", n, 2 * n);
        fillBackOffice(fixture.server, n);
        fixture.stock = loadTable(fixture.server, QStringLiteral("STOCK"));
        fixture.barcodes = loadTable(fixture.server, QStringLiteral("BARCODES"));
        fixture.stockDs = std::make_unique<Dataset>(fixture.server);
        fixture.stockDs->setTableName(QStringLiteral("STOCK"));
        fixture.stockDs->open();
        fixture.barcodeDs = std::make_unique<Dataset>(fixture.server);
        fixture.barcodeDs->setTableName(QStringLiteral("BARCODES"));
        fixture.barcodeDs->open();
    } catch (const std::exception &e) {
        fail(QString::fromUtf8(e.what()));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A filter on the command line can leave benchmarks out. Names are tested with count() because
    // reading best[...] for a missing one would add a 0 and spoil the ratios.
    if (best.count("bare") && best.count("full") && best.count("write")) {
        std::printf("\nrows: %d stock, %d barcodes\n", n, 2 * n);
        std::printf("bare SQLite insert       %8.3f s\n", best["bare"]);
        std::printf("master copy, full        %8.3f s  ratio %.2f\n", best["full"], best["full"] / best["bare"]);
        std::printf("master copy, write part  %8.3f s  ratio %.2f\n", best["write"], best["write"] / best["bare"]);
        if (best.count("read"))
            std::printf("Firebird read (dataset)  %8.3f s\n", best["read"]);
        if (best.count("readbare"))
            std::printf("Firebird read (bare Qt)  %8.3f s\n", best["readbare"]);
        // The full copy also reads Firebird, so its fairer yardstick is both bare parts together:
        // a full copy of 3 s against 1 s of reading and 0.5 s of inserting is a ratio of 2.
        if (best.count("readbare"))
            std::printf("full copy against bare read + bare insert: ratio %.2f\n",
                        best["full"] / (best["readbare"] + best["bare"]));
    }
    // The datasets work on the server's connection, so they go first, then the connection; the
    // folder with the database file follows when the fixture is destroyed.
    fixture.stockDs.reset();
    fixture.barcodeDs.reset();
    fixture.server.remove();
    return 0;
}
