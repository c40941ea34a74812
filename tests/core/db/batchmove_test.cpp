/*
 * Moves rows between databases with BatchMove and reads the target back to see what arrived. A
 * move gets a source (a table, an open dataset or a SQL query), a target table and a mode, and
 * execute() then returns how many source rows it handled. The fixture fills the same four STOCK
 * rows into the source for every test and leaves the target empty, so each test creates whatever
 * table it needs there. The last test repeats the copy and the update with Firebird as the target,
 * then copies back to SQLite.
 */
#include "core/db/batchmove.h"

#include "core/db/dataset.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace pos;
using namespace pos::db;

namespace {

class BatchMoveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The connection names are fixed, so TearDown has to remove both before the next test
        // opens its own files under them.
        src = Database::openSqlite(dir.filePath(QStringLiteral("src.sqlite")), QStringLiteral("bm_src"));
        dst = Database::openSqlite(dir.filePath(QStringLiteral("dst.sqlite")), QStringLiteral("bm_dst"));
        // The primary key matters beyond the source: Copy is expected to carry it to the target.
        src.exec(QStringLiteral("CREATE TABLE STOCK (ITEM VARCHAR(20) PRIMARY KEY, DESCR1 VARCHAR(50), POSPRICE1 REAL, "
                                "STYPE INTEGER, YESNO VARCHAR(5), CDATE TIMESTAMP)"));
        // The rows differ where moves and filters could go wrong: A3 has no YESNO and a price with
        // four places, A4 has its "no" in lower case.
        struct
        {
            const char *item, *descr;
            double price;
            const char *yesno;
        } rows[] = {{"A1", "Cola", 1.5, "YES"}, {"A2", "Tea", 0.75, "NO"}, {"A3", "Cake", 3.6122, nullptr},
                    {"A4", "Soup", 4, "no"}};
        // A null pointer is bound as an invalid QVariant, which is stored as NULL and not as an
        // empty text.
        for (const auto &r : rows)
            src.exec(QStringLiteral("INSERT INTO STOCK VALUES (:i, :d, :p, 19, :y, :c)"),
                     {{"i", QString::fromLatin1(r.item)}, {"d", QString::fromLatin1(r.descr)}, {"p", r.price},
                      {"y", r.yesno ? QVariant(QString::fromLatin1(r.yesno)) : QVariant()},
                      {"c", QDateTime(QDate(2026, 12, 24), QTime(8, 30))}});
    }
    void TearDown() override
    {
        src.remove();
        dst.remove();
    }
    // The item codes in the target, ordered so that they compare with a fixed list.
    QStringList items()
    {
        QStringList out;
        for (const Row &r : dst.query(QStringLiteral("SELECT ITEM FROM stock ORDER BY ITEM")))
            out << r.value(0).toString();
        return out;
    }

    // Declared before the databases, so the folder outlives them on destruction.
    QTemporaryDir dir;
    Database src, dst;
};

TEST_F(BatchMoveTest, CopyReplacesStructureAndRows)
{
    // The target already has a table of this name with another column and a row; Copy must replace
    // both.
    dst.exec(QStringLiteral("CREATE TABLE stock (OLD INTEGER)"));
    dst.exec(QStringLiteral("INSERT INTO stock VALUES (1)"));
    BatchMove move(src, dst);
    move.setSourceTable(QStringLiteral("STOCK"));
    move.setTargetTable(QStringLiteral("stock"));
    move.setMode(BatchMove::Mode::Copy);
    EXPECT_EQ(move.execute(), 4);
    EXPECT_EQ(dst.columns(QStringLiteral("stock")),
              (QStringList{"ITEM", "DESCR1", "POSPRICE1", "STYPE", "YESNO", "CDATE"}));
    EXPECT_EQ(dst.primaryKey(QStringLiteral("stock")), QStringList{"ITEM"});
    Dataset ds(dst);
    ds.setTableName(QStringLiteral("stock"));
    ds.open();
    // Fatal, because the checks below read the record that locate() moved to.
    ASSERT_TRUE(ds.locate(QStringLiteral("ITEM"), QStringLiteral("A3")));
    // The price passed through REAL columns, yet must read back as exactly 3.6122.
    EXPECT_EQ(ds.field(QStringLiteral("POSPRICE1")).asCurrency(), Currency::fromString(QStringLiteral("3.6122")));
    EXPECT_EQ(ds.field(QStringLiteral("STYPE")).asInt(), 19);
    EXPECT_TRUE(ds.field(QStringLiteral("YESNO")).isNull());
    EXPECT_EQ(ds.field(QStringLiteral("CDATE")).asDateTime(), QDateTime(QDate(2026, 12, 24), QTime(8, 30)));
}

// The dataset's filter takes out A2 only. A3 passes although its YESNO is NULL, where SQL's own <>
// would drop it, and A4 passes because "no" differs from "NO" in case.
TEST_F(BatchMoveTest, DatasetSourceCopiesOnlyTheFilteredRows)
{
    Dataset ds(src);
    ds.setTableName(QStringLiteral("STOCK"));
    ds.setFilter(QStringLiteral("YESNO <> 'NO'"));
    ds.setFiltered(true);
    ds.open();
    BatchMove move(src, dst);
    move.setSourceDataset(&ds);
    move.setTargetTable(QStringLiteral("stock"));
    move.setMode(BatchMove::Mode::Copy);
    EXPECT_EQ(move.execute(), 3);
    EXPECT_EQ(items(), (QStringList{"A1", "A3", "A4"}));
}

TEST_F(BatchMoveTest, AppendUpdateAndDeleteByKey)
{
    // The target lacks some source columns and has EXTRA, which the source doesn't know. The query
    // below picks the columns both share.
    dst.exec(QStringLiteral("CREATE TABLE stock (ITEM VARCHAR(20) PRIMARY KEY, DESCR1 VARCHAR(50), POSPRICE1 REAL, EXTRA INTEGER)"));
    dst.exec(QStringLiteral("INSERT INTO stock VALUES ('A1', 'old cola', 1, 7), ('Z9', 'kept', 2, 8)"));
    BatchMove upd(src, dst);
    upd.setSourceSql(QStringLiteral("SELECT ITEM, DESCR1, POSPRICE1 FROM STOCK WHERE STYPE = :t"), {{"t", 19}});
    upd.setTargetTable(QStringLiteral("stock"));
    upd.setMode(BatchMove::Mode::AppendUpdate);
    // One row updated (A1) and three appended make 4. Z9 has no partner in the source and stays.
    EXPECT_EQ(upd.execute(), 4);
    EXPECT_EQ(items(), (QStringList{"A1", "A2", "A3", "A4", "Z9"}));
    EXPECT_EQ(dst.scalar(QStringLiteral("SELECT DESCR1 FROM stock WHERE ITEM = 'A1'")).toString(), QStringLiteral("Cola"));
    EXPECT_EQ(dst.scalar(QStringLiteral("SELECT EXTRA FROM stock WHERE ITEM = 'A1'")).toInt(), 7); // untouched column

    BatchMove del(src, dst);
    // Delete needs just the key from the source. The query gives A2 and A3; A4 stays, since = in
    // SQLite respects case.
    del.setSourceSql(QStringLiteral("SELECT ITEM FROM STOCK WHERE YESNO = 'NO' OR YESNO IS NULL"));
    del.setTargetTable(QStringLiteral("stock"));
    del.setMode(BatchMove::Mode::Delete);
    EXPECT_EQ(del.execute(), 2);
    EXPECT_EQ(items(), (QStringList{"A1", "A4", "Z9"}));
}

TEST_F(BatchMoveTest, FailingAppendLeavesTheTargetAsItWas)
{
    dst.exec(QStringLiteral("CREATE TABLE stock (ITEM VARCHAR(20) PRIMARY KEY, DESCR1 VARCHAR(50))"));
    dst.exec(QStringLiteral("INSERT INTO stock VALUES ('A3', 'already here')"));
    BatchMove move(src, dst);
    // The order is fixed so that two rows are written before the duplicate key is met; otherwise
    // the test might not show that they are taken back.
    move.setSourceSql(QStringLiteral("SELECT ITEM, DESCR1 FROM STOCK ORDER BY ITEM"));
    move.setTargetTable(QStringLiteral("stock"));
    move.setMode(BatchMove::Mode::Append);
    EXPECT_THROW(move.execute(), DbError); // A1 and A2 went in before A3 collided
    EXPECT_EQ(items(), QStringList{"A3"});
    // The failed move must also end its transaction, not leave it open on the connection.
    EXPECT_FALSE(dst.inTransaction());
}

TEST_F(BatchMoveTest, MissingSourceIsReported)
{
    BatchMove move(src, dst);
    move.setSourceTable(QStringLiteral("NOSUCH"));
    move.setTargetTable(QStringLiteral("stock"));
    move.setMode(BatchMove::Mode::Copy);
    EXPECT_THROW(move.execute(), DbError);
    // A source that can't be read must not leave a new, empty target behind.
    EXPECT_FALSE(dst.hasTable(QStringLiteral("stock")));
}

} // namespace

#include "fbtestdb.h"

namespace {

TEST_F(BatchMoveTest, CopiesIntoFirebirdAndUpdatesThereByKey)
{
    QTemporaryDir fbDir;
    Database fb = pos::testing::createFirebird(fbDir, QStringLiteral("bm_fb"),
                                               QStringLiteral("CREATE TABLE OLDSTOCK (X INTEGER);"));
    BatchMove copy(src, fb);
    copy.setSourceTable(QStringLiteral("STOCK"));
    copy.setTargetTable(QStringLiteral("LOCSTOCK"));
    copy.setMode(BatchMove::Mode::Copy);
    EXPECT_EQ(copy.execute(), 4);
    // The later update finds its rows by this key, so the copy has to create it in Firebird too.
    EXPECT_EQ(fb.primaryKey(QStringLiteral("LOCSTOCK")), QStringList{"ITEM"});
    EXPECT_EQ(fb.scalar(QStringLiteral("SELECT POSPRICE1 FROM LOCSTOCK WHERE ITEM = 'A3'")).value<Currency>(),
              Currency::fromString(QStringLiteral("3.6122")));

    // One changed row and one new one, the latter with NULL in the columns it doesn't name.
    src.exec(QStringLiteral("UPDATE STOCK SET DESCR1 = 'Cola zero', POSPRICE1 = 36.45 WHERE ITEM = 'A1'"));
    src.exec(QStringLiteral("INSERT INTO STOCK (ITEM, DESCR1) VALUES ('A5', 'Water')"));
    BatchMove upd(src, fb);
    upd.setSourceTable(QStringLiteral("STOCK"));
    upd.setTargetTable(QStringLiteral("LOCSTOCK"));
    upd.setMode(BatchMove::Mode::AppendUpdate);
    // All five source rows count, including A2 to A4, which have not changed.
    EXPECT_EQ(upd.execute(), 5);
    EXPECT_EQ(fb.scalar(QStringLiteral("SELECT COUNT(*) FROM LOCSTOCK")).toInt(), 5);
    EXPECT_EQ(fb.scalar(QStringLiteral("SELECT DESCR1 FROM LOCSTOCK WHERE ITEM = 'A1'")).toString(), QStringLiteral("Cola zero"));
    EXPECT_EQ(fb.scalar(QStringLiteral("SELECT POSPRICE1 FROM LOCSTOCK WHERE ITEM = 'A1'")).value<Currency>(),
              Currency::fromString(QStringLiteral("36.45")));

    // And back: a Firebird table source into SQLite keeps the exact values.
    BatchMove back(fb, dst);
    // The second argument is a condition on the source table; it leaves out A5, so 4 of 5 rows go
    // back.
    back.setSourceTable(QStringLiteral("LOCSTOCK"), QStringLiteral("ITEM <> 'A5'"));
    back.setTargetTable(QStringLiteral("stock"));
    back.setMode(BatchMove::Mode::Copy);
    EXPECT_EQ(back.execute(), 4);
    EXPECT_EQ(dst.scalar(QStringLiteral("SELECT POSPRICE1 FROM stock WHERE ITEM = 'A3'")).value<Currency>(),
              Currency::fromString(QStringLiteral("3.6122")));
    // TearDown knows only the two SQLite databases, so this connection is removed here.
    fb.remove();
}

} // namespace
