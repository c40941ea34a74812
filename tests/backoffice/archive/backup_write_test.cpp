/*
 * Pins down the archive format byte by byte, together with the progress, cancel and incremental
 * behaviour of a backup. The fixture maps drive C to a temporary folder, writes source files with
 * a fixed time stamp and runs Backup into one archive file. The result is compared with bytes
 * built by hand or taken apart by parse, which relies on inflateChunk for compressed chunks.
 * Further tests cover the start values of the properties and the packed DOS date that each member
 * carries. The expected sizes rest on chunks of 16384 input bytes.
 */
#include "archivebytes.h"

#include "backoffice/archive/backup.h"
#include "backoffice/archive/archiveflag.h"
#include "backoffice/archive/dosdatetime.h"
#include "support/scriptedprompts.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <zlib.h>

using namespace pos;
using namespace pos::test;

namespace {

// The seconds are even because the DOS form stores them halved; 58 becomes 29 and comes back
// unchanged.
const QDateTime Stamp(QDate(2026, 12, 20), QTime(14, 30, 58));

class BackupWriting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Archived names are built from this mapping: export/INVOICE.db in the temporary folder is
        // stored as C:\export\INVOICE.db. It has to be set before Backup runs.
        qputenv("POS_DRIVE_C", QFile::encodeName(dir.path()));
        archive = dir.filePath(QStringLiteral("out/T0120122026.zsz"));
        QDir().mkpath(dir.filePath(QStringLiteral("out")));
    }
    // The variable belongs to the whole process, so it would reach later tests if it stayed set.
    void TearDown() override { qunsetenv("POS_DRIVE_C"); }

    QString file(const QString &name, const QByteArray &data)
    {
        const QString path = dir.filePath(QStringLiteral("export/") + name);
        // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
        // function that returns a QString.
        EXPECT_TRUE(writeFile(path, data, Stamp));
        return path;
    }
    QString mask(const QString &m = QStringLiteral("*.db")) const { return dir.filePath(QStringLiteral("export/") + m); }

    QTemporaryDir dir;
    QString archive;
    TBackupFile back;
};

// Gives the reference stream for the default level, clFastest. The size variable goes in as the
// worst-case capacity and comes back as the real length, which is why the buffer is cut
// afterwards.
QByteArray zlibLevel1(const QByteArray &data)
{
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(data.constData()),
              uLong(data.size()), 1);
    out.truncate(qsizetype(size));
    return out;
}

QByteArray inflateChunk(const QByteArray &chunk)
{
    // A chunk never unpacks to more than 16384 bytes. A stream that would is refused by uncompress
    // for lack of room, and the marker text returned then makes the data comparison in the calling
    // test fail.
    QByteArray out(16384, Qt::Uninitialized);
    uLongf size = 16384;
    if (uncompress(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(chunk.constData()),
                   uLong(chunk.size())) != Z_OK)
        return QByteArray("<not a zlib stream>");
    out.truncate(qsizetype(size));
    return out;
}

// The chunks of the only member of a single-volume archive without title.
struct Member
{
    QByteArray name;
    qint32 stamp = 0;
    // Lengths as stored, with their sign: positive for a zlib stream, negative for raw bytes. Zero
    // never gets in here, since it ends the member.
    std::vector<qint32> lengths;
    std::vector<qsizetype> unpacked; // size of each chunk unpacked
    QByteArray data;                 // chunks unpacked
};
// Walks a complete archive with one cursor: title, total size, file count, then members until a
// name length of zero. It needs that end marker to stop, so the tests that cancel a backup look at
// the bytes directly instead.
std::vector<Member> parse(const QByteArray &a, qint32 *total = nullptr, qint32 *count = nullptr)
{
    std::vector<Member> members;
    qsizetype p = 0;
    const qint32 titleLength = i32At(a, p);
    p += 4 + titleLength;
    if (total)
        *total = i32At(a, p);
    if (count)
        *count = i32At(a, p + 4);
    p += 8;
    while (true) {
        const qint32 n = i32At(a, p);
        p += 4;
        if (n == 0)
            break;
        Member m;
        m.name = a.mid(p, n);
        p += n;
        m.stamp = i32At(a, p);
        p += 4;
        // The tag takes four bytes, the three letters and a zero.
        EXPECT_EQ(a.mid(p, 4), QByteArray("EC2\0", 4));
        p += 4;
        while (true) {
            const qint32 l = i32At(a, p);
            p += 4;
            if (l == 0)
                break;
            m.lengths.push_back(l);
            // The sign tells the kind and the absolute value the number of bytes to skip, so
            // -16384 is followed by 16384 raw bytes.
            const QByteArray chunk = a.mid(p, l > 0 ? l : -l);
            p += chunk.size();
            const QByteArray bytes = l > 0 ? inflateChunk(chunk) : chunk;
            m.unpacked.push_back(bytes.size());
            m.data += bytes;
        }
        members.push_back(m);
    }
    EXPECT_EQ(p, a.size()) << "bytes after the end marker";
    return members;
}

} // namespace

TEST_F(BackupWriting, HundredByteFileWithoutTitleIsByteExact)
{
    const QByteArray data = tableText(100, 1);
    file(QStringLiteral("INVOICE.db"), data);
    ASSERT_TRUE(back.Backup({mask()}, archive));

    // Header first: no title, 100 bytes in total, one file. Of the two zeros at the end, the first
    // closes the chunk list of INVOICE.db and the second, read as a name length, closes the
    // archive.
    const QByteArray expected = Bytes()
                                    .i32(0)
                                    .i32(100)
                                    .i32(1)
                                    .name("C:\\export\\INVOICE.db")
                                    .i32(toDosDateTime(Stamp))
                                    .tag("EC2")
                                    .i32(qint32(zlibLevel1(data).size()))
                                    .text(zlibLevel1(data))
                                    .i32(0)
                                    .i32(0);
    EXPECT_EQ(readAll(archive).toHex(), expected.toHex());
    EXPECT_EQ(back.filesDone(), 1);
    EXPECT_TRUE(back.errorText().isEmpty());
}

TEST_F(BackupWriting, TitleGoesIntoTheHeader)
{
    file(QStringLiteral("a.db"), "x");
    back.setBackupTitle(QStringLiteral("Day 20"));
    ASSERT_TRUE(back.Backup({mask()}, archive));
    const QByteArray a = readAll(archive);
    EXPECT_EQ(a.left(10), (Bytes().i32(6).text("Day 20").data()));
    // The total size moves back by the title: 4 length bytes and 6 letters put it at offset 10.
    EXPECT_EQ(i32At(a, 10), 1);
}

TEST_F(BackupWriting, ChunksFollowTheFileSize)
{
    struct Case
    {
        qsizetype size;
        size_t chunks;
        qsizetype lastChunkInput;
    };
    // The sizes sit on both sides of the chunk limit. 16385 leaves one byte for a second chunk,
    // and 40000 is 2 * 16384 + 7232. An empty file has no chunk at all, not one of length zero,
    // which would read as the terminator.
    for (const Case c : {Case{0, 0, 0}, Case{1, 1, 1}, Case{16384, 1, 16384}, Case{16385, 2, 1}, Case{40000, 3, 7232}}) {
        SCOPED_TRACE(c.size);
        const QByteArray data = tableText(c.size, 7);
        QDir(dir.filePath(QStringLiteral("export"))).removeRecursively();
        file(QStringLiteral("ITEMS.db"), data);
        ASSERT_TRUE(back.Backup({mask()}, archive));
        qint32 total = -1;
        const auto members = parse(readAll(archive), &total);
        ASSERT_EQ(members.size(), 1u);
        EXPECT_EQ(total, c.size);
        EXPECT_EQ(members[0].lengths.size(), c.chunks);
        EXPECT_EQ(members[0].data, data);
        if (c.chunks > 0) {
            // Even a single byte is kept as a zlib stream, although the stream is longer than the
            // byte itself.
            EXPECT_GT(members[0].lengths.back(), 0);
            EXPECT_EQ(members[0].unpacked.back(), c.lastChunkInput);
            for (size_t i = 0; i + 1 < c.chunks; ++i)
                EXPECT_EQ(members[0].unpacked[i], 16384);
        }
    }
}

TEST_F(BackupWriting, IncompressibleChunksAreStoredRaw)
{
    const QByteArray noise = randomBytes(16384 + 500, 3);
    file(QStringLiteral("noise.db"), noise);
    ASSERT_TRUE(back.Backup({mask()}, archive));
    const QByteArray a = readAll(archive);
    const auto members = parse(a);
    ASSERT_EQ(members.size(), 1u);
    ASSERT_EQ(members[0].lengths.size(), 2u);
    // What decides is whether the compressed result fits into 16384 bytes, not whether it is
    // smaller than its input. The full chunk outgrows that limit and is stored raw, while the
    // 500-byte tail has plenty of room to grow.
    EXPECT_EQ(members[0].lengths[0], -16384);
    EXPECT_GT(members[0].lengths[1], 500); // grows a little, but fits: a zlib chunk
    EXPECT_EQ(members[0].data, noise);
    // The raw bytes follow their length as they are.
    EXPECT_NE(a.indexOf(noise.left(16384)), -1);
}

TEST_F(BackupWriting, CompressionLevelsPickTheZlibLevel)
{
    const QByteArray data = tableText(20000, 5);
    file(QStringLiteral("t.db"), data);
    struct Case
    {
        TCompressionLevel level;
        int zlib;
    };
    for (const Case c : {Case{clFastest, 1}, Case{clDefault, 6}, Case{clMax, 9}}) {
        SCOPED_TRACE(c.zlib);
        back.setCompressionLevel(c.level);
        ASSERT_TRUE(back.Backup({mask()}, archive));
        const auto members = parse(readAll(archive));
        ASSERT_EQ(members.size(), 1u);
        ASSERT_EQ(members[0].lengths.size(), 2u);
        uLongf size = compressBound(16384);
        QByteArray ref(qsizetype(size), Qt::Uninitialized);
        // Compresses just the first 16384 bytes, because chunks are independent streams. With
        // 20000 bytes of input the second chunk holds the other 3616, and comparing the first
        // length is enough to tell which level was used.
        compress2(reinterpret_cast<Bytef *>(ref.data()), &size, reinterpret_cast<const Bytef *>(data.constData()), 16384, c.zlib);
        EXPECT_EQ(members[0].lengths[0], qint32(size));
        EXPECT_EQ(members[0].data, data);
    }
    // clNone: every full chunk grows by the stored-block framing, so it is kept raw.
    back.setCompressionLevel(clNone);
    ASSERT_TRUE(back.Backup({mask()}, archive));
    const auto members = parse(readAll(archive));
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].lengths[0], -16384);
    EXPECT_EQ(members[0].data, data);
}

TEST_F(BackupWriting, EmptyFileHasTagAndTerminatorOnly)
{
    file(QStringLiteral("e.db"), {});
    ASSERT_TRUE(back.Backup({mask()}, archive));
    // The file still counts as one in the header although it adds nothing to the total. After the
    // tag come the terminator of the empty chunk list and the end marker.
    const QByteArray expected = Bytes().i32(0).i32(0).i32(1).name("C:\\export\\e.db").i32(toDosDateTime(Stamp))
                                    .tag("EC2").i32(0).i32(0);
    EXPECT_EQ(readAll(archive).toHex(), expected.toHex());
}

TEST_F(BackupWriting, MasksAreCaseInsensitiveAndFoldersCountButAreNotWritten)
{
    file(QStringLiteral("A.DB"), "1");
    file(QStringLiteral("b.db"), "22");
    file(QStringLiteral("c.txt"), "333");
    // The folder's name matches *.db, so it raises the count in the header, but it gets no member
    // and does not show in filesDone.
    QDir().mkpath(dir.filePath(QStringLiteral("export/folder.db")));
    ASSERT_TRUE(back.Backup({mask(), mask(QStringLiteral("*.TXT"))}, archive));
    qint32 total = 0, count = 0;
    const auto members = parse(readAll(archive), &total, &count);
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0].name, "C:\\export\\A.DB");
    EXPECT_EQ(members[1].name, "C:\\export\\b.db");
    EXPECT_EQ(members[2].name, "C:\\export\\c.txt");
    // Sizes of the three files: 1 + 2 + 3.
    EXPECT_EQ(total, 6);
    EXPECT_EQ(count, 4); // the folder is counted
    EXPECT_EQ(back.filesDone(), 3);
}

TEST_F(BackupWriting, FileListComesFirstAndIsNotCounted)
{
    file(QStringLiteral("a.db"), "hello");
    file(QStringLiteral("b.db"), QByteArray(20000, 'z'));
    back.setSaveFileID(true);
    QString listPath;
    back.setOnProgress([&](TBackupFile *, const QString &name, TPercentage, bool &) {
        // The list is the first member written, so the first progress call with a name carries the
        // path of its temporary file.
        if (listPath.isEmpty() && !name.isEmpty())
            listPath = name;
    });
    ASSERT_TRUE(back.Backup({mask()}, archive));
    qint32 total = 0, count = 0;
    const auto members = parse(readAll(archive), &total, &count);
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0].name, "FILE:LIST");
    const QByteArray stamp = QByteArray::number(toDosDateTime(Stamp));
    // One line per file: archived name, tab, DOS stamp as a decimal number, equals sign, size, CR
    // LF.
    const QByteArray list = "C:\\export\\a.db\t" + stamp + "=5\r\nC:\\export\\b.db\t" + stamp + "=20000\r\n";
    EXPECT_EQ(members[0].data, list);
    EXPECT_EQ(count, 2);
    // The list's own bytes are part of the total, 5 + 20000 plus its length, although the list is
    // left out of the count.
    EXPECT_EQ(total, 20005 + list.size());
    EXPECT_EQ(back.filesDone(), 2);
    // the temporary list was made in the temporary folder and is gone
    EXPECT_TRUE(QFileInfo(listPath).fileName().startsWith(QLatin1String("FID"))) << listPath.toStdString();
    EXPECT_FALSE(QFileInfo::exists(listPath));
}

TEST_F(BackupWriting, CancelInFirstProgressLeavesHeaderOnly)
{
    file(QStringLiteral("a.db"), "hello");
    ScriptedPrompts prompts;
    back.setPrompts(&prompts);
    std::vector<std::pair<QString, int>> calls;
    back.setOnProgress([&](TBackupFile *sender, const QString &name, TPercentage percent, bool &go) {
        EXPECT_EQ(sender, &back);
        calls.emplace_back(name, percent);
        if (calls.size() == 1)
            go = false;
    });
    EXPECT_FALSE(back.Backup({mask()}, archive));
    // The first progress call comes after the header is written and before any member, so stopping
    // there leaves 12 bytes: title length 0, total 5, count 1. No end marker follows.
    EXPECT_EQ(readAll(archive).toHex(), (Bytes().i32(0).i32(5).i32(1).data().toHex()));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], std::make_pair(QString(), 0));
    // The closing call with an empty name and 100 percent is made even after a cancel, so a
    // display can rely on it to finish.
    EXPECT_EQ(calls[1], std::make_pair(QString(), 100));
    EXPECT_TRUE(prompts.messages().isEmpty());
}

TEST_F(BackupWriting, ProgressNamesTheFileAndCountsUp)
{
    const QString path = file(QStringLiteral("big.db"), tableText(50000, 2));
    std::vector<int> percents;
    back.setOnProgress([&](TBackupFile *, const QString &name, TPercentage percent, bool &) {
        // Calls without a name mark the start and end of the whole run and are left out here.
        if (!name.isEmpty()) {
            EXPECT_EQ(name, path);
            percents.push_back(percent);
        }
    });
    ASSERT_TRUE(back.Backup({mask()}, archive));
    // Reported after each chunk and rounded down: 16384 of 50000 is 32.7, 32768 is 65.5, 49152 is
    // 98.3, and the tail brings it to 100.
    EXPECT_EQ(percents, (std::vector<int>{32, 65, 98, 100}));
}

TEST_F(BackupWriting, CancelMidFileWritesTerminatorButNoEndMarker)
{
    file(QStringLiteral("big.db"), tableText(50000, 2));
    file(QStringLiteral("more.db"), "x");
    int chunks = 0;
    back.setOnProgress([&](TBackupFile *, const QString &name, TPercentage, bool &go) {
        // The progress call follows the writing of a chunk, so the second chunk is already in the
        // archive when the flag is cleared.
        if (!name.isEmpty() && ++chunks == 2)
            go = false;
    });
    EXPECT_FALSE(back.Backup({mask()}, archive));
    const QByteArray a = readAll(archive);
    // ... the second chunk, then the terminator, and nothing after it
    EXPECT_EQ(i32At(a, a.size() - 4), 0);
    EXPECT_EQ(a.indexOf("more.db"), -1);
    // The file that was cut short is counted as done, so filesDone alone does not show that a
    // backup is complete.
    EXPECT_EQ(back.filesDone(), 1);
}

TEST_F(BackupWriting, ArchiveThatCannotBeCreatedThrows)
{
    file(QStringLiteral("a.db"), "hello");
    // Failing to create the archive throws, whereas a volume limit that is too small makes Backup
    // return false with the same text in errorText. Callers have to handle both ways. The explicit
    // try lets the test read the message.
    try {
        back.Backup({mask()}, dir.filePath(QStringLiteral("no/such/folder/x.zsz")));
        FAIL() << "no exception";
    } catch (const ArchiveError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Cannot write to archive"));
    }
}

TEST(BackupProperties, StartValuesAndSideEffects)
{
    TBackupFile back;
    EXPECT_EQ(back.Version(), QStringLiteral("2.00"));
    // The setter has no effect; the version stays as it was.
    back.setVersion(QStringLiteral("3.1"));
    EXPECT_EQ(back.Version(), QStringLiteral("2.00"));
    EXPECT_EQ(back.BackupMode(), bmAll);
    EXPECT_EQ(back.CompressionLevel(), clFastest);
    EXPECT_EQ(back.RestoreMode(), rmAll);
    EXPECT_EQ(back.MaxSize(), 0);
    EXPECT_FALSE(back.SetArchiveFlag());
    EXPECT_FALSE(back.RestoreFullPath());
    EXPECT_FALSE(back.SaveFileID());
    EXPECT_TRUE(back.BackupTitle().isEmpty());

    // An incremental run depends on the flags being cleared after each backup, so choosing this
    // mode switches SetArchiveFlag on. Going back to bmAll does not switch it off again.
    back.setBackupMode(bmIncremental);
    EXPECT_TRUE(back.SetArchiveFlag());
    back.setBackupMode(bmAll);
    EXPECT_TRUE(back.SetArchiveFlag());
}

TEST_F(BackupWriting, IncrementalTakesOnlyFilesChangedSinceTheLastBackup)
{
    const QString a = file(QStringLiteral("a.db"), "1");
    file(QStringLiteral("b.db"), "2");
    // The flag is kept in an extended attribute, so where the file system has none the clearing
    // fails and the rest cannot be tested.
    if (!clearArchiveFlag(a))
        GTEST_SKIP() << "no user extended attributes on this file system";
    EXPECT_FALSE(hasArchiveFlag(a));
    back.setBackupMode(bmIncremental);
    ASSERT_TRUE(back.Backup({mask()}, archive));
    auto members = parse(readAll(archive));
    // A file whose flag was never cleared counts as changed, so the new b.db is taken and a.db is
    // passed over.
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].name, "C:\\export\\b.db");
    // b was cleared by the backup; rewriting a sets it again
    ASSERT_TRUE(writeFile(a, "changed", Stamp.addSecs(10)));
    ASSERT_TRUE(back.Backup({mask()}, archive));
    members = parse(readAll(archive));
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].name, "C:\\export\\a.db");
}

TEST(DosDateTime, ConvertsBothWays)
{
    struct Case
    {
        QDateTime local;
        quint32 dos;
    };
    // From the top bit down: years since 1980, month, day, hour, minute, and seconds divided by
    // two. 2026 gives 46, and 2107 is the last year that fits, with 127 in seven bits. That value
    // sets the sign bit, which is why the comparison is made on quint32.
    const Case cases[] = {
        {QDateTime(QDate(2026, 12, 20), QTime(14, 30, 58)), (46u << 25) | (12u << 21) | (20u << 16) | (14u << 11) | (30u << 5) | 29u},
        {QDateTime(QDate(1980, 1, 1), QTime(0, 0, 0)), (1u << 21) | (1u << 16)},
        {QDateTime(QDate(2107, 12, 31), QTime(23, 59, 58)), 0xFF9FBF7Du},
        {QDateTime(QDate(2000, 2, 29), QTime(23, 59, 58)), (20u << 25) | (2u << 21) | (29u << 16) | (23u << 11) | (59u << 5) | 29u},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.local.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(quint32(toDosDateTime(c.local)), c.dos);
        EXPECT_EQ(fromDosDateTime(qint32(c.dos)), c.local);
    }
    // odd seconds fall to the step below; times outside the form are clamped
    EXPECT_EQ(toDosDateTime(QDateTime(QDate(2026, 12, 20), QTime(14, 30, 59))), toDosDateTime(cases[0].local));
    // Clamping replaces the whole value, not just the year: 8:00 in 1970 turns into midnight on 1
    // January 1980.
    EXPECT_EQ(quint32(toDosDateTime(QDateTime(QDate(1970, 1, 1), QTime(8, 0)))), cases[1].dos);
    // values with no real date or time read as invalid
    EXPECT_FALSE(fromDosDateTime(0).isValid());
    // Month 13 and, below, hour 24 fit into their bit fields but are no real date or time.
    EXPECT_FALSE(fromDosDateTime(qint32((46u << 25) | (13u << 21) | (1u << 16))).isValid());
    EXPECT_FALSE(fromDosDateTime(qint32((46u << 25) | (1u << 21) | (1u << 16) | (24u << 11))).isValid());
}
