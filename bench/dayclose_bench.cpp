// The day close with its transfer on a day of 2,000 closed tickets of 10
// lines, summed and line by line, beside the raw engine doing the same
// work: DOEMPTY run and committed, then the posted rows read and inserted
// into the back office with plain prepared statements, both sides committed.
// Each run gets fresh copies of the same two files (copied and opened
// outside the timing). Prints the ratios (the goal is within 3x, and under
// 5 s for the day close), and where the day close spends its time.
#include "core/dayclose.h"
#include "core/db/firebird.h"
#include "core/settings.h"
#include "core/transfer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Measures the same day's work twice, through pos::DayClose with its transfer and through plain Qt
// SQL, each in a summed and a by-item form. Two template databases are built once on first use; a
// Copies object then puts fresh copies in place for each iteration, since a close uses up the day
// it posts. dayClose() and raw() time their own span with steady_clock, check that the 20,000
// lines arrived, and hand the total to record(). The averages meet in the map behind seconds(),
// from which main() prints the ratios after the benchmarks have run.
constexpr int Tickets = 2000;
constexpr int LinesPerTicket = 10;

// The folder is created on the first call and deleted with its databases when the static is
// destroyed at normal exit; an abort skips that.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Prints the statement with the driver's error and aborts, so a failed step can't end up as a good
// time.
void must(QSqlQuery &q, const QString &sql)
{
    if (!q.exec(sql)) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(sql), qPrintable(q.lastError().text()));
        std::abort();
    }
}

// Builds the terminal database with its day on the first call and returns the same path
// afterwards. The first call comes from Copies, while the benchmark clock is paused. Line IDs are
// T * 100 + L, so ticket 2 has 201 to 210; more than 100 lines per ticket would make IDs collide.
// MOD(T, 3) gives the prices 3.5, 4.5 and 5.5, which with ten items makes 30 combinations of item
// and price.
const QString &terminalTemplate()
{
    static const QString path = [] {
        const QString file = folder().filePath(QStringLiteral("day.gdb"));
        pos::db::createTerminalDatabase(file);
        {
            QSqlDatabase c = pos::db::openFirebird(QStringLiteral("bench-setup"), file);
            QSqlQuery q(c);
            must(q, QStringLiteral("INSERT INTO INVOICE (ID, FDATE, FIDATE, CURRID, CURRVAL, SID, SITE, SSID, VATSID, USER_,"
                                   " YESNO, FTYPE, CURRVALLC) VALUES ('SI1A01', CURRENT_DATE, CURRENT_DATE, 1, 1, '5301001',"
                                   " '01', '7011001', '4421001', 'bench', 'ALL', 1, 1)"));
            // Ten items at three prices: the summed transfer folds them.
            must(q, QStringLiteral(
                        "EXECUTE BLOCK AS DECLARE T INTEGER = 1; DECLARE L INTEGER; BEGIN"
                        " WHILE (T <= %1) DO BEGIN"
                        "  INSERT INTO CURRFAC (ID, IACTIVE, SID, CONTACT, DISCOUNT) VALUES (:T, 'False',"
                        "   IIF(MOD(:T, 3) = 0, '5302002', '5301001'), 0, 0);"
                        "  L = 1;"
                        "  WHILE (L <= %2) DO BEGIN"
                        "   INSERT INTO ITEMS (ID, MID, ITEM, SITE, STTYPE, QTY, PACK, FRAC, PRICE, DISCOUNT, VAT, VATAMOUNT,"
                        "    TOTAL, ALLQTY, FDATE, SID, CURRFAC, PRN, DESCR, MYPRN, EXTYESNO, FIDATE, BARCODE, TSITE, YESNO,"
                        "    JOB, CONTACT)"
                        "   VALUES (:T * 100 + :L, 'SI1A01', 'IT' || :L, '01', 'P', 2, 1, 0, 3.5 + MOD(:T, 3), 0, 11,"
                        "    0.6937, 7, 2, CURRENT_DATE, '5301001', :T, 'True', 'Item ' || :L, 'KITCHEN', 0,"
                        "    CURRENT_TIMESTAMP, 'IT' || :L, '01', 'ALL', 1, 0);"
                        "   L = L + 1;"
                        "  END"
                        "  T = T + 1;"
                        " END"
                        " END")
                        .arg(Tickets)
                        .arg(LinesPerTicket));
            // The next statement also commits the block before the close.
            must(q, QStringLiteral("SELECT COUNT(*) FROM ITEMS"));
            // An incomplete day would make the later timings meaningless, so the count must be
            // exactly 2000 * 10 = 20,000.
            if (!q.next() || q.value(0).toInt() != Tickets * LinesPerTicket)
                std::abort();
            q.finish();
            c.close();
        }
        // The inner block has ended by now, so no QSqlDatabase or QSqlQuery still uses the
        // connection, which Qt requires before it is removed.
        QSqlDatabase::removeDatabase(QStringLiteral("bench-setup"));
        return file;
    }();
    return path;
}

const QString &officeTemplate()
{
    static const QString path = [] {
        const QString file = folder().filePath(QStringLiteral("office.gdb"));
        pos::db::createBackofficeDatabase(file);
        return file;
    }();
    return path;
}

// Replaces both working files with copies of the templates. Both databases must be closed before
// the next object is made, because it deletes the files of the previous run.
struct Copies
{
    QString term = folder().filePath(QStringLiteral("run-term.gdb"));
    QString office = folder().filePath(QStringLiteral("run-office.gdb"));
    Copies()
    {
        // QFile::copy doesn't overwrite, so what the last run left has to go first.
        QFile::remove(term);
        QFile::remove(office);
        if (!QFile::copy(terminalTemplate(), term) || !QFile::copy(officeTemplate(), office))
            std::abort();
    }
};

// The keypad answers with the day-close user's password.
class BenchPrompts : public pos::Prompts
{
public:
    // The last message is kept because dayClose() compares it with the transfer's complete message
    // to tell whether the transfer succeeded.
    void showMessage(const QString &text, MessageKind, const QString &) override { last = text; }
    bool askYesNo(const QString &, const QString &) override { return false; }
    std::optional<pos::Currency> askNumber(const QString &, const QString &, pos::Currency) override { return {}; }
    std::optional<QString> askText(const QString &, const QString &, const QString &) override { return {}; }
    // Must be the password that BenchUsers::locatePassword accepts, or the close wouldn't get past
    // its user check.
    PasswordAnswer askPassword(PasswordStyle, const QString &) override { return {true, QStringLiteral("1")}; }
    std::optional<int> askChoice(const QString &, const QString &, const QStringList &) override { return {}; }
    QString last;
};

// A users table of one user, found by the password "1". Its "posclose" column reads "True", the
// right to close the day; other columns have no value.
class BenchUsers : public pos::UsersTable
{
public:
    bool locatePassword(const QString &pass) override { return pass == QLatin1String("1"); }
    QString currentPassword() const override { return QStringLiteral("1"); }
    std::optional<QString> currentValue(const QString &column) const override
    {
        return column == QLatin1String("posclose") ? std::optional<QString>(QStringLiteral("True")) : std::nullopt;
    }
};

// Average seconds per run, by benchmark name. main() looks the names up as "raw-" or "close-" plus
// the mode, so the names passed by the BM_ functions must keep that form.
std::map<std::string, double> &seconds()
{
    static std::map<std::string, double> s;
    return s;
}

// Stores the average and derives the counters from it: 6 s over 3 runs is 2 s, shown as 2000
// ms_per_run and 10,000 lines_per_s. The lower bound of 1 on runs avoids a division by zero.
void record(benchmark::State &state, const char *name, double total, int runs)
{
    seconds()[name] = total / std::max(runs, 1);
    state.counters["ms_per_run"] = 1000.0 * seconds()[name];
    state.counters["lines_per_s"] = Tickets * LinesPerTicket / seconds()[name];
}

// Runs the real close with its prompts, users and transfer replaced by bench objects. The
// benchmark clock is paused for the whole body of the loop, so the figure to read is the
// ms_per_run counter, not the library's own time column.
void dayClose(benchmark::State &state, bool byItem, const char *name)
{
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Copies files;
        {
            pos::db::Database term = pos::db::Database::openFirebird(files.term, pos::settings::dbUser,
                                                                     pos::settings::dbPassword, QStringLiteral("bench-pos"));
            pos::db::Database office = pos::db::Database::openFirebird(
                files.office, pos::settings::dbUser, pos::settings::dbPassword, QStringLiteral("bench-server"));
            // BYITEM picks the form of the transfer: with YES the single lines are expected in the
            // office's ITEMS, with NO in its ITEMS2. It is set before the clock starts.
            term.exec(QStringLiteral("UPDATE CONFIGS SET TRSERVER = 'True', FTPAUTO = 'NONE', BYITEM = :b"),
                      {{QStringLiteral("b"), byItem ? QStringLiteral("YES") : QStringLiteral("NO")}});
            BenchPrompts prompts;
            pos::DayClose close(term, prompts);
            close.currentUser = QStringLiteral("bench");
            close.openUsers = [] { return std::make_unique<BenchUsers>(); };
            // Where the time goes: checks, posting, commit, transfer.
            std::vector<std::pair<const char *, std::chrono::steady_clock::time_point>> marks;
            // Each mark is the moment a step ended. A stage other than Stamped and PostingRun is
            // labelled "commit", so a new stage in DayClose would show under that name too.
            close.onStage = [&](pos::DayClose::Stage s) {
                marks.emplace_back(s == pos::DayClose::Stage::Stamped      ? "checks"
                                   : s == pos::DayClose::Stage::PostingRun ? "posting"
                                                                           : "commit",
                                   std::chrono::steady_clock::now());
            };
            // The close calls this for its transfer, so the time of the transfer is part of
            // close.run(). "moves" ends when the rows have been moved, and "commits" when the call
            // returns.
            close.transfer = [&] {
                pos::TransferToBackOffice t(term, office);
                t.onStage = [&](pos::TransferStage s) {
                    if (s == pos::TransferStage::Moved)
                        marks.emplace_back("moves", std::chrono::steady_clock::now());
                };
                t.TransferdatetoServer1Click(prompts);
                marks.emplace_back("commits", std::chrono::steady_clock::now());
            };

            const auto start = std::chrono::steady_clock::now();
            const pos::DayClose::Outcome out = close.run();
            total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++runs;
            // The split is printed for the first run only. Each figure is the time since the
            // previous mark: marks at 100 and 350 ms after the start print as "checks 100 ms,
            // posting 250 ms".
            if (runs == 1) {
                auto from = start;
                std::string split;
                for (const auto &[what, at] : marks) {
                    split += std::string(what) + " " + std::to_string(int(std::chrono::duration<double, std::milli>(at - from).count())) + " ms, ";
                    from = at;
                }
                std::fprintf(stderr, "%s: %s\n", name, split.c_str());
            }
            // ITEMS holds folded rows after a summed transfer, so its count would say nothing
            // about lost lines; the single lines are counted in ITEMS2 instead.
            const QVariant arrived = office.scalar(QStringLiteral("SELECT COUNT(*) FROM %1")
                                                       .arg(byItem ? QStringLiteral("ITEMS") : QStringLiteral("ITEMS2")));
            // The outcome, the last message and the row count must all agree. The outcome speaks
            // for the close, the other two for the transfer.
            if (out != pos::DayClose::Outcome::Closed || prompts.last != pos::TransferToBackOffice::completeMessage()
                || arrived.toInt() != Tickets * LinesPerTicket) {
                std::fprintf(stderr, "day close failed: %s\n", qPrintable(prompts.last));
                std::abort();
            }
            // The next iteration deletes both files and opens the same connection names again, so
            // both databases are let go here.
            term.remove();
            office.remove();
        }
        state.ResumeTiming();
    }
    record(state, name, total, runs);
}

// The raw engine: the same statements (the totals check, the posting) and
// the same rows through plain QSqlQuery.
void rawMove(QSqlDatabase &src, QSqlDatabase &dst, const QString &select, const QString &table)
{
    QSqlQuery in(src);
    // Lets the driver pass the rows through without keeping those already read.
    in.setForwardOnly(true);
    must(in, select);
    const QSqlRecord rec = in.record();
    QStringList cols, marks;
    for (int i = 0; i < rec.count(); ++i) {
        cols << rec.fieldName(i);
        marks << QStringLiteral("?");
    }
    QSqlQuery out(dst);
    if (!out.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))))
        std::abort();
    while (in.next()) {
        for (int i = 0; i < rec.count(); ++i)
            out.bindValue(i, in.value(i));
        if (!out.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(out.lastError().text()));
            std::abort();
        }
    }
}

// Does the work of the close with bare statements: the check, the posting, the moves, the deletes
// and the commits. Both forms move the invoice; the summed form moves the lines twice, folded into
// ITEMS and singly into ITEMS2.
void raw(benchmark::State &state, bool byItem, const char *name)
{
    const QString inv = QStringLiteral("SELECT ID, FDATE, FIDATE, CURRID, CURRVAL, JOB, SID, SITE, SSID, VATSID, SUBTOTAL,"
                                       " VAT, NET, NETLC, USER_, YESNO, FTYPE, STOTAL, CURRVALLC, DISCOUNT AS OTHER FROM INVOICE2");
    // Amounts are added up within each group, while columns outside the grouping, such as FDATE
    // and SID, take their MAX because a grouped select needs an aggregate there. TSITE splits
    // groups without being copied.
    const QString summed = QStringLiteral(
        "SELECT MID, ITEM, SITE, STTYPE, PACK, PRICE, DISCOUNT, VAT, BARCODE, SUM(QTY) AS QTY, SUM(FRAC) AS FRAC,"
        " SUM(VATAMOUNT) AS VATAMOUNT, SUM(TOTAL) AS TOTAL, SUM(ALLQTY) AS ALLQTY, MAX(YESNO) AS YESNO,"
        " MAX(FDATE) AS FDATE, MAX(JOB) AS JOB, MAX(SID) AS SID, MAX(CONTACT) AS CONTACT FROM ITEMS2"
        " GROUP BY MID, ITEM, SITE, STTYPE, PACK, PRICE, DISCOUNT, VAT, BARCODE, TSITE");
    const QString lines = QStringLiteral(
        "SELECT MID, ITEM, SITE, STTYPE, QTY, FRAC, PACK, PRICE, DISCOUNT, VAT, VATAMOUNT, BARCODE, YESNO, TOTAL,"
        " FDATE, FIDATE, ALLQTY, JOB, SID, CONTACT, AUTOCURRFAC FROM ITEMS2 ORDER BY ID");
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Copies files;
        {
            QSqlDatabase term = pos::db::openFirebird(QStringLiteral("raw-pos"), files.term);
            QSqlDatabase office = pos::db::openFirebird(QStringLiteral("raw-server"), files.office);
            QSqlQuery t(term);
            const auto start = std::chrono::steady_clock::now();
            term.transaction();
            must(t, QStringLiteral("EXECUTE PROCEDURE DOCHECK"));
            term.commit();
            // The posting gets a transaction of its own and is committed before the moves start,
            // as they read the INVOICE2 and ITEMS2 rows it leaves.
            term.transaction();
            must(t, QStringLiteral("EXECUTE PROCEDURE DOEMPTY"));
            term.commit();
            term.transaction();
            office.transaction();
            rawMove(term, office, inv, QStringLiteral("INVOICE"));
            if (byItem) {
                rawMove(term, office, lines, QStringLiteral("ITEMS"));
            } else {
                rawMove(term, office, summed, QStringLiteral("ITEMS"));
                rawMove(term, office, lines, QStringLiteral("ITEMS2"));
            }
            must(t, QStringLiteral("DELETE FROM INVOICE2"));
            must(t, QStringLiteral("DELETE FROM ITEMS2"));
            // The office commits first. If that fails, the terminal's commit isn't tried, so its
            // deletes never take effect and the posted rows aren't lost on both sides.
            if (!office.commit() || !term.commit())
                std::abort();
            {
                // Every line arrived.
                QSqlQuery c(office);
                must(c, QStringLiteral("SELECT COUNT(*) FROM %1").arg(byItem ? QStringLiteral("ITEMS") : QStringLiteral("ITEMS2")));
                if (!c.next() || c.value(0).toInt() != Tickets * LinesPerTicket)
                    std::abort();
            }
            total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++runs;
            term.close();
            office.close();
        }
        // The queries and connection objects ended with the block above, so the names can be
        // released for the next iteration.
        QSqlDatabase::removeDatabase(QStringLiteral("raw-pos"));
        QSqlDatabase::removeDatabase(QStringLiteral("raw-server"));
        state.ResumeTiming();
    }
    record(state, name, total, runs);
}

void BM_DayCloseSummed(benchmark::State &s) { dayClose(s, false, "close-summed"); }
void BM_DayCloseByItem(benchmark::State &s) { dayClose(s, true, "close-byitem"); }
void BM_RawSummed(benchmark::State &s) { raw(s, false, "raw-summed"); }
void BM_RawByItem(benchmark::State &s) { raw(s, true, "raw-byitem"); }

} // namespace

// The iteration count is fixed because the library otherwise adds iterations until its own clock
// has seen enough time, and that clock is paused for nearly all of the work.
BENCHMARK(BM_RawSummed)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DayCloseSummed)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawByItem)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DayCloseByItem)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    // Qt needs the application object to find and load its SQL driver plugins.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const char *mode : {"summed", "byitem"}) {
        const double rawS = seconds()[std::string("raw-") + mode];
        const double ours = seconds()[std::string("close-") + mode];
        // A benchmark left out by a filter has no entry, so the lookup yields 0 and the line is
        // skipped instead of dividing by zero.
        if (rawS > 0 && ours > 0)
            std::printf("day close and transfer (%s) of %d lines: %.0f ms, raw engine %.0f ms: %.2fx "
                        "(goal: within 3x, under 5000 ms)\n",
                        mode, Tickets * LinesPerTicket, 1000 * ours, 1000 * rawS, ours / rawS);
    }
    return 0;
}
