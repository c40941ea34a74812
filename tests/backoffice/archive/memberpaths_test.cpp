/*
 * Checks the mapping between local paths and the Windows-style names stored for archive members,
 * in both directions. Local paths gain a drive letter from the POS_DRIVE_ variables; stored names
 * are cut to their file name or turned into a path below a restore target, and names that would
 * lead outside it or name no file are refused.
 */
#include "backoffice/archive/memberpaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace pos;

TEST(MemberPaths, LocalFilesGetTheirDriveForm)
{
    QTemporaryDir c, d;
    qputenv("POS_DRIVE_C", QFile::encodeName(c.path()));
    // Drive D lies inside drive C's folder, so a file under /data matches both.
    qputenv("POS_DRIVE_D", QFile::encodeName(c.path() + QStringLiteral("/data")));
    EXPECT_EQ(windowsMemberName(c.path() + QStringLiteral("/export/INVOICE.db")), QStringLiteral("C:\\export\\INVOICE.db"));
    // the deepest drive folder wins
    EXPECT_EQ(windowsMemberName(c.path() + QStringLiteral("/data/T01.zsz")), QStringLiteral("D:\\T01.zsz"));
    // outside every drive folder: the absolute path under C
    EXPECT_EQ(windowsMemberName(QStringLiteral("/srv/pos/x.db")), QStringLiteral("C:\\srv\\pos\\x.db"));
    // The environment belongs to the whole process, so the mappings are cleared for later tests.
    qunsetenv("POS_DRIVE_C");
    qunsetenv("POS_DRIVE_D");
}

TEST(MemberPaths, FileNameIsTheTextAfterTheLastSeparator)
{
    EXPECT_EQ(memberFileName(QStringLiteral("C:\\a\\b.db")), QStringLiteral("b.db"));
    EXPECT_EQ(memberFileName(QStringLiteral("C:b.db")), QStringLiteral("b.db"));
    EXPECT_EQ(memberFileName(QStringLiteral("a/b\\c:d.db")), QStringLiteral("d.db"));
    EXPECT_EQ(memberFileName(QStringLiteral("plain.db")), QStringLiteral("plain.db"));
}

TEST(MemberPaths, DestinationsStayInsideTheTarget)
{
    QTemporaryDir t;
    const QString target = t.path();
    struct Case
    {
        const char *stored;
        bool fullPath;
        const char *expected; // relative to the target; nullptr when refused
    };
    const Case cases[] = {
        {"C:\\export\\INVOICE.db", false, "INVOICE.db"},
        {"C:\\export\\INVOICE.db", true, "export/INVOICE.db"},
        {"C:\\..\\x.db", false, "x.db"}, // only the file name counts
        {"C:\\..\\x.db", true, nullptr},
        {"C:\\a\\..\\..\\x.db", true, nullptr},
        {"C:\\a\\.\\x.db", true, "a/x.db"},
        {"C:\\a\\..", false, nullptr},
        {"C:\\a\\.", false, nullptr},
        {"C:\\a\\", false, nullptr},
        {"C:\\", true, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        // With fullPath the folders after the drive are kept and '..' is refused; without it '..'
        // matters only as the last part.
        const RestoreTarget r = restoreDestination(target, QString::fromLatin1(c.stored), c.fullPath);
        if (c.expected) {
            EXPECT_EQ(r.path, target + QLatin1Char('/') + QLatin1String(c.expected));
        } else {
            EXPECT_TRUE(r.path.isEmpty()) << r.path.toStdString();
            EXPECT_FALSE(r.reason.isEmpty());
        }
    }
    // A name with a zero character inside is refused even when only the file name is used.
    EXPECT_TRUE(restoreDestination(target, QStringLiteral("a") + QChar(0) + QStringLiteral("b"), false).path.isEmpty());
}
