/*
 * Checks the terminal's local tables, which LocalStore keeps as files in a work folder, with a
 * small SQLite database in the role of the office. The fixture fills that source with 100
 * barcodes; tests copy tables from it with replaceFromTable or replaceFromSql and read them back
 * through store.database(), directly or through a Dataset. Each test gets a fresh temporary
 * folder, and the stores use different connection names, local_a to local_d.
 */
#include "core/db/localstore.h"

#include "core/db/dataset.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

using namespace pos;
using namespace pos::db;

namespace {

// An empty result means the file could not be opened: the SHA-256 of an existing but empty file is
// still 32 bytes long.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class LocalStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        source = Database::openSqlite(dir.filePath(QStringLiteral("office.sqlite")), QStringLiteral("office"));
        source.exec(QStringLiteral("CREATE TABLE BARCODES (BARCODE VARCHAR(20) PRIMARY KEY, ITEM VARCHAR(20), PACK REAL, PRICE1 REAL)"));
        // Row i costs 1.25 + i, so B7 costs 8.25 and prices rise with i. The tests count on both.
        for (int i = 0; i < 100; ++i)
            source.exec(QStringLiteral("INSERT INTO BARCODES VALUES (:b, :i, 6, :p)"),
                        {{"b", QStringLiteral("B%1").arg(i)}, {"i", QStringLiteral("I%1").arg(i)}, {"p", 1.25 + i}});
    }
    void TearDown() override { source.remove(); }

    QTemporaryDir dir;
    Database source;
};

TEST_F(LocalStoreTest, OpensEveryFileAndCreatesTheTerminalLists)
{
    LocalStore store(dir.filePath(QStringLiteral("work")), QStringLiteral("local_a"));
    store.open();
    for (const QString &file : LocalStore::fileNames())
        EXPECT_TRUE(QFile::exists(store.filePath(file))) << file.toStdString();
    Database db = store.database();
    db.exec(QStringLiteral("INSERT INTO tel (Tel) VALUES ('0123')"));
    db.exec(QStringLiteral("INSERT INTO pos (Name, Ip) VALUES ('Bar', 'host:/data/bar.gdb')"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Id FROM tel")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Ip FROM pos WHERE Iid = 1")).toString(), QStringLiteral("host:/data/bar.gdb"));
}

TEST_F(LocalStoreTest, TableReferencesWithDbSuffixNameTheTable)
{
    EXPECT_EQ(LocalStore::localSql(QStringLiteral("select * from barcodes.db where (barcode =:myitem)")),
              QStringLiteral("select * from barcodes where (barcode =:myitem)"));
    // Text in quotes is data and keeps its suffix: 'x.db' stays while the table reference stock.db
    // becomes stock.
    EXPECT_EQ(LocalStore::localSql(QStringLiteral("select 'x.db' from stock.db")), QStringLiteral("select 'x.db' from stock"));
}

TEST_F(LocalStoreTest, ReplacedTableReadsThroughLocalSql)
{
    LocalStore store(dir.filePath(QStringLiteral("work")), QStringLiteral("local_b"));
    EXPECT_EQ(store.replaceFromTable(QStringLiteral("barcodes.db"), source, QStringLiteral("BARCODES")), 100);
    Dataset q(store.database());
    // The statement arrives as separate lines with the suffix still on the table name; the lookup
    // must work without the caller rewriting it.
    q.setSql(QStringList{QStringLiteral("select * from barcodes.db"), QStringLiteral("where (barcode =:myitem)")});
    q.setParam(QStringLiteral("myitem"), QStringLiteral("B7"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(QStringLiteral("PRICE1")).asCurrency(), Currency::fromString(QStringLiteral("8.25")));
    // BARCODE is the primary key of the source table and must be carried over with the rows.
    EXPECT_EQ(store.database().primaryKey(LocalStore::qualifiedTable(QStringLiteral("barcodes.db"))), QStringList{"BARCODE"});
}

// Sorting by price fixes the failing row: row 49 costs 49.25 and passes, row 50 costs 50.25 and
// takes the abs() branch. The argument there is the smallest 64-bit integer, whose positive value
// does not fit, so SQLite raises an error. It is written as a subtraction because
// 9223372036854775808 is too large for an integer literal.
TEST_F(LocalStoreTest, FailingCopyLeavesTheFileAsItWas)
{
    LocalStore store(dir.filePath(QStringLiteral("work")), QStringLiteral("local_c"));
    store.replaceFromTable(QStringLiteral("barcodes.db"), source, QStringLiteral("BARCODES"));
    store.close();
    const QString file = dir.filePath(QStringLiteral("work/barcodes.db"));
    const QByteArray before = fileHash(file);
    // Without this an unreadable file would give two empty hashes, which compare equal.
    ASSERT_FALSE(before.isEmpty());
    // The source fails on its 50th row, after the table was dropped and
    // refilled with 49 rows inside the copy's transaction.
    EXPECT_THROW(store.replaceFromSql(QStringLiteral("barcodes.db"), source,
                                      QStringLiteral("SELECT BARCODE, ITEM, CASE WHEN PRICE1 > 50 "
                                                     "THEN abs(-9223372036854775807 - 1) ELSE PACK END AS PACK "
                                                     "FROM BARCODES ORDER BY PRICE1")),
                 DbError);
    store.close();
    EXPECT_EQ(fileHash(file), before);
    // The old content must also be readable: 100 rows, not the 49 of the broken copy.
    store.open();
    EXPECT_EQ(store.database().scalar(QStringLiteral("SELECT COUNT(*) FROM barcodes")).toInt(), 100);
}

} // namespace

namespace {

// The code 100 is the ITEM of Zucchini and the BARCODE2 of Apple, so both rows come back only if
// the one parameter fills several places. Ordering by descr1 puts Apple first although it was
// inserted second.
TEST_F(LocalStoreTest, ItemLookupBindsTheCodeInEveryPlace)
{
    source.exec(QStringLiteral("CREATE TABLE STOCK (ITEM VARCHAR(20) PRIMARY KEY, DESCR1 VARCHAR(50), BARCODE1 VARCHAR(20), "
                               "BARCODE2 VARCHAR(20), BARCODE3 VARCHAR(20), BARCODE4 VARCHAR(20))"));
    source.exec(QStringLiteral("INSERT INTO STOCK VALUES ('100', 'Zucchini', NULL, NULL, NULL, NULL), "
                               "('200', 'Apple', NULL, '100', NULL, NULL), ('300', 'Pear', NULL, NULL, NULL, '999')"));
    LocalStore store(dir.filePath(QStringLiteral("work")), QStringLiteral("local_d"));
    store.replaceFromTable(QStringLiteral("stock.db"), source, QStringLiteral("STOCK"));
    Dataset stock(store.database());
    stock.setSql(QStringList{QStringLiteral("select * from stock"),
                             QStringLiteral("where (item =:myitem) or (barcode1=:myitem) or (barcode2=:myitem) or "
                                            "(barcode3=:myitem) or (barcode4=:myitem)"),
                             QStringLiteral("order by descr1")});
    stock.setParam(QStringLiteral("myitem"), QStringLiteral("100"));
    stock.open();
    ASSERT_EQ(stock.recordCount(), 2);
    EXPECT_EQ(stock.field(QStringLiteral("DESCR1")).asString(), QStringLiteral("Apple"));
    // Same statement, new value, with a close before the next open. The code 999 stands only in
    // BARCODE4 of Pear, so this reaches the last of the five places.
    stock.close();
    stock.setParam(QStringLiteral("myitem"), QStringLiteral("999"));
    stock.open();
    ASSERT_EQ(stock.recordCount(), 1);
    EXPECT_EQ(stock.field(QStringLiteral("ITEM")).asString(), QStringLiteral("300"));
}

} // namespace
