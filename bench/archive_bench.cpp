// Writing and reading a package of table-like data, beside raw zlib at
// level 1 on the same 16384-byte chunks (plain stdio, one stream reset per
// chunk). Prints the ratios and the peak resident memory after a small and
// after the large package, which should not differ: the archive streams.
//
// POS_BENCH_ARCHIVE_MB sets the size (default 200).
#include "backoffice/archive/backup.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr int Chunk = 16384;

// ru_maxrss is the high-water mark of the whole process and does not fall when memory is freed. A
// reading for the small package must therefore be taken before any larger work starts.
long peakRssKb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Rows of a sales table, written piece by piece so the generator itself
// holds no more than one piece.
void writeTable(const QString &path, qint64 bytes, unsigned seed)
{
    std::mt19937 gen(seed);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    QByteArray piece;
    qint64 written = 0;
    long row = 0;
    while (written < bytes) {
        piece.clear();
        // Rows are added until the piece reaches 1 MiB, so it ends a little beyond that, after a
        // whole row.
        while (piece.size() < (1 << 20)) {
            piece += QByteArray::number(qlonglong(row++)) + ";2026-12-" + QByteArray::number(1 + gen() % 28)
                + ";ITEM" + QByteArray::number(gen() % 2000) + ";SITE" + QByteArray::number(gen() % 4)
                + ";" + QByteArray::number(gen() % 20) + ".0000;" + QByteArray::number(gen() % 100000)
                + ".0000;T01;SALESMAN" + QByteArray::number(gen() % 12) + "\r\n";
        }
        // The last piece is cut so that the file has exactly the size asked for, even in the
        // middle of a row. For 8 MiB, seven pieces go out whole and the eighth is shortened by
        // what they ran over.
        const qint64 n = std::min<qint64>(piece.size(), bytes - written);
        f.write(piece.constData(), n);
        written += n;
    }
}

// Owns the temporary folder that holds the source table, both packages and the restored files;
// destroying the fixture removes them. The paths are derived from dir on request, and the
// constructor makes the folders before the table is written into src.
struct Fixture
{
    QTemporaryDir dir;
    qint64 size = 0;
    QString source() const { return dir.filePath(QStringLiteral("src/SALES.db")); }
    QString package() const { return dir.filePath(QStringLiteral("pack.zsz")); }
    QString target() const { return dir.filePath(QStringLiteral("restored")); }
    std::string rawPackage() const { return dir.filePath(QStringLiteral("raw.bin")).toStdString(); }
    std::string rawOut() const { return dir.filePath(QStringLiteral("raw.out")).toStdString(); }

    explicit Fixture(qint64 bytes) : size(bytes)
    {
        QDir().mkpath(dir.filePath(QStringLiteral("src")));
        QDir().mkpath(target());
        // The fixed seed gives both packers the same input and repeats it from run to run of one
        // build.
        writeTable(source(), bytes, 42);
    }
};

// Returned by reference so that main can replace the small fixture with the large one; the
// benchmark bodies look it up at the time they run.
std::unique_ptr<Fixture> &fixture()
{
    static std::unique_ptr<Fixture> f;
    return f;
}

// Mean seconds per run, keyed by the names passed to timed. The summary in main looks the same
// strings up, so a name changed in one place must change in the other.
std::map<std::string, double> &seconds()
{
    static std::map<std::string, double> s;
    return s;
}

// Runs body once per iteration and keeps its own wall-clock mean beside the library's figures,
// because main needs the numbers after the benchmarks have finished. A later run under the same
// name replaces the earlier mean.
template <typename F>
void timed(benchmark::State &state, const std::string &name, F &&body)
{
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        body();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++runs;
    }
    seconds()[name] = total / std::max(runs, 1);
    // Throughput is counted in bytes of the unpacked table for reading and writing alike, so the
    // rates can be compared.
    state.SetBytesProcessed(state.iterations() * fixture()->size);
}

void packageWrite()
{
    pos::TBackupFile back;
    // The pattern matches the one table in src; the package is written a level above, out of its
    // reach. A failure aborts, so that a broken run is not reported as a fast one.
    if (!back.Backup({fixture()->dir.filePath(QStringLiteral("src/*.db"))}, fixture()->package()))
        std::abort();
}

void packageRead()
{
    pos::TBackupFile back;
    if (!back.Restore(fixture()->package(), fixture()->target()))
        std::abort();
}

// Writes a sequence of records, each a 4-byte signed length in the machine's byte order and then
// the data. A positive length means a deflated chunk, a negative one a chunk stored plain; rawRead
// relies on this form.
void rawWrite()
{
    FILE *in = std::fopen(QFile::encodeName(fixture()->source()).constData(), "rb");
    FILE *out = std::fopen(fixture()->rawPackage().c_str(), "wb");
    if (!in || !out)
        std::abort();
    // setvbuf has to come before the first read or write on a stream.
    std::setvbuf(in, nullptr, _IOFBF, 1 << 16);
    std::setvbuf(out, nullptr, _IOFBF, 1 << 16);
    std::vector<unsigned char> buf(Chunk), packed(Chunk);
    z_stream z {};
    // Window bits of 15 give the zlib header and checksum that inflateInit expects in rawRead.
    deflateInit2(&z, 1, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
    size_t n;
    while ((n = std::fread(buf.data(), 1, Chunk, in)) > 0) {
        deflateReset(&z);
        z.next_in = buf.data();
        z.avail_in = uInt(n);
        z.next_out = packed.data();
        z.avail_out = Chunk;
        // The output space equals one chunk, so a chunk that does not shrink enough cannot finish
        // and returns something other than Z_STREAM_END. It is then stored from buf, which deflate
        // has left untouched.
        const int rc = deflate(&z, Z_FINISH);
        int32_t length;
        if (rc == Z_STREAM_END) {
            // With 11384 bytes of output space left, the length is 16384 - 11384 = 5000.
            length = int32_t(Chunk - z.avail_out);
            std::fwrite(&length, 4, 1, out);
            std::fwrite(packed.data(), 1, size_t(length), out);
        } else {
            length = -int32_t(n);
            std::fwrite(&length, 4, 1, out);
            std::fwrite(buf.data(), 1, n, out);
        }
    }
    deflateEnd(&z);
    std::fclose(in);
    std::fclose(out);
}

void rawRead()
{
    FILE *in = std::fopen(fixture()->rawPackage().c_str(), "rb");
    const std::string temp = fixture()->rawOut() + ".part";
    FILE *out = std::fopen(temp.c_str(), "wb");
    if (!in || !out)
        std::abort();
    std::setvbuf(in, nullptr, _IOFBF, 1 << 16);
    std::setvbuf(out, nullptr, _IOFBF, 1 << 16);
    std::vector<unsigned char> buf(Chunk), plain(Chunk);
    z_stream z {};
    inflateInit(&z);
    int32_t length;
    // At the end of the file no further length can be read, and the loop ends.
    while (std::fread(&length, 4, 1, in) == 1) {
        const size_t n = size_t(length < 0 ? -length : length);
        if (std::fread(buf.data(), 1, n, in) != n)
            std::abort();
        if (length < 0) {
            std::fwrite(buf.data(), 1, n, out);
            continue;
        }
        inflateReset(&z);
        z.next_in = buf.data();
        z.avail_in = uInt(n);
        z.next_out = plain.data();
        z.avail_out = Chunk;
        // A chunk unpacks to at most Chunk bytes, so one call has room for the whole stream and
        // must reach its end.
        if (inflate(&z, Z_FINISH) != Z_STREAM_END)
            std::abort();
        std::fwrite(plain.data(), 1, Chunk - z.avail_out, out);
    }
    inflateEnd(&z);
    std::fclose(in);
    std::fclose(out);
    // Renamed after fclose has flushed the data; the result of an earlier iteration is replaced.
    std::rename(temp.c_str(), fixture()->rawOut().c_str());
}

void BM_PackageWrite(benchmark::State &state) { timed(state, "package write", packageWrite); }
void BM_RawZlibWrite(benchmark::State &state) { timed(state, "raw write", rawWrite); }
void BM_PackageRead(benchmark::State &state)
{
    // With a benchmark filter the write may not have run. The package is then made here, outside
    // the timed loop.
    if (!QFileInfo::exists(fixture()->package()))
        packageWrite();
    timed(state, "package read", packageRead);
}
void BM_RawZlibRead(benchmark::State &state)
{
    if (!QFileInfo::exists(QString::fromStdString(fixture()->rawPackage())))
        rawWrite();
    timed(state, "raw read", rawRead);
}

// The writes are registered before the reads, so in a full run the reads find their packages
// ready. The fixed count makes each stored mean one of three runs.
BENCHMARK(BM_RawZlibWrite)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_PackageWrite)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_RawZlibRead)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_PackageRead)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Takes the library's own flags out of argv.
    benchmark::Initialize(&argc, argv);
    const qint64 mb = qEnvironmentVariableIsSet("POS_BENCH_ARCHIVE_MB")
        ? qEnvironmentVariableIntValue("POS_BENCH_ARCHIVE_MB")
        : 200;

    // A small package first: the peak memory after it is the baseline.
    fixture() = std::make_unique<Fixture>(qint64(8) << 20);
    packageWrite();
    packageRead();
    const long smallPeak = peakRssKb();

    // The new fixture is built before the old one is destroyed, so both folders exist on disk for
    // a while.
    fixture() = std::make_unique<Fixture>(mb << 20);
    benchmark::RunSpecifiedBenchmarks();
    const long largePeak = peakRssKb();

    auto &s = seconds();
    const double sizeMb = double(fixture()->size) / (1 << 20);
    std::printf("\npackage of %.0f MB, %lld bytes packed\n", sizeMb,
                qlonglong(QFileInfo(fixture()->package()).size()));
    // A benchmark left out by a filter has no entry. Without this test, operator[] would add a
    // zero and the ratio would divide by it.
    if (s.count("raw write") && s.count("package write"))
        std::printf("write: package %.3f s, raw zlib %.3f s, ratio %.3f\n", s["package write"], s["raw write"],
                    s["package write"] / s["raw write"]);
    if (s.count("raw read") && s.count("package read"))
        std::printf("read:  package %.3f s, raw zlib %.3f s, ratio %.3f\n", s["package read"], s["raw read"],
                    s["package read"] / s["raw read"]);
    std::printf("peak RSS: %ld kB after an 8 MB package, %ld kB after the %.0f MB one\n", smallPeak, largePeak,
                sizeMb);
    // Removes the temporary folder here instead of leaving it to the destruction of statics at
    // exit.
    fixture().reset();
    benchmark::Shutdown();
    return 0;
}
