// The day posting DOEMPTY on a day of 2,000 closed tickets of 10 lines,
// beside Firebird itself copying the same 20,000 lines with one bare
// INSERT ... SELECT into a copy table. Each run gets a fresh copy of the
// same day (copied and opened outside the timing) and is timed from the
// statement to its commit, as the day close runs it. (Rolling back and
// running again would measure the garbage of the earlier runs.)
// Prints the ratio (the goal is within 3x).
#include "core/db/firebird.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int Tickets = 2000;
constexpr int LinesPerTicket = 10;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The day, built once; every run works on a copy of this file.
const QString &templateFile()
{
    static const QString path = [] {
        const QString file = folder().filePath(QStringLiteral("day.gdb"));
        pos::db::createTerminalDatabase(file);
        {
            QSqlDatabase c = pos::db::openFirebird(QStringLiteral("bench-setup"), file);
            QSqlQuery q(c);
            auto run = [&](const QString &sql) {
                if (!q.exec(sql)) {
                    std::fprintf(stderr, "%s\n%s\n", qPrintable(sql), qPrintable(q.lastError().text()));
                    std::abort();
                }
            };
            run(QStringLiteral("INSERT INTO INVOICE (ID, FDATE, FIDATE, CURRID, CURRVAL, SID, SITE, SSID, VATSID, USER_,"
                               " YESNO, FTYPE, CURRVALLC) VALUES ('SI1A01', CURRENT_DATE, CURRENT_DATE, 1, 1, '5301001',"
                               " '01', '7011001', '4421001', 'bench', 'ALL', 1, 1)"));
            run(QStringLiteral(
                "EXECUTE BLOCK AS DECLARE T INTEGER = 1; DECLARE L INTEGER; BEGIN"
                " WHILE (T <= %1) DO BEGIN"
                "  INSERT INTO CURRFAC (ID, IACTIVE, SID, CONTACT, DISCOUNT) VALUES (:T, 'False',"
                "   IIF(MOD(:T, 3) = 0, '5302002', '5301001'), 0, 0);"
                "  L = 1;"
                "  WHILE (L <= %2) DO BEGIN"
                "   INSERT INTO ITEMS (ID, MID, ITEM, SITE, QTY, PACK, FRAC, PRICE, DISCOUNT, VAT, VATAMOUNT, TOTAL, ALLQTY,"
                "    FDATE, SID, CURRFAC, PRN, DESCR, MYPRN, EXTYESNO, FIDATE)"
                "   VALUES (:T * 100 + :L, 'SI1A01', 'IT' || :L, '01', 2, 1, 0, 3.5, 0, 11, 0.6937, 7, 2, CURRENT_DATE,"
                "    '5301001', :T, 'True', 'Item ' || :L, 'KITCHEN', 0, CURRENT_TIMESTAMP);"
                "   L = L + 1;"
                "  END"
                "  T = T + 1;"
                " END"
                " END")
                    .arg(Tickets)
                    .arg(LinesPerTicket));
            // The copy table of the bare engine: the columns the posting copies.
            run(QStringLiteral("CREATE TABLE LINECOPY (ID INTEGER, MID VARCHAR(40), SITE VARCHAR(3), ITEM VARCHAR(20),"
                               " STTYPE VARCHAR(20), QTY NUMERIC(18,4), FRAC NUMERIC(18,4), PACK NUMERIC(18,4),"
                               " PRICE NUMERIC(18,4), DISCOUNT NUMERIC(18,4), VAT NUMERIC(18,4), VATAMOUNT NUMERIC(18,4),"
                               " DEBITUS NUMERIC(18,4), CREDITUS NUMERIC(18,4), BARCODE VARCHAR(20), YESNO VARCHAR(5),"
                               " TOTAL NUMERIC(18,4), FDATE TIMESTAMP, ALLQTY NUMERIC(18,4), JOB INTEGER, SID VARCHAR(20),"
                               " SALESMAN INTEGER, CONTACT INTEGER, CLC NUMERIC(18,4), CURRFAC INTEGER, AUTOCURRFAC INTEGER,"
                               " DESCR VARCHAR(50), EXTYESNO INTEGER, FIDATE TIMESTAMP)"));
            c.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench-setup"));
        return file;
    }();
    return path;
}

std::map<std::string, double> &seconds()
{
    static std::map<std::string, double> s;
    return s;
}

void timed(benchmark::State &state, const char *name, const QString &sql)
{
    const QString run = folder().filePath(QStringLiteral("run.gdb"));
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(run);
        if (!QFile::copy(templateFile(), run))
            std::abort();
        {
            QSqlDatabase db = pos::db::openFirebird(QStringLiteral("bench"), run);
            QSqlQuery q(db);
            const auto start = std::chrono::steady_clock::now();
            if (!db.transaction() || !q.exec(sql) || !db.commit()) {
                std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
                std::abort();
            }
            total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++runs;
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench"));
        state.ResumeTiming();
    }
    seconds()[name] = total / std::max(runs, 1);
    state.counters["ms_per_run"] = 1000.0 * seconds()[name];
    state.counters["lines_per_s"] = Tickets * LinesPerTicket / seconds()[name];
}

void BM_Doempty(benchmark::State &state)
{
    timed(state, "doempty", QStringLiteral("EXECUTE PROCEDURE DOEMPTY"));
}

void BM_BareInsertSelect(benchmark::State &state)
{
    timed(state, "insert-select",
          QStringLiteral("INSERT INTO LINECOPY SELECT ID, MID, SITE, ITEM, STTYPE, QTY, FRAC, PACK, PRICE, DISCOUNT,"
                         " VAT, VATAMOUNT, DEBITUS, CREDITUS, BARCODE, YESNO, TOTAL, FDATE, ALLQTY, JOB, SID, SALESMAN,"
                         " CONTACT, CLC, CURRFAC, AUTOCURRFAC, DESCR, EXTYESNO, FIDATE FROM ITEMS"));
}

} // namespace

// Timed by hand (the copy of the file and the connection are not the work).
BENCHMARK(BM_BareInsertSelect)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_Doempty)->Unit(benchmark::kMillisecond)->Iterations(8);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double bare = seconds()["insert-select"];
    const double posting = seconds()["doempty"];
    if (bare > 0 && posting > 0)
        std::printf("DOEMPTY %.0f ms, bare INSERT ... SELECT of the same %d lines %.0f ms: %.2fx (goal: within 3x)\n",
                    1000 * posting, Tickets * LinesPerTicket, 1000 * bare, posting / bare);
    return 0;
}
