/*
 * Checks how a backup is cut into size-limited volumes and put together again. The fixture lays
 * out two source files, one of them too big for a single volume; the tests back them up with
 * setMaxSize and look at the volume files, the questions asked between them and the result of a
 * restore. A next volume is approved through the setOnNeedDisk callback or a prompts object, and
 * with neither the backup goes on unasked. A restore starts at pack.zsz and follows the NEXT:DISK
 * records, so a break in that chain makes it fail.
 */
#include "archivebytes.h"

#include "backoffice/archive/backup.h"
#include "support/scriptedprompts.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace pos;
using namespace pos::test;

namespace {

class Volumes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir().mkpath(dir.filePath(QStringLiteral("src")));
        QDir().mkpath(dir.filePath(QStringLiteral("out")));
        QDir().mkpath(dir.filePath(QStringLiteral("back")));
        // Random bytes do not shrink, so the 300000 bytes go in as 18 raw chunks of 16384 and a
        // tail of 5088. A 100000-byte volume has room for six such chunks, 6 * (16384 + 4) = 98328
        // with their lengths, which fills three volumes and leaves the tail for a fourth.
        big = randomBytes(300000, 21);
        small = tableText(5000, 22);
        ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("src/a.db")), big));
        ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("src/b.db")), small));
        archive = dir.filePath(QStringLiteral("out/pack.zsz"));
    }
    QStringList masks() const { return {dir.filePath(QStringLiteral("src/*.db"))}; }
    QStringList volumeFiles() const
    {
        return QDir(dir.filePath(QStringLiteral("out"))).entryList(QDir::Files, QDir::Name);
    }

    QTemporaryDir dir;
    QByteArray big;
    QByteArray small;
    QString archive;
};

} // namespace

TEST_F(Volumes, SplitWithinMaxSizeAndRestoreInOrder)
{
    TBackupFile back;
    back.setMaxSize(100000);
    std::vector<int> asked;
    back.setOnNeedDisk([&](TBackupFile *sender, quint16 disk, bool &go) {
        EXPECT_EQ(sender, &back);
        // The flag arrives as true, so a handler that leaves it alone lets the backup go on.
        EXPECT_TRUE(go);
        asked.push_back(disk);
    });
    ASSERT_TRUE(back.Backup(masks(), archive));
    EXPECT_EQ(asked, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(volumeFiles(), (QStringList{QStringLiteral("pack.002"), QStringLiteral("pack.003"),
                                          QStringLiteral("pack.004"), QStringLiteral("pack.zsz")}));
    for (const QString &f : volumeFiles())
        EXPECT_LE(QFileInfo(dir.filePath(QStringLiteral("out/") + f)).size(), 100000) << f.toStdString();

    const QByteArray first = readAll(archive);
    // A full volume closes its chunk list with a zero and then names the next volume: 4 + 4 + 12
    // bytes at the end.
    const QByteArray next = Bytes().i32(0).name("NEXT:DISK002");
    EXPECT_EQ(first.right(next.size()).toHex(), next.toHex());
    const QByteArray second = readAll(dir.filePath(QStringLiteral("out/pack.002")));
    // The split member goes on with its tag at once; the archive header is not repeated.
    EXPECT_EQ(second.left(4), QByteArray("EC2\0", 4));
    EXPECT_EQ(i32At(second, second.size() - 16), 12);
    // The last volume holds the end marker after the second member.
    const QByteArray last = readAll(dir.filePath(QStringLiteral("out/pack.004")));
    EXPECT_EQ(i32At(last, last.size() - 4), 0);
    EXPECT_NE(last.indexOf("b.db"), -1);

    TBackupFile reader;
    std::vector<int> wanted;
    reader.setOnNeedDisk([&](TBackupFile *, quint16 disk, bool &) { wanted.push_back(disk); });
    ASSERT_TRUE(reader.Restore(archive, dir.filePath(QStringLiteral("back"))));
    EXPECT_EQ(wanted, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("back/a.db"))), big);
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("back/b.db"))), small);
    EXPECT_EQ(reader.filesDone(), 2);
}

TEST_F(Volumes, PromptAsksForTheDiskWithoutLeadingZeros)
{
    TBackupFile back;
    back.setMaxSize(100000);
    ScriptedPrompts prompts;
    prompts.yes().yes().yes();
    back.setPrompts(&prompts);
    ASSERT_TRUE(back.Backup(masks(), archive));
    ASSERT_EQ(prompts.shown().size(), 3u);
    EXPECT_EQ(prompts.shown()[0].what, QStringLiteral("yesno"));
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("Please insert disk 2 and click OK to continue."));
    EXPECT_EQ(prompts.shown()[2].text, QStringLiteral("Please insert disk 4 and click OK to continue."));

    // Cancel at the second volume of the restore: nothing replaced.
    TBackupFile reader;
    ScriptedPrompts answers;
    // The first question of a restore is for disk 2, and this no ends it while a.db is still
    // incomplete.
    answers.no();
    reader.setPrompts(&answers);
    EXPECT_FALSE(reader.Restore(archive, dir.filePath(QStringLiteral("back"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("back/a.db"))));
    EXPECT_TRUE(answers.messages().isEmpty());
}

TEST_F(Volumes, CancelAtTheNextDiskEndsWithoutEndMarker)
{
    TBackupFile back;
    back.setMaxSize(100000);
    back.setOnNeedDisk([](TBackupFile *, quint16, bool &go) { go = false; });
    EXPECT_FALSE(back.Backup(masks(), archive));
    EXPECT_EQ(volumeFiles(), QStringList{QStringLiteral("pack.zsz")});
    EXPECT_TRUE(back.errorText().isEmpty());
}

TEST_F(Volumes, MaxSizeTooSmallForAChunkFailsInsteadOfLooping)
{
    TBackupFile back;
    // A raw chunk needs 16384 + 4 bytes and is not spread over volumes, so opening another
    // 16000-byte volume can never help.
    back.setMaxSize(16000);
    EXPECT_FALSE(back.Backup(masks(), archive));
    EXPECT_EQ(back.errorText(), QStringLiteral("Cannot write to archive"));
    EXPECT_LE(volumeFiles().size(), 2);
}

TEST_F(Volumes, MissingVolumeWithNobodyToAskFails)
{
    TBackupFile back;
    back.setMaxSize(100000);
    ASSERT_TRUE(back.Backup(masks(), archive));
    QFile::remove(dir.filePath(QStringLiteral("out/pack.003")));
    TBackupFile reader;
    EXPECT_FALSE(reader.Restore(archive, dir.filePath(QStringLiteral("back"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("back/a.db"))));
}

TEST_F(Volumes, VolumeRecordMustNameDigits)
{
    // Title length, total and count are zero, so the first member name read is the volume record.
    // Its suffix selects the next file, as DISK002 leads to pack.002.
    ASSERT_TRUE(writeFile(archive, Bytes().i32(0).i32(0).i32(0).name("NEXT:DISK/..").i32(0)));
    TBackupFile reader;
    EXPECT_THROW(reader.Restore(archive, dir.filePath(QStringLiteral("back"))), ArchiveError);
}

TEST(VolumePath, ReplacesTheExtension)
{
    EXPECT_EQ(TBackupFile::volumePath(QStringLiteral("/a/b/pack.zsz"), QStringLiteral("002")), QStringLiteral("/a/b/pack.002"));
    // A dot starts an extension only after the last slash or backslash; here it belongs to a
    // folder, so the suffix is appended.
    EXPECT_EQ(TBackupFile::volumePath(QStringLiteral("/a.b/pack"), QStringLiteral("010")), QStringLiteral("/a.b/pack.010"));
    EXPECT_EQ(TBackupFile::volumePath(QStringLiteral("c:\\x.y\\pack"), QStringLiteral("003")), QStringLiteral("c:\\x.y\\pack.003"));
}
