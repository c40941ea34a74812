#include "core/db/dataset.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace pos;
using namespace pos::db;

namespace {

class SqliteDataset : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = Database::openSqlite(dir.filePath(QStringLiteral("t.sqlite")), QStringLiteral("ds_test"));
        db.exec(QStringLiteral("CREATE TABLE tick (ID INTEGER PRIMARY KEY, NAME VARCHAR(30), TOTAL REAL, STATE VARCHAR(5))"));
        db.exec(QStringLiteral("CREATE TABLE line (ID INTEGER PRIMARY KEY, TICK INTEGER, ITEM VARCHAR(20), QTY REAL, PRICE REAL, TOTAL REAL)"));
        const char *ticks[][4] = {{"1", "Table 1", "12.5", "True"}, {"2", "Take away", "3.25", "C"},
                                  {"3", "O'Brien", "0", nullptr}, {"4", "Table 4", "7", "False"}};
        for (auto &t : ticks)
            db.exec(QStringLiteral("INSERT INTO tick VALUES (:id, :n, :t, :s)"),
                    {{"id", QString::fromLatin1(t[0])}, {"n", QString::fromLatin1(t[1])},
                     {"t", QString::fromLatin1(t[2]).toDouble()}, {"s", t[3] ? QVariant(QString::fromLatin1(t[3])) : QVariant()}});
        int id = 100;
        for (int tick : {1, 1, 2, 4, 4, 4})
            db.exec(QStringLiteral("INSERT INTO line VALUES (:id, :t, :i, 1, 2, 2)"),
                    {{"id", id++}, {"t", tick}, {"i", QStringLiteral("IT%1").arg(id)}});
    }
    void TearDown() override { db.remove(); }

    QTemporaryDir dir;
    Database db;
};

TEST_F(SqliteDataset, OpensTableAndWalksRows)
{
    Dataset ds(db);
    ds.setTableName(QStringLiteral("tick"));
    ds.setIndexFieldNames(QStringLiteral("ID"));
    ds.open();
    EXPECT_EQ(ds.recordCount(), 4);
    EXPECT_EQ(ds.keyFields(), QStringList{QStringLiteral("ID")});
    QStringList names;
    for (ds.first(); !ds.eof(); ds.next())
        names << ds.field(QStringLiteral("name")).asString();
    EXPECT_EQ(names, (QStringList{"Table 1", "Take away", "O'Brien", "Table 4"}));
    EXPECT_EQ(ds.recNo(), 4);
    ds.prior();
    EXPECT_EQ(ds.field(QStringLiteral("ID")).asInt(), 3);
    EXPECT_TRUE(ds.field(QStringLiteral("STATE")).isNull());
}

TEST_F(SqliteDataset, LocateKeepsTheRowWhenNothingMatches)
{
    Dataset ds(db);
    ds.setTableName(QStringLiteral("tick"));
    ds.open();
    ASSERT_TRUE(ds.locate(QStringLiteral("ID"), 2));
    EXPECT_FALSE(ds.locate(QStringLiteral("NAME"), QStringLiteral("table 1"))); // exact case
    EXPECT_EQ(ds.field(QStringLiteral("ID")).asInt(), 2);
    EXPECT_FALSE(ds.locate(QStringList{"NAME", "STATE"}, QVariantList{"Table 4", "True"}));
    EXPECT_EQ(ds.field(QStringLiteral("ID")).asInt(), 2);
    EXPECT_TRUE(ds.locate(QStringList{"NAME", "STATE"}, QVariantList{"Table 4", "False"}));
    EXPECT_EQ(ds.field(QStringLiteral("ID")).asInt(), 4);
    EXPECT_TRUE(ds.locate(QStringLiteral("TOTAL"), QVariant::fromValue(Currency::fromString(QStringLiteral("12.5")))));
    EXPECT_EQ(ds.field(QStringLiteral("ID")).asInt(), 1);
}

TEST_F(SqliteDataset, PostWritesByKeyWithBoundValues)
{
    Dataset ds(db);
    ds.setTableName(QStringLiteral("tick"));
    ds.open();
    ASSERT_TRUE(ds.locate(QStringLiteral("ID"), 3));
    ds.edit();
    ds.field(QStringLiteral("NAME")).setString(QStringLiteral("Mc'Donald's'; DROP TABLE tick; --"));
    ds.field(QStringLiteral("TOTAL")).setCurrency(Currency::fromString(QStringLiteral("36.45")));
    ds.post();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT NAME FROM tick WHERE ID = 3")).toString(),
              QStringLiteral("Mc'Donald's'; DROP TABLE tick; --"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tick")).toInt(), 4);
    ds.append();
    ds.field(QStringLiteral("ID")).setInt(9);
    ds.field(QStringLiteral("NAME")).setString(QStringLiteral("new"));
    ds.post();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT NAME FROM tick WHERE ID = 9")).toString(), QStringLiteral("new"));
    ds.remove();
    EXPECT_FALSE(db.scalar(QStringLiteral("SELECT NAME FROM tick WHERE ID = 9")).isValid());
}

} // namespace
