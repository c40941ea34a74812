// The demo site: what a new user finds when trying the program.
#include "core/db/connections.h"
#include "core/db/currency.h"
#include "core/db/firebird.h"
#include "core/db/localstore.h"
#include "core/paths.h"
#include "support/testdatabases.h"
#include "tools/demo/demosite.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace pos;

// Builds a complete site in a temporary folder, then reads it back through the program's own
// connection classes, so the connection files are tested along with the data.
TEST(DemoSite, HoldsARestaurantReadyToSellOn)
{
    QTemporaryDir dir;
    const QString site = dir.filePath(QStringLiteral("demo"));
    demo::buildDemoSite(site, QStringLiteral(POS_SOURCE_DIR "/templates"));
    ASSERT_TRUE(demo::demoSiteExists(site));
    // The folder used during the build must be gone once the site is in place.
    EXPECT_FALSE(QFileInfo::exists(site + QStringLiteral(".part")));
    EXPECT_TRUE(QFileInfo::exists(QDir(site).filePath(QStringLiteral("zed.fr3"))));
    EXPECT_TRUE(QFileInfo(QDir(site).filePath(QStringLiteral("printed"))).isDir());

    // The program finds both databases through its own connection files.
    const QString previous = paths::programFolder();
    // The program folder is global to the process, so the old value is kept and put back at the
    // end.
    paths::setProgramFolder(site);
    {
        db::Connections c(test::uniqueConnectionName(), test::uniqueConnectionName());
        db::Database &server = c.connectServer();
        // The catalogue has 200 items, and Extra Hose has type 0, which leaves 199 cards; the
        // bound allows small menu changes.
        EXPECT_GE(server.scalar(QStringLiteral("SELECT COUNT(*) FROM STOCK WHERE STYPE IN (19, 26)")).toInt(), 190);
        // Gazpacho is the one retired item.
        EXPECT_EQ(server.scalar(QStringLiteral("SELECT COUNT(*) FROM STOCK WHERE YESNO = 'NO'")).toInt(), 1);
        EXPECT_GE(server.scalar(QStringLiteral("SELECT COUNT(DISTINCT CATEGORY) FROM STOCK")).toInt(), 12);
        // Every item's category is a category of the description list.
        EXPECT_EQ(server.scalar(QStringLiteral("SELECT COUNT(*) FROM STOCK S WHERE NOT EXISTS (SELECT 1 FROM DETDESCR D"
                                               " WHERE D.MID = 1 AND D.ID = CAST(S.CATEGORY AS INTEGER))"))
                      .toInt(),
                  0);
        EXPECT_GT(server.scalar(QStringLiteral("SELECT COUNT(*) FROM DETDESCR WHERE MID = 17")).toInt(), 0);
        EXPECT_GT(server.scalar(QStringLiteral("SELECT COUNT(*) FROM DETDESCR WHERE MID = 21")).toInt(), 0);
        EXPECT_GT(server.scalar(QStringLiteral("SELECT COUNT(*) FROM BARCODES B JOIN STOCK S ON S.ITEM = B.ITEM")).toInt(), 0);
        // Counts the offenders: each item needs a shelf barcode and a price above zero.
        EXPECT_EQ(server.scalar(QStringLiteral("SELECT COUNT(*) FROM STOCK WHERE BARCODE1 IS NULL OR POSPRICE1 <= 0")).toInt(), 0);
        EXPECT_EQ(server.scalar(QStringLiteral("SELECT COUNT(*) FROM USER_")).toInt(), 4);
        // Karim is the waiter restricted to his own tables.
        EXPECT_EQ(server.scalar(QStringLiteral("SELECT ALLTABLE FROM USER_ WHERE PASS = '2222'")).toString(), QStringLiteral("NO"));
        // Compared as text with four decimals, which shows that the rate was stored exactly.
        EXPECT_EQ(server.scalar(QStringLiteral("SELECT CURRVAL FROM CURR WHERE CURRID = 2")).value<Currency>().toString(),
                  QStringLiteral("0.9200"));
        // The three account groups for cash, sales and VAT; the group is streamed so a failure
        // tells which one is empty.
        for (const char *group : {"530", "701", "442"})
            EXPECT_GT(server.scalar(QStringLiteral("SELECT COUNT(*) FROM SUB WHERE MID = :m"), {{QStringLiteral("m"), QString::fromLatin1(group)}}).toInt(), 0) << group;
        // Three of the demo customers are inserted without a card number, so this passes only if
        // the database filled them in.
        EXPECT_EQ(server.scalar(QStringLiteral("SELECT COUNT(*) FROM CONTACTLIST WHERE CRADNO IS NULL")).toInt(), 0);
        EXPECT_FALSE(server.scalar(QStringLiteral("SELECT NAME1 FROM COMPANY")).toString().isEmpty());

        // The terminal list offers the demo till, and the till sells in all three modes.
        db::LocalStore store(site, test::uniqueConnectionName());
        store.open();
        // The path comes from the site's own till list, so a wrong entry there makes the
        // connection below fail.
        const QString till = store.database().scalar(QStringLiteral("SELECT Ip FROM pos")).toString();
        store.close();
        store.database().remove();
        db::Database &pos = c.connectPos(till);
        // Joins the three mode switches, so a single comparison covers them all.
        EXPECT_EQ(pos.scalar(QStringLiteral("SELECT POSBAR || POSTOUCH || POSTOUSH FROM CONFIGS")).toString(),
                  QStringLiteral("TrueTrueTrue"));
        EXPECT_EQ(pos.scalar(QStringLiteral("SELECT COUNT(*) FROM MYZALE")).toInt(), 3);
        // Connections are closed first and removed afterwards, while the block still holds the
        // objects.
        c.disconnectAll();
        c.pos().remove();
        c.server().remove();
    }
    paths::setProgramFolder(previous);

    // Made once: a second build is refused and changes nothing.
    EXPECT_THROW(demo::buildDemoSite(site, QString()), db::DbError);
}
