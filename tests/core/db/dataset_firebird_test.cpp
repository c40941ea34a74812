/*
 * Runs Dataset and Database against a Firebird database that is built once from a schema script
 * and shared by the whole suite. A test sets up a Dataset, opens it, changes rows through it and
 * then asks the database itself by a separate statement what was stored. Because the data outlives
 * each test, tests that add rows delete them again and use IDs away from the seeded 1, 2 and 10 to
 * 12. Counts such as two tickets or two lines for ticket 1 rest on that cleanup.
 */
#include "core/db/dataset.h"

#include "fbtestdb.h"

#include <gtest/gtest.h>

using namespace pos;
using namespace pos::db;

namespace {

// SET TERM switches the terminator to ^ because the procedure and trigger bodies contain
// semicolons of their own. In GEN_ID(GEN_ID, 1) the outer name is Firebird's function and the
// inner one is the generator declared above. The trigger fills AUTONO on insert, so a client
// learns that number only by reading the row back.
const char *kSchema = R"(
CREATE TABLE CURRFAC (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(50), TOTAL NUMERIC(18,4), IACTIVE VARCHAR(5),
  AUTONO INTEGER, CREATETIME TIMESTAMP);
CREATE TABLE ITEMS (ID INTEGER NOT NULL PRIMARY KEY, CURRFAC INTEGER, ITEM VARCHAR(20), QTY NUMERIC(18,4),
  PRICE NUMERIC(18,4), VATAMOUNT NUMERIC(18,4));
CREATE GENERATOR GEN_ID;
CREATE GENERATOR GEN_AUTONO;
SET TERM ^ ;
CREATE PROCEDURE GETNEXTC RETURNS (MYJID INTEGER) AS
BEGIN
  MYJID = GEN_ID(GEN_ID, 1);
END^
CREATE TRIGGER CURRFAC_AUTONO FOR CURRFAC BEFORE INSERT AS
BEGIN
  NEW.AUTONO = GEN_ID(GEN_AUTONO, 1);
END^
SET TERM ; ^
INSERT INTO CURRFAC (ID, NAME, TOTAL, IACTIVE) VALUES (1, 'Table 1', 10.5, 'True');
INSERT INTO CURRFAC (ID, NAME, TOTAL, IACTIVE) VALUES (2, 'Take away', 3.25, 'C');
INSERT INTO ITEMS VALUES (10, 1, 'COLA', 2, 1.5, 0);
INSERT INTO ITEMS VALUES (11, 1, 'TEA', 1, 7.5, 0);
INSERT INTO ITEMS VALUES (12, 2, 'CAKE', 1, 3.25, 0);
)";

// The members are static because googletest builds a new fixture object for every test, while the
// database has to last from the first test to the last.
class FirebirdDataset : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        db = new Database(pos::testing::createFirebird(*dir, QStringLiteral("dsfb"), QString::fromUtf8(kSchema)));
    }
    static void TearDownTestSuite()
    {
        // The teardown order matters: the database goes first, then its object, and last the
        // folder it was created in.
        db->remove();
        delete db;
        delete dir;
    }
    static QTemporaryDir *dir;
    static Database *db;
};
QTemporaryDir *FirebirdDataset::dir = nullptr;
Database *FirebirdDataset::db = nullptr;

TEST_F(FirebirdDataset, ProcedureReturnsItsOutputParameter)
{
    // A lookup that missed the lower-case name would give an invalid value, toInt would make it 0,
    // and the check for a positive number would catch it.
    const int a = db->execProcedure(QStringLiteral("GETNEXTC")).value(QStringLiteral("myjid")).toInt();
    const int b = db->execProcedure(QStringLiteral("GETNEXTC")).value(QStringLiteral("MYJID")).toInt();
    EXPECT_GT(a, 0);
    EXPECT_EQ(b, a + 1);
    EXPECT_THROW(db->execProcedure(QStringLiteral("NOSUCHPROC")), DbError);
    // The same statement as a query answers its one row.
    const Rows rows = db->query(QStringLiteral("EXECUTE PROCEDURE GETNEXTC"));
    ASSERT_EQ(rows.size(), 1);
    // This is the third draw from the same generator, so it follows b by one.
    EXPECT_EQ(rows.first().value(QStringLiteral("MYJID")).toInt(), b + 1);
    // The argument must be a plain procedure name. ITEMS has to survive this call, since later
    // tests read it.
    EXPECT_THROW(db->execProcedure(QStringLiteral("GETNEXTC; DROP TABLE ITEMS")), DbError);
}

TEST_F(FirebirdDataset, NumericValuesRoundTripExactly)
{
    Dataset ds(*db);
    ds.setTableName(QStringLiteral("ITEMS"));
    ds.open();
    // The values use up to the four decimals of NUMERIC(18,4). The last one has 16 significant
    // digits, more than the 15 a double is sure to keep, so a detour through floating point could
    // show.
    const char *values[] = {"36.45", "3.6122", "-0.0001", "0.0003", "123456789012.3456"};
    int id = 100;
    for (const char *v : values) {
        ds.append();
        ds.field(QStringLiteral("ID")).setInt(id++);
        ds.field(QStringLiteral("QTY")).setCurrency(Currency::fromString(QString::fromLatin1(v)));
        ds.post();
    }
    // A second dataset reads the rows from the database, so the check doesn't rest on values still
    // held by the one that wrote them.
    Dataset check(*db);
    check.setTableName(QStringLiteral("ITEMS"));
    check.open();
    id = 100;
    for (const char *v : values) {
        ASSERT_TRUE(check.locate(QStringLiteral("ID"), id++));
        EXPECT_EQ(check.field(QStringLiteral("QTY")).asCurrency().toString(),
                  Currency::fromString(QString::fromLatin1(v)).toString());
    }
    // The statement path reads the same values exactly.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT QTY FROM ITEMS WHERE ID = 102")).value<Currency>().raw(), -1);
    // IDs count up from 100, so 101 is the second value, 3.6122. Firebird makes the text here,
    // which shows the stored number without a client conversion. Row 102 above holds -0.0001,
    // which is raw -1 because Currency counts in ten-thousandths.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT CAST(QTY AS VARCHAR(30)) FROM ITEMS WHERE ID = 101")).toString(),
              QStringLiteral("3.6122"));
    db->exec(QStringLiteral("DELETE FROM ITEMS WHERE ID >= 100"));
}

TEST_F(FirebirdDataset, PostByKeyBindsValuesWithQuotes)
{
    Dataset ds(*db);
    ds.setTableName(QStringLiteral("currfac")); // any letter case finds the table
    ds.open();
    // No key was named, so the dataset has found it from the table.
    EXPECT_EQ(ds.keyFields(), QStringList{QStringLiteral("ID")});
    ASSERT_TRUE(ds.locate(QStringLiteral("ID"), 2));
    ds.edit();
    // Pasted into the statement, the first quote would end the literal. Reading the same text back
    // and still counting two tickets shows that it travelled as a bound value.
    ds.field(QStringLiteral("NAME")).setString(QStringLiteral("O'Neil'); DELETE FROM CURRFAC; --"));
    ds.post();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT NAME FROM CURRFAC WHERE ID = 2")).toString(),
              QStringLiteral("O'Neil'); DELETE FROM CURRFAC; --"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CURRFAC")).toInt(), 2);
    // A row changed underneath is reported, not silently lost.
    db->exec(QStringLiteral("DELETE FROM ITEMS WHERE ID = 999"));
    db->exec(QStringLiteral("INSERT INTO ITEMS (ID, CURRFAC, ITEM) VALUES (999, 9, 'X')"));
    Dataset items(*db);
    items.setTableName(QStringLiteral("ITEMS"));
    items.open();
    ASSERT_TRUE(items.locate(QStringLiteral("ID"), 999));
    // The open dataset still holds its copy of row 999. The update by key then finds no row to
    // change, and post has to throw.
    db->exec(QStringLiteral("DELETE FROM ITEMS WHERE ID = 999"));
    items.edit();
    items.field(QStringLiteral("ITEM")).setString(QStringLiteral("Y"));
    EXPECT_THROW(items.post(), DbError);
    items.cancel();
}

TEST_F(FirebirdDataset, InsertedTicketShowsDatabaseNumberAfterRefresh)
{
    Dataset ds(*db);
    ds.setTableName(QStringLiteral("CURRFAC"));
    ds.setIndexFieldNames(QStringLiteral("ID"));
    // The handler runs inside append, which is why the ID can be read straight afterwards. Adding
    // 1000 keeps it clear of the seeded tickets.
    ds.onNewRecord = [this](Dataset &d) {
        d.field(QStringLiteral("ID")).setInt(db->execProcedure(QStringLiteral("GETNEXTC")).value(QStringLiteral("MYJID")).toInt() + 1000);
        d.field(QStringLiteral("IACTIVE")).setString(QStringLiteral("False"));
    };
    // Rereading after the post brings in the AUTONO value set by the trigger, and the new row must
    // stay current through it.
    ds.afterPost = [](Dataset &d) { d.refresh(); };
    ds.open();
    ds.append();
    const int id = ds.field(QStringLiteral("ID")).asInt();
    ds.field(QStringLiteral("CREATETIME")).setDateTime(QDateTime(QDate(1899, 12, 30), QTime(13, 45, 10)));
    ds.post();
    EXPECT_EQ(ds.field(QStringLiteral("ID")).asInt(), id);
    EXPECT_FALSE(ds.field(QStringLiteral("AUTONO")).isNull());
    EXPECT_EQ(ds.field(QStringLiteral("CREATETIME")).asDateTime().time(), QTime(13, 45, 10));
    ds.remove();
}

TEST_F(FirebirdDataset, RefreshRowShowsTheTicketNumberAsAFullReadWould)
{
    Dataset ds(*db);
    ds.setTableName(QStringLiteral("CURRFAC"));
    ds.setIndexFieldNames(QStringLiteral("ID"));
    ds.open();
    ds.append();
    // The offset of 2000 makes this the highest ID, so the row sorts last and recNo must equal
    // recordCount.
    const int id = db->execProcedure(QStringLiteral("GETNEXTC")).value(QStringLiteral("MYJID")).toInt() + 2000;
    ds.field(QStringLiteral("ID")).setInt(id);
    // Raw 123456789 stands for 12345.6789.
    ds.field(QStringLiteral("TOTAL")).setCurrency(Currency::fromRaw(123456789));
    ds.post();
    ds.refreshRow();
    EXPECT_EQ(ds.field(QStringLiteral("ID")).asInt(), id);
    EXPECT_EQ(ds.field(QStringLiteral("AUTONO")).asInt(),
              db->scalar(QStringLiteral("SELECT AUTONO FROM CURRFAC WHERE ID = %1").arg(id)).toInt());
    EXPECT_FALSE(ds.field(QStringLiteral("AUTONO")).isNull());
    // A full read by a new dataset is the yardstick: after refreshRow every cell, in the same
    // order, must match it.
    Dataset fresh(*db);
    fresh.setTableName(QStringLiteral("CURRFAC"));
    fresh.setIndexFieldNames(QStringLiteral("ID"));
    fresh.open();
    ASSERT_EQ(ds.recordCount(), fresh.recordCount());
    EXPECT_EQ(ds.recNo(), ds.recordCount());
    for (int r = 0; r < ds.recordCount(); ++r)
        for (int c = 0; c < ds.fieldCount(); ++c)
            EXPECT_EQ(ds.valueAt(r, c), fresh.valueAt(r, c)) << r << " " << ds.fieldNames()[c].toStdString();
    ds.remove();
}

TEST_F(FirebirdDataset, DetailFollowsTheMaster)
{
    Dataset master(*db);
    master.setTableName(QStringLiteral("CURRFAC"));
    master.setIndexFieldNames(QStringLiteral("ID"));
    Dataset items(*db);
    items.setTableName(QStringLiteral("ITEMS"));
    items.setIndexFieldNames(QStringLiteral("CURRFAC;ID"));
    items.setMaster(&master, {QStringLiteral("ID")}, {QStringLiteral("CURRFAC")});
    master.open();
    items.open();
    EXPECT_EQ(items.recordCount(), 2);
    master.next();
    EXPECT_EQ(items.recordCount(), 1);
    EXPECT_EQ(items.field(QStringLiteral("ITEM")).asString(), QStringLiteral("CAKE"));
    // A new line takes the master's key.
    items.append();
    // Only the ID is set here. CURRFAC comes from the link, and the master stands on ticket 2.
    items.field(QStringLiteral("ID")).setInt(13);
    items.post();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT CURRFAC FROM ITEMS WHERE ID = 13")).toInt(), 2);
    items.remove();
    master.first();
    EXPECT_EQ(items.recordCount(), 2);
}

TEST_F(FirebirdDataset, CachedUpdatesApplyAsOneTransaction)
{
    Dataset ds(*db);
    ds.setTableName(QStringLiteral("ITEMS"));
    ds.setCachedUpdates(true);
    ds.open();
    const int before = ds.recordCount();
    ds.append();
    ds.field(QStringLiteral("ID")).setInt(50);
    ds.field(QStringLiteral("ITEM")).setString(QStringLiteral("NEW"));
    ds.post();
    ds.append();
    // The cache accepts the duplicate key, since only the database can object, and that happens at
    // applyUpdates.
    ds.field(QStringLiteral("ID")).setInt(10); // collides with an existing line
    ds.post();
    ASSERT_TRUE(ds.locate(QStringLiteral("ID"), 11));
    ds.edit();
    ds.field(QStringLiteral("QTY")).setCurrency(Currency::fromInt(9));
    ds.post();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM ITEMS")).toInt(), before); // nothing written yet
    EXPECT_THROW(ds.applyUpdates(), DbError);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM ITEMS WHERE ID = 50")).toInt(), 0);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT QTY FROM ITEMS WHERE ID = 11")).value<Currency>(), Currency::fromInt(1));
    EXPECT_TRUE(ds.updatesPending());
    // Mend the colliding row; the cache still holds everything.
    ASSERT_TRUE(ds.locate(QStringLiteral("ITEM"), QVariant()));
    // The row was found by its empty ITEM because two cached rows now carry ID 10.
    ds.edit();
    ds.field(QStringLiteral("ID")).setInt(51);
    ds.post();
    ds.applyUpdates();
    EXPECT_FALSE(ds.updatesPending());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM ITEMS WHERE ID IN (50, 51)")).toInt(), 2);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT QTY FROM ITEMS WHERE ID = 11")).value<Currency>(), Currency::fromInt(9));
    // Puts back the three seeded lines and their quantities for the tests that follow.
    db->exec(QStringLiteral("DELETE FROM ITEMS WHERE ID IN (50, 51)"));
    db->exec(QStringLiteral("UPDATE ITEMS SET QTY = 1 WHERE ID = 11"));
}

TEST_F(FirebirdDataset, SqlTextLinesWithParameters)
{
    Dataset q(*db);
    q.setSql(QStringList{QStringLiteral("select * from items"), QStringLiteral("where currfac = :tick")});
    q.setParam(QStringLiteral("TICK"), 1);
    q.open();
    EXPECT_EQ(q.recordCount(), 2);
    q.close();
    // Lines count from 0, so this replaces the where clause and keeps the select. Parameter names
    // match in any letter case, as TICK did for :tick above.
    q.setSqlLine(1, QStringLiteral("where item = :item"));
    q.setParam(QStringLiteral("item"), QStringLiteral("CAKE"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(QStringLiteral("price")).asCurrency(), Currency::fromString(QStringLiteral("3.25")));
}

TEST_F(FirebirdDataset, NestedTransactionRolledBackInsideFailsTheOuterCommit)
{
    db->begin();
    db->exec(QStringLiteral("INSERT INTO ITEMS (ID, ITEM) VALUES (70, 'A')"));
    db->begin();
    // The inner rollback dooms the outer transaction too. Further statements throw, and commit
    // throws as well but still ends the transaction, so row 70, inserted before the inner begin,
    // is gone.
    db->rollback();
    EXPECT_THROW(db->exec(QStringLiteral("INSERT INTO ITEMS (ID, ITEM) VALUES (71, 'B')")), DbError);
    EXPECT_THROW(db->commit(), DbError);
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM ITEMS WHERE ID IN (70, 71)")).toInt(), 0);
}

} // namespace
