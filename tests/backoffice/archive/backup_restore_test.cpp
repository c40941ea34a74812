/*
 * Checks TBackupFile::Restore by building small archives byte by byte, restoring them into a
 * temporary folder and comparing what is on disk afterwards. header and member write the fields in
 * their order, a zero name length ends the member list, and the Restoring fixture puts the bytes
 * into an archive file. Failures show in two ways: a member that cannot be read makes Restore
 * return false with an error text, while an unusable header, or an unknown tag on a skipped
 * member, throws ArchiveError. Two tests make their archive with Backup instead and so cover
 * writing and reading together.
 */
#include "archivebytes.h"

#include "backoffice/archive/backup.h"
#include "backoffice/archive/dosdatetime.h"
#include "backoffice/archive/lzrw1kh.h"
#include "support/scriptedprompts.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <zlib.h>

using namespace pos;
using namespace pos::test;

namespace {

// DOS times count seconds in steps of two, so the second must be even for exact comparisons: 58
// survives the round trip, 59 would come back as 58.
const QDateTime Stamp(QDate(2026, 12, 20), QTime(14, 30, 58));

QByteArray zlibChunk(const QByteArray &data)
{
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    // size goes in as the room in the buffer and comes out as the bytes written, which is why the
    // buffer is cut to it afterwards.
    compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(data.constData()),
              uLong(data.size()), 1);
    out.truncate(qsizetype(size));
    return out;
}

// One member with its data in one zlib chunk.
Bytes &member(Bytes &b, const QByteArray &name, const QByteArray &data, qint32 stamp = toDosDateTime(Stamp))
{
    // For "abc" under "C:\x\a.db" the bytes are the length 9, the name, the DOS time, the tag, the
    // chunk's length, the chunk and a closing 0.
    b.name(name).i32(stamp).tag("EC2");
    // An empty member gets no chunk at all, because a chunk length of 0 already means the end of
    // the data.
    if (!data.isEmpty())
        b.i32(qint32(zlibChunk(data).size())).text(zlibChunk(data));
    return b.i32(0);
}

// The second field matches the content size in the first test, 7 + 0 + 4 = 11 bytes, but Restore
// does not insist on it: the old block test restores 22 + 5 = 27 bytes under a header that says
// 22.
Bytes header(qint32 total = 100) { return Bytes().i32(0).i32(total).i32(1); }

// Gives each test a fresh folder with an empty target, and a TBackupFile whose messages go to
// scripted prompts, so a test can also check that nothing was shown.
class Restoring : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        target = dir.filePath(QStringLiteral("target"));
        QDir().mkpath(target);
        archive = dir.filePath(QStringLiteral("pack.zsz"));
        back.setPrompts(&prompts);
    }
    // The environment belongs to the whole process, so a drive mapping left set would reach the
    // tests that run later.
    void TearDown() override { qunsetenv("POS_DRIVE_C"); }

    void archiveOf(const QByteArray &bytes) { ASSERT_TRUE(writeFile(archive, bytes)); }
    QString inTarget(const QString &name) const { return target + QLatin1Char('/') + name; }
    // Files left in the target folder (restores leave no temporary files).
    QStringList targetFiles() const
    {
        // Hidden files are listed too, so a leftover with a dot name is noticed. Subfolders are
        // not searched, and sorting by name lets tests compare whole lists.
        return QDir(target).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir dir;
    QString target;
    QString archive;
    // Declared before back, so it is destroyed after the object that was given its address.
    ScriptedPrompts prompts;
    TBackupFile back;
};

} // namespace

// Without the full path option only the last part of the stored name counts. A name with a drive
// but no folder, "d:ITEMS.db", becomes ITEMS.db in the target.
TEST_F(Restoring, WritesMembersUnderTheirFileNameWithTheirTime)
{
    Bytes b = header(11);
    member(b, "C:\\export\\INVOICE.db", "invoice");
    member(b, "C:\\export\\e.db", {});
    member(b, "d:ITEMS.db", "item");
    archiveOf(b.i32(0));
    QStringList offered;
    // The event gets the complete destination path, not the stored name, and doRestore starts out
    // true.
    back.setOnRestoreFile([&](TBackupFile *, QString &name, qint32 fa, bool &doRestore) {
        offered << name;
        EXPECT_EQ(fa, toDosDateTime(Stamp));
        EXPECT_TRUE(doRestore);
    });
    ASSERT_TRUE(back.Restore(archive, target));
    EXPECT_EQ(offered, (QStringList{inTarget(QStringLiteral("INVOICE.db")), inTarget(QStringLiteral("e.db")),
                                    inTarget(QStringLiteral("ITEMS.db"))}));
    EXPECT_EQ(readAll(inTarget(QStringLiteral("INVOICE.db"))), "invoice");
    EXPECT_EQ(readAll(inTarget(QStringLiteral("ITEMS.db"))), "item");
    // readAll returns nothing for a missing file as well as for an empty one, so the existence of
    // e.db needs its own check.
    EXPECT_TRUE(QFileInfo(inTarget(QStringLiteral("e.db"))).isFile());
    EXPECT_EQ(QFileInfo(inTarget(QStringLiteral("e.db"))).size(), 0);
    EXPECT_EQ(QFileInfo(inTarget(QStringLiteral("INVOICE.db"))).lastModified(), Stamp);
    EXPECT_EQ(targetFiles().size(), 3);
    EXPECT_EQ(back.filesDone(), 3);
    EXPECT_TRUE(prompts.messages().isEmpty());
}

// The archived time is compared with that of the file on disk: rmNewer and rmExistingNewer write
// only over an older file, and an equal time counts as not newer. The two "existing" modes never
// create a missing file.
TEST_F(Restoring, RestoreModesDecideOnTheDestinationAndItsTime)
{
    enum class Dest { Missing, Older, Same, Newer };
    struct Case
    {
        TRestoreMode mode;
        Dest dest;
        bool written;
    };
    const Case cases[] = {
        {rmAll, Dest::Missing, true},           {rmAll, Dest::Older, true},
        {rmAll, Dest::Same, true},              {rmAll, Dest::Newer, true},
        {rmNoOverwrite, Dest::Missing, true},   {rmNoOverwrite, Dest::Older, false},
        {rmNoOverwrite, Dest::Newer, false},    {rmNewer, Dest::Missing, true},
        {rmNewer, Dest::Older, true},           {rmNewer, Dest::Same, false},
        {rmNewer, Dest::Newer, false},          {rmExisting, Dest::Missing, false},
        {rmExisting, Dest::Older, true},        {rmExisting, Dest::Newer, true},
        {rmExistingNewer, Dest::Missing, false}, {rmExistingNewer, Dest::Older, true},
        {rmExistingNewer, Dest::Same, false},   {rmExistingNewer, Dest::Newer, false},
    };
    Bytes b = header(3);
    member(b, "C:\\x\\a.db", "new");
    archiveOf(b.i32(0));
    const QString dest = inTarget(QStringLiteral("a.db"));
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " destination " << int(c.dest));
        // Every case starts without the file, since the case before may have written it.
        QFile::remove(dest);
        if (c.dest != Dest::Missing) {
            // Two seconds is the smallest step a DOS time can show; a shift of one could round to
            // the same stamp.
            const int shift = c.dest == Dest::Older ? -2 : c.dest == Dest::Same ? 0 : 2;
            ASSERT_TRUE(writeFile(dest, "old", Stamp.addSecs(shift)));
        }
        back.setRestoreMode(c.mode);
        ASSERT_TRUE(back.Restore(archive, target));
        // A file that must stay missing reads as empty, hence the "" for that case.
        const QByteArray expected = c.written ? "new" : c.dest == Dest::Missing ? "" : "old";
        // A skipped member is not an error: Restore still returns true and only filesDone shows
        // that nothing was written.
        EXPECT_EQ(readAll(dest), expected);
        EXPECT_EQ(back.filesDone(), c.written ? 1 : 0);
    }
}

TEST_F(Restoring, RestoreFileEventMayRenameOrVeto)
{
    Bytes b = header(6);
    member(b, "C:\\x\\a.db", "aaa");
    member(b, "C:\\x\\b.db", "bbb");
    archiveOf(b.i32(0));
    // The name is passed by reference, so a new path assigned here is where the data goes.
    // Clearing doRestore skips the member, and the restore as a whole still succeeds.
    back.setOnRestoreFile([&](TBackupFile *, QString &name, qint32, bool &doRestore) {
        if (name.endsWith(QLatin1String("a.db")))
            name = inTarget(QStringLiteral("renamed.db"));
        else
            doRestore = false;
    });
    ASSERT_TRUE(back.Restore(archive, target));
    EXPECT_EQ(targetFiles(), QStringList{QStringLiteral("renamed.db")});
    EXPECT_EQ(readAll(inTarget(QStringLiteral("renamed.db"))), "aaa");
}

TEST_F(Restoring, EmptyTargetWritesToTheStoredPathOnItsDrive)
{
    // The variable stands in for the root of drive C:, so "C:\data\sub\a.db" lands in c/data/sub
    // below the temporary folder. It must be set before Restore runs.
    qputenv("POS_DRIVE_C", QFile::encodeName(dir.filePath(QStringLiteral("c"))));
    Bytes b = header(4);
    member(b, "C:\\data\\sub\\a.db", "full");
    archiveOf(b.i32(0));
    ASSERT_TRUE(back.Restore(archive, QString()));
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("c/data/sub/a.db"))), "full");
}

TEST_F(Restoring, FullPathKeepsTheStoredFoldersUnderTheTarget)
{
    Bytes b = header(4);
    member(b, "C:\\data\\sub\\a.db", "full");
    archiveOf(b.i32(0));
    // The drive letter is dropped and the folders are created as needed: "C:\data\sub\a.db"
    // becomes data/sub/a.db under the target.
    back.setRestoreFullPath(true);
    ASSERT_TRUE(back.Restore(archive, target));
    EXPECT_EQ(readAll(inTarget(QStringLiteral("data/sub/a.db"))), "full");
}

// A stored name must end in a real file name and must not leave its base folder; with no target it
// must also carry a drive. For example "C:\a\..\..\escaped.db" goes down one folder and up two,
// which would put the file beside the target.
TEST_F(Restoring, MembersThatClimbOutAreRefused)
{
    qputenv("POS_DRIVE_C", QFile::encodeName(dir.filePath(QStringLiteral("c"))));
    struct Case
    {
        const char *name;
        bool fullPath;
        bool noTarget;
    };
    const Case cases[] = {
        {"C:\\data\\..", false, false},
        {"C:\\data\\", false, false},
        {"C:\\..\\..\\escaped.db", true, false},
        {"C:\\a\\..\\..\\escaped.db", true, false},
        {"C:/../escaped.db", true, false},
        {"C:\\..\\escaped.db", false, true},
        {"/tmp/escaped.db", false, true},
        {"escaped.db", false, true},
        {"\\\\server\\share\\escaped.db", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Bytes b = header(4);
        member(b, c.name, "evil");
        // A good member follows the refused one; the empty target below shows that the restore
        // stops at the refusal instead of going on.
        member(b, "C:\\ok\\after.db", "fine");
        archiveOf(b.i32(0));
        back.setRestoreFullPath(c.fullPath);
        EXPECT_FALSE(back.Restore(archive, c.noTarget ? QString() : target));
        EXPECT_EQ(back.errorText(), QStringLiteral("Cannot read file"));
        EXPECT_TRUE(back.errorDetail().contains(QString::fromLatin1(c.name))) << back.errorDetail().toStdString();
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("escaped.db"))));
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/escaped.db")));
        EXPECT_TRUE(targetFiles().isEmpty());
    }
    // The prompts collect over the whole loop, so this means exactly one message for each refused
    // archive.
    EXPECT_EQ(prompts.messages().size(), int(std::size(cases)));
    EXPECT_TRUE(prompts.messages().first().startsWith(QLatin1String("Cannot read file\n")));
}

TEST_F(Restoring, NegativeNameLengthIsSkipped)
{
    Bytes b = header(3);
    // Only a length of 0 ends the list. Each negative length takes its four bytes and nothing
    // more, and the next length is read right after it.
    b.i32(-5).i32(-1);
    member(b, "C:\\x\\a.db", "abc");
    archiveOf(b.i32(0));
    ASSERT_TRUE(back.Restore(archive, target));
    EXPECT_EQ(readAll(inTarget(QStringLiteral("a.db"))), "abc");
}

TEST_F(Restoring, FileListIsNeverWrittenNorOffered)
{
    Bytes b = header(8);
    // This entry is an ordinary member in the archive's layout, so its data has to be passed over
    // correctly for the next member to be found.
    member(b, "FILE:LIST", "C:\\x\\a.db\t1=3\r\n");
    member(b, "C:\\x\\a.db", "abc");
    archiveOf(b.i32(0));
    int offered = 0;
    back.setOnRestoreFile([&](TBackupFile *, QString &, qint32, bool &) { ++offered; });
    ASSERT_TRUE(back.Restore(archive, target));
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(targetFiles(), QStringList{QStringLiteral("a.db")});
}

TEST_F(Restoring, OldBlockMembersAreDecoded)
{
    // A stored block "hello" and a coded block: literal 'x', run of 16 'y'.
    const QByteArray stored = QByteArray("\x80hello", 6);
    const QByteArray coded = QByteArray("\x01\x40\x00x\x00\x00\x00y", 8);
    Bytes b = header(22);
    // The section length counts the blocks together with their own length fields: 4 + 6 + 4 + 8 =
    // 22 bytes.
    b.name("C:\\old\\legacy.db").i32(toDosDateTime(Stamp)).tag("ECS").i32(qint32(4 + stored.size() + 4 + coded.size()));
    b.i32(qint32(stored.size())).text(stored).i32(qint32(coded.size())).text(coded);
    // The following member proves that reading stopped exactly at the end of the old section.
    member(b, "C:\\old\\next.db", "after");
    archiveOf(b.i32(0));
    ASSERT_TRUE(back.Restore(archive, target));
    EXPECT_EQ(readAll(inTarget(QStringLiteral("legacy.db"))), "hello" + QByteArray("x") + QByteArray(16, 'y'));
    EXPECT_EQ(readAll(inTarget(QStringLiteral("next.db"))), "after");
}

TEST_F(Restoring, DamagedDataStopsWithTheMemberNamedAndKeepsTheOldFile)
{
    const QByteArray goodChunk = zlibChunk("new content");
    QByteArray badChunk = goodChunk;
    // One changed byte inside the compressed data, with the length left correct, so the fault
    // shows only when the chunk is unpacked.
    badChunk[5] = char(badChunk[5] ^ 0x55);
    struct Case
    {
        const char *what;
        QByteArray section; // the member's data section
    };
    // A positive chunk length announces zlib data and a negative one stored data, and 16385 bytes
    // is too long for either.
    const Case cases[] = {
        {"checksum mismatch", Bytes().tag("EC2").i32(qint32(badChunk.size())).text(badChunk).i32(0)},
        {"unknown tag", Bytes().tag("XYZ").i32(0)},
        {"zlib chunk too long", Bytes().tag("EC2").i32(16385).text(QByteArray(16385, 'a')).i32(0)},
        {"stored chunk too long", Bytes().tag("EC2").i32(-16385).text(QByteArray(16385, 'a')).i32(0)},
        {"chunk longer than the archive", Bytes().tag("EC2").i32(400).text("abc")},
        {"damaged old block", Bytes().tag("ECS").i32(9).i32(5).text(QByteArray("\x01\x80\x00\x00\x17", 5))},
        {"old block too large", Bytes().tag("ECS").i32(40000).i32(39996).text(QByteArray(100, 'a'))},
        {"stream inflating beyond a chunk", [] {
             // 20000 equal bytes compress to a short chunk whose stored length is acceptable, so
             // the limit has to be checked on the unpacked size too.
             const QByteArray big = zlibChunk(QByteArray(20000, 'a'));
             return Bytes().tag("EC2").i32(qint32(big.size())).text(big).i32(0).data();
         }()},
    };
    const QString dest = inTarget(QStringLiteral("a.db"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The old file is written again for each case, with the member's own time. The default
        // mode would replace it, so finding it unchanged comes from the failure and not from a
        // skip.
        ASSERT_TRUE(writeFile(dest, "old content", Stamp));
        archiveOf(Bytes(header(11)).name("C:\\x\\a.db").i32(toDosDateTime(Stamp)).text(c.section).i32(0));
        EXPECT_FALSE(back.Restore(archive, target));
        EXPECT_EQ(back.errorText(), QStringLiteral("Cannot read file"));
        EXPECT_TRUE(back.errorDetail().contains(QLatin1String("C:\\x\\a.db"))) << back.errorDetail().toStdString();
        EXPECT_EQ(readAll(dest), "old content");
        EXPECT_EQ(targetFiles(), QStringList{QStringLiteral("a.db")}) << "a temporary file was left";
    }
}

TEST_F(Restoring, SkippedMemberWithUnknownTagThrows)
{
    ASSERT_TRUE(writeFile(inTarget(QStringLiteral("a.db")), "keep"));
    archiveOf(Bytes(header(1)).name("C:\\x\\a.db").i32(0).tag("ZZZ").i32(0).i32(0));
    // The file already exists, so this mode skips the member. Its data must still be walked to
    // reach the next one, and an unknown tag gives no way to do that, so it throws instead of
    // returning false.
    back.setRestoreMode(rmNoOverwrite);
    try {
        back.Restore(archive, target);
        FAIL() << "no exception";
    } catch (const ArchiveError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid archive type"));
        EXPECT_TRUE(e.detail().contains(QLatin1String("C:\\x\\a.db")));
    }
}

TEST_F(Restoring, MissingArchiveAndBrokenHeader)
{
    // An archive that does not exist gives false without a message; one that exists but has no
    // usable header throws.
    EXPECT_FALSE(back.Restore(dir.filePath(QStringLiteral("none.zsz")), target));
    EXPECT_TRUE(prompts.messages().isEmpty());
    // The cases are an empty file, a first field of 5 with only two bytes after it, a header that
    // ends after two of its three numbers, and a negative first field.
    for (const QByteArray &bytes : {QByteArray(), QByteArray("\x05\0\0\0ab", 6), Bytes().i32(0).i32(1).data(),
                                    Bytes().i32(-1).i32(0).i32(0).data()}) {
        archiveOf(bytes);
        try {
            back.Restore(archive, target);
            ADD_FAILURE() << "no exception for " << bytes.toHex().toStdString();
        } catch (const ArchiveError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Cannot read archive"));
        }
    }
}

TEST_F(Restoring, TruncatedArchiveNeverLeavesAPartFile)
{
    // A real archive of two members, cut at every length.
    QDir().mkpath(dir.filePath(QStringLiteral("src")));
    // Table text packs well and random bytes hardly at all, so the cuts fall into both kinds of
    // data.
    const QByteArray a = tableText(40000, 11);
    const QByteArray bdata = randomBytes(20000, 12);
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("src/a.db")), a, Stamp));
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("src/b.db")), bdata, Stamp));
    TBackupFile writer;
    ASSERT_TRUE(writer.Backup({dir.filePath(QStringLiteral("src/*.db"))}, archive));
    const QByteArray whole = readAll(archive);
    // The first 200 lengths are tried one by one, the rest in steps of 97.
    for (qsizetype cut = 0; cut < whole.size(); cut += (cut < 200 ? 1 : 97)) {
        SCOPED_TRACE(cut);
        // An earlier round may already have restored a.db in full before reaching the cut, so both
        // old files are put back each time.
        ASSERT_TRUE(writeFile(inTarget(QStringLiteral("a.db")), "old a"));
        ASSERT_TRUE(writeFile(inTarget(QStringLiteral("b.db")), "old b"));
        archiveOf(whole.left(cut));
        bool ok = true;
        try {
            ok = back.Restore(archive, target);
        } catch (const ArchiveError &) {
            // Where the cut falls decides between an exception and a false result; both count as a
            // failure here.
            ok = false;
        }
        EXPECT_FALSE(ok);
        const QByteArray ra = readAll(inTarget(QStringLiteral("a.db")));
        const QByteArray rb = readAll(inTarget(QStringLiteral("b.db")));
        // A file is either the complete old one or the complete new one, never a mixture or a
        // shortened copy.
        EXPECT_TRUE(ra == "old a" || ra == a);
        EXPECT_TRUE(rb == "old b" || rb == bdata);
        EXPECT_EQ(targetFiles().size(), 2);
    }
    archiveOf(whole);
    ASSERT_TRUE(back.Restore(archive, target));
    EXPECT_EQ(readAll(inTarget(QStringLiteral("a.db"))), a);
    EXPECT_EQ(readAll(inTarget(QStringLiteral("b.db"))), bdata);
}

TEST_F(Restoring, CancelFromTheFirstProgressEventKeepsTheOldFile)
{
    QDir().mkpath(dir.filePath(QStringLiteral("src")));
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("src/a.db")), tableText(40000, 3), Stamp));
    TBackupFile writer;
    ASSERT_TRUE(writer.Backup({dir.filePath(QStringLiteral("src/*.db"))}, archive));
    ASSERT_TRUE(writeFile(inTarget(QStringLiteral("a.db")), "old a"));
    std::vector<std::pair<QString, int>> calls;
    // go is cleared on every call, yet a second call is expected: the closing one, with an empty
    // name and 100 percent, comes even after a cancel.
    back.setOnProgress([&](TBackupFile *, const QString &name, TPercentage percent, bool &go) {
        calls.emplace_back(name, percent);
        go = false;
    });
    EXPECT_FALSE(back.Restore(archive, target));
    ASSERT_EQ(calls.size(), 2u);
    // 40 agrees with one chunk of 16384 bytes out of 40000, which is 40.96 percent with the
    // fraction dropped.
    EXPECT_EQ(calls[0], std::make_pair(inTarget(QStringLiteral("a.db")), 40));
    EXPECT_EQ(calls[1], std::make_pair(QString(), 100));
    EXPECT_EQ(readAll(inTarget(QStringLiteral("a.db"))), "old a");
    EXPECT_EQ(targetFiles().size(), 1);
    // A cancel returns false like an error but leaves no error text and shows no message, which is
    // how a caller can tell the two apart.
    EXPECT_TRUE(back.errorText().isEmpty());
    EXPECT_TRUE(prompts.messages().isEmpty());
}
