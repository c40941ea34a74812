/*
 * Checks Dataset in detail on a small SQLite file that is built anew for every test. The tests
 * choose a table or SQL text, set order, filter, master link or events, open the dataset and then
 * move, edit and post. What was written is checked with separate statements on the Database, while
 * cursor and cache behaviour is checked on the dataset itself. Refresh tests change rows behind
 * the dataset's back and compare it with one opened afterwards.
 */
#include "core/db/dataset.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <vector>

using namespace pos;
using namespace pos::db;

namespace {

// Holds four tickets in tick and their lines in line. The tests rely on the seeded values: ticket
// 3 has a null STATE and no lines, and ticket 4 has three.
class SqliteDataset : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs without
        // its folder.
        ASSERT_TRUE(dir.isValid());
        db = Database::openSqlite(dir.filePath(QStringLiteral("t.sqlite")), QStringLiteral("ds_test"));
        db.exec(QStringLiteral("CREATE TABLE tick (ID INTEGER PRIMARY KEY, NAME VARCHAR(30), TOTAL REAL, STATE VARCHAR(5))"));
        db.exec(QStringLiteral("CREATE TABLE line (ID INTEGER PRIMARY KEY, TICK INTEGER, ITEM VARCHAR(20), QTY REAL, PRICE REAL, TOTAL REAL)"));
        fill();
    }
    // Kept apart from SetUp so that a test running several cases can empty both tables and seed
    // them again with the same IDs.
    void fill()
    {
        const char *ticks[][4] = {{"1", "Table 1", "12.5", "True"}, {"2", "Take away", "3.25", "C"},
                                  {"3", "O'Brien", "0", nullptr}, {"4", "Table 4", "7", "False"}};
        // A null pointer in the fourth place becomes an invalid QVariant, which is stored as NULL.
        // That gives ticket 3 its missing STATE.
        for (auto &t : ticks)
            db.exec(QStringLiteral("INSERT INTO tick VALUES (:id, :n, :t, :s)"),
                    {{"id", QString::fromLatin1(t[0])}, {"n", QString::fromLatin1(t[1])},
                     {"t", QString::fromLatin1(t[2]).toDouble()}, {"s", t[3] ? QVariant(QString::fromLatin1(t[3])) : QVariant()}});
        int id = 100;
        // The lines get IDs 100 to 105: two for ticket 1, one for ticket 2, none for ticket 3 and
        // three for ticket 4.
        for (int tick : {1, 1, 2, 4, 4, 4})
            db.exec(QStringLiteral("INSERT INTO line VALUES (:id, :t, :i, 1, 2, 2)"),
                    {{"id", id++}, {"t", tick}, {"i", QStringLiteral("IT%1").arg(id)}});
    }
    void TearDown() override { db.remove(); }

    // Members are destroyed in reverse order, so declaring the folder first lets it outlive the
    // database object.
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
    // Stepping past the end leaves the record number on the last row, and prior then goes to row 3
    // rather than back to row 4.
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
    // Starting on row 2 makes a failed search visible if it moved the cursor to the first or last
    // row.
    ASSERT_TRUE(ds.locate(QStringLiteral("ID"), 2));
    EXPECT_FALSE(ds.locate(QStringLiteral("NAME"), QStringLiteral("table 1"))); // exact case
    EXPECT_EQ(ds.field(QStringLiteral("ID")).asInt(), 2);
    // All named fields have to match in the same row. Table 4 exists, but its STATE is False.
    EXPECT_FALSE(ds.locate(QStringList{"NAME", "STATE"}, QVariantList{"Table 4", "True"}));
    EXPECT_EQ(ds.field(QStringLiteral("ID")).asInt(), 2);
    EXPECT_TRUE(ds.locate(QStringList{"NAME", "STATE"}, QVariantList{"Table 4", "False"}));
    EXPECT_EQ(ds.field(QStringLiteral("ID")).asInt(), 4);
    // The column is REAL and the key a Currency, so the two must be compared as numbers.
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
    // The quotes and the semicolon must arrive as plain text. The table still answering with four
    // rows shows that nothing in it was executed.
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
    // Post leaves the new row current, so this deletes ticket 9. A query without a row then gives
    // an invalid value.
    ds.remove();
    EXPECT_FALSE(db.scalar(QStringLiteral("SELECT NAME FROM tick WHERE ID = 9")).isValid());
}

} // namespace

namespace {

struct FilterCase
{
    const char *expression;
    // Expected IDs in ascending order, because the dataset is sorted by ID.
    QList<int> ids;
};

TEST_F(SqliteDataset, FilterExpressionsSelectRows)
{
    // Filters use plain true and false instead of SQL's unknown. Ticket 3 with its null STATE
    // therefore passes both the <> case and the negated or. A not covers just the comparison or
    // bracket after it: with totals 12.5, 3.25, 0 and 7, the >= 3.25 case loses only ticket 4.
    const FilterCase cases[] = {
        {"STATE = 'True'", {1}},
        {"STATE <> 'True'", {2, 3, 4}}, // a null state differs from 'True'
        {"STATE is null", {3}},
        {"STATE is not null", {1, 2, 4}},
        {"not (STATE = 'C' or STATE = 'False')", {1, 3}},
        {"(STATE = 'C' or STATE = 'False') and TOTAL > 5", {4}},
        {"TOTAL >= 3.25 and not TOTAL = 7", {1, 2}},
        {"NAME = 'O''Brien'", {3}},
        {"name = 'table 1'", {}}, // text compares exactly
        {"TOTAL = '12.5'", {1}},
        {"ID <= 2 or ID > 3", {1, 2, 4}},
    };
    Dataset ds(db);
    ds.setTableName(QStringLiteral("tick"));
    ds.setIndexFieldNames(QStringLiteral("ID"));
    ds.open();
    for (const FilterCase &c : cases) {
        ds.setFilter(QString::fromLatin1(c.expression));
        ds.setFiltered(true);
        QList<int> ids;
        for (ds.first(); !ds.eof(); ds.next())
            ids << ds.field(QStringLiteral("ID")).asInt();
        EXPECT_EQ(ids, c.ids) << c.expression;
        // The count must cover the rows that pass the filter, not the rows that were read.
        EXPECT_EQ(ds.recordCount(), c.ids.size()) << c.expression;
        // Filtering is switched off so that the next expression is set on the unfiltered dataset,
        // and so that the count after the loop is four again.
        ds.setFiltered(false);
    }
    EXPECT_EQ(ds.recordCount(), 4);
}

TEST_F(SqliteDataset, BadFilterExpressionsAreReported)
{
    Dataset ds(db);
    ds.setTableName(QStringLiteral("tick"));
    ds.open();
    // Each entry breaks the grammar in its own way, such as a missing value, an open quote or
    // bracket, a missing operator or an unknown column. The empty one comes last because it is
    // valid and leaves no filter behind for the final count.
    const char *bad[] = {"STATE = ", "STATE = 'True", "(STATE = 'C'", "STATE 'C'", "and STATE = 'C'",
                         "STATE = 'C' STATE", "STATE is 'C'", "NOSUCH = 'x'", "STATE == 'C'", ""};
    for (const char *b : bad) {
        if (!*b) {
            EXPECT_NO_THROW(ds.setFilter(QString())); // an empty filter clears it
            continue;
        }
        // A try block is used instead of EXPECT_THROW because the error must also carry a message.
        // ADD_FAILURE lets the remaining expressions run.
        try {
            ds.setFilter(QString::fromLatin1(b));
            ADD_FAILURE() << "accepted: " << b;
        } catch (const DbError &e) {
            EXPECT_FALSE(e.message().isEmpty()) << b;
        }
    }
    // With no expression set, filtering lets all four rows through.
    ds.setFiltered(true);
    EXPECT_EQ(ds.recordCount(), 4);
}

TEST_F(SqliteDataset, FieldChangeFiresOnEveryAssignmentIncludingNestedOnes)
{
    Dataset ds(db);
    ds.setTableName(QStringLiteral("line"));
    QStringList fired;
    // Setting QTY sets PRICE, whose own handler sets TOTAL. TOTAL has no handler, so the chain
    // ends there.
    ds.setOnChange(QStringLiteral("QTY"), [&](Field f) {
        fired << QStringLiteral("QTY=") + f.asString();
        // The price rule runs inside the quantity's change.
        f.dataset()->field(QStringLiteral("PRICE")).setCurrency(Currency::fromString(QStringLiteral("1.5")));
    });
    ds.setOnChange(QStringLiteral("price"), [&](Field f) {
        fired << QStringLiteral("PRICE=") + f.asString();
        Dataset &d = *f.dataset();
        // This needs QTY to hold its new value already while its change is being reported: 2 * 1.5
        // gives 3.
        d.field(QStringLiteral("TOTAL")).setCurrency(d.field(QStringLiteral("QTY")).asCurrency() * f.asCurrency());
    });
    ds.open();
    ds.append();
    ds.field(QStringLiteral("ID")).setInt(200);
    ds.field(QStringLiteral("QTY")).setInt(2);
    ds.field(QStringLiteral("QTY")).setInt(2); // same value again
    // Assigning an equal value counts as a change too, so the pair appears twice.
    EXPECT_EQ(fired, (QStringList{"QTY=2", "PRICE=1.5", "QTY=2", "PRICE=1.5"}));
    EXPECT_EQ(ds.field(QStringLiteral("TOTAL")).asCurrency(), Currency::fromInt(3));
    ds.post();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT TOTAL FROM line WHERE ID = 200")).value<Currency>(), Currency::fromInt(3));
    // Post has ended the edit, and a field can be assigned only while a row is being edited or
    // inserted.
    EXPECT_THROW(ds.field(QStringLiteral("QTY")).setInt(1), DbError); // not in edit mode
}

TEST_F(SqliteDataset, CalculatedFieldsFollowTheRow)
{
    Dataset ds(db);
    ds.setTableName(QStringLiteral("line"));
    // The calculated column is declared before open and has no counterpart in the table.
    ds.addCalculatedField(QStringLiteral("pricedisc"));
    ds.onCalcFields = [](Dataset &d) {
        d.field(QStringLiteral("pricedisc"))
            .setCurrency(d.field(QStringLiteral("PRICE")).asCurrency() * Currency::fromString(QStringLiteral("0.9")));
    };
    ds.open();
    // The first line has a price of 2, and 2 * 0.9 is 1.8.
    EXPECT_EQ(ds.field(QStringLiteral("PRICEDISC")).asCurrency(), Currency::fromString(QStringLiteral("1.8")));
    EXPECT_TRUE(ds.field(QStringLiteral("pricedisc")).isCalculated());
    ds.edit();
    ds.field(QStringLiteral("PRICE")).setInt(10);
    // The value is worked out again during the edit, before any post: 10 * 0.9 is 9.
    EXPECT_EQ(ds.field(QStringLiteral("pricedisc")).asCurrency(), Currency::fromInt(9));
    ds.post(); // the calculated column is not written
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PRICE FROM line WHERE ID = 100")).value<Currency>(), Currency::fromInt(10));
}

TEST_F(SqliteDataset, SqlDetailReopensWithTheMastersKey)
{
    Dataset master(db);
    master.setTableName(QStringLiteral("tick"));
    master.setIndexFieldNames(QStringLiteral("ID"));
    Dataset detail(db);
    detail.setSql(QStringList{QStringLiteral("select * from line"), QStringLiteral("where TICK = :ID order by ID")});
    // For a detail with SQL text the second list names the parameter to fill, here :ID, which the
    // query compares with TICK.
    detail.setMaster(&master, {QStringLiteral("ID")}, {QStringLiteral("ID")});
    int opens = 0;
    detail.afterOpen = [&](Dataset &) { ++opens; };
    master.open();
    detail.open();
    // Line counts for tickets 1 to 4, in the order the master walks them.
    const QList<int> expected = {2, 1, 0, 3};
    QList<int> counts;
    for (master.first(); !master.eof(); master.next())
        counts << detail.recordCount();
    EXPECT_EQ(counts, expected);
    // A walk with the views suspended leaves the detail alone until the end.
    master.first();
    // Reset after the move to the first row, so that only openings caused by the suspended walk
    // are counted.
    opens = 0;
    master.disableControls();
    master.next();
    master.next();
    EXPECT_EQ(opens, 0);
    master.enableControls();
    // Two steps lead to ticket 3, but the detail opens once, for the row where the walk ended.
    // Ticket 3 has no lines, hence the count of 0 below.
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(detail.recordCount(), 0);
}

TEST_F(SqliteDataset, TableDetailIsEmptyForANewMasterRowAndReturnsOnCancel)
{
    Dataset master(db);
    master.setTableName(QStringLiteral("tick"));
    master.setIndexFieldNames(QStringLiteral("ID"));
    // Gives the new master row its key during append, so the detail already has a value to follow
    // before the post.
    master.onNewRecord = [](Dataset &d) { d.field(QStringLiteral("ID")).setInt(77); };
    Dataset lines(db);
    lines.setTableName(QStringLiteral("line"));
    lines.setMaster(&master, {QStringLiteral("ID")}, {QStringLiteral("TICK")});
    master.open();
    lines.open();
    ASSERT_TRUE(master.locate(QStringLiteral("ID"), 4));
    EXPECT_EQ(lines.recordCount(), 3);
    master.append();
    // No line belongs to ticket 77 yet, so the three lines of ticket 4 must disappear.
    EXPECT_EQ(lines.recordCount(), 0);
    // Cancelling returns to the row that was current before append, and the detail goes back with
    // it.
    master.cancel();
    EXPECT_EQ(master.field(QStringLiteral("ID")).asInt(), 4);
    EXPECT_EQ(lines.recordCount(), 3);
    // The master row is posted before a line is added, so the line refers to a ticket that is
    // already stored.
    master.append();
    master.post();
    lines.append(); // takes the new ticket's key
    lines.field(QStringLiteral("ID")).setInt(300);
    lines.post();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT TICK FROM line WHERE ID = 300")).toInt(), 77);
}

TEST_F(SqliteDataset, CachedUpdatesCancelledLeaveTheTableAndRowsAsBefore)
{
    Dataset ds(db);
    ds.setTableName(QStringLiteral("tick"));
    ds.setIndexFieldNames(QStringLiteral("ID"));
    ds.setCachedUpdates(true);
    ds.open();
    ds.edit();
    ds.field(QStringLiteral("NAME")).setString(QStringLiteral("changed"));
    ds.post();
    // The last row is ticket 4. One removal and one insertion leave the count at 4, so the count
    // alone can't tell whether the changes were undone. The checks after cancelUpdates look at
    // each row.
    ds.last();
    ds.remove();
    ds.append();
    ds.field(QStringLiteral("ID")).setInt(30);
    ds.post();
    EXPECT_TRUE(ds.updatesPending());
    EXPECT_EQ(ds.recordCount(), 4);
    ds.cancelUpdates();
    EXPECT_FALSE(ds.updatesPending());
    EXPECT_EQ(ds.recordCount(), 4);
    ds.first();
    EXPECT_EQ(ds.field(QStringLiteral("NAME")).asString(), QStringLiteral("Table 1"));
    EXPECT_FALSE(ds.locate(QStringLiteral("ID"), 30));
    EXPECT_TRUE(ds.locate(QStringLiteral("ID"), 4));
    // Nothing reached the table at any point, since cached posts and removals wait for
    // applyUpdates.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT NAME FROM tick WHERE ID = 1")).toString(), QStringLiteral("Table 1"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tick")).toInt(), 4);
}

TEST_F(SqliteDataset, RefreshKeepsTheCurrentRowByKey)
{
    Dataset ds(db);
    ds.setTableName(QStringLiteral("tick"));
    ds.setIndexFieldNames(QStringLiteral("NAME"));
    ds.open();
    ASSERT_TRUE(ds.locate(QStringLiteral("ID"), 4));
    // This name sorts before the others and pushes ticket 4 from the third to the fourth place. A
    // refresh that kept the position instead of the key would land on another row.
    db.exec(QStringLiteral("INSERT INTO tick VALUES (0, 'AAA first', 1, 'C')"));
    db.exec(QStringLiteral("UPDATE tick SET TOTAL = 8 WHERE ID = 4"));
    ds.refresh();
    EXPECT_EQ(ds.recordCount(), 5);
    EXPECT_EQ(ds.field(QStringLiteral("ID")).asInt(), 4);
    EXPECT_EQ(ds.field(QStringLiteral("TOTAL")).asCurrency(), Currency::fromInt(8));
}

TEST_F(SqliteDataset, EventsAbortTheirOperation)
{
    Dataset ds(db);
    ds.setTableName(QStringLiteral("tick"));
    // A handler stops an operation by throwing, and the exception reaches the caller of post or
    // remove.
    ds.beforePost = [](Dataset &d) {
        if (d.field(QStringLiteral("NAME")).asString().isEmpty())
            throw DbError(QStringLiteral("A name is needed."));
    };
    int deleted = 0;
    ds.beforeDelete = [](Dataset &d) {
        if (d.field(QStringLiteral("STATE")).asString() == QLatin1String("True"))
            throw DbError(QStringLiteral("The table is open."));
    };
    ds.afterDelete = [&](Dataset &) { ++deleted; };
    ds.open();
    ds.append();
    ds.field(QStringLiteral("ID")).setInt(40);
    EXPECT_THROW(ds.post(), DbError);
    EXPECT_EQ(ds.state(), Dataset::State::Insert); // still editable
    // The refused post left the insert open, so it has to be dropped before moving on.
    ds.cancel();
    ASSERT_TRUE(ds.locate(QStringLiteral("ID"), 1));
    EXPECT_THROW(ds.remove(), DbError);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tick")).toInt(), 4);
    ASSERT_TRUE(ds.locate(QStringLiteral("ID"), 2));
    ds.remove();
    // Only the removal of ticket 2 went through. The refused one for ticket 1 must not have
    // reported a deletion.
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tick")).toInt(), 3);
}

TEST_F(SqliteDataset, TableWithoutKeyIsWrittenByRowid)
{
    db.exec(QStringLiteral("CREATE TABLE nokey (CODE VARCHAR(10), QTY REAL)"));
    // The first two rows are equal in every column, so no comparison of values could tell them
    // apart.
    db.exec(QStringLiteral("INSERT INTO nokey VALUES ('A', 1), ('A', 1), ('B', 2)"));
    Dataset ds(db);
    ds.setTableName(QStringLiteral("nokey"));
    ds.open();
    // SQLite's rowid serves to find the row but must not show up among the fields.
    EXPECT_EQ(ds.fieldNames(), (QStringList{"CODE", "QTY"}));
    ds.edit(); // the first of two equal rows
    ds.field(QStringLiteral("QTY")).setInt(5);
    ds.post();
    // Exactly one of the twins has changed.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM nokey WHERE QTY = 5")).toInt(), 1);
    ds.append();
    ds.field(QStringLiteral("CODE")).setString(QStringLiteral("C"));
    ds.post();
    // The row was just inserted by this dataset. To edit it without reopening, the dataset must
    // have learnt the new row's rowid at the post.
    ds.edit();
    ds.field(QStringLiteral("QTY")).setInt(7);
    ds.post();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT QTY FROM nokey WHERE CODE = 'C'")).toInt(), 7);
}

// Copies the visible rows cell by cell through valueAt. The dataset is const here, so its current
// row stays where it is and two datasets can be compared without disturbing either.
QList<QVariantList> rowsOf(const Dataset &ds)
{
    QList<QVariantList> rows;
    for (int r = 0; r < ds.recordCount(); ++r) {
        QVariantList row;
        for (int c = 0; c < ds.fieldCount(); ++c)
            row << ds.valueAt(r, c);
        rows << row;
    }
    return rows;
}

TEST_F(SqliteDataset, RefreshRowShowsWhatTheDatabaseFilledInAndReadsOnlyThatRow)
{
    // The trigger changes the row after the insert, so the posted values and the stored ones
    // differ until the row is read again.
    db.exec(QStringLiteral("CREATE TRIGGER tick_state AFTER INSERT ON tick WHEN NEW.STATE IS NULL "
                           "BEGIN UPDATE tick SET STATE = 'New' WHERE ID = NEW.ID; END"));
    Dataset ds(db);
    ds.setTableName(QStringLiteral("tick"));
    ds.setIndexFieldNames(QStringLiteral("ID"));
    ds.open();
    ds.append();
    ds.field(QStringLiteral("ID")).setInt(9);
    ds.field(QStringLiteral("NAME")).setString(QStringLiteral("Bar"));
    ds.post();
    // Post alone does not read the row back.
    EXPECT_TRUE(ds.field(QStringLiteral("STATE")).isNull());
    ds.refreshRow();
    EXPECT_EQ(ds.field(QStringLiteral("STATE")).asString(), QStringLiteral("New"));
    EXPECT_EQ(ds.recNo(), 5);
    // The row is the last one, yet rereading it must not count as running past the end.
    EXPECT_FALSE(ds.eof());

    Dataset fresh(db);
    fresh.setTableName(QStringLiteral("tick"));
    fresh.setIndexFieldNames(QStringLiteral("ID"));
    fresh.open();
    EXPECT_EQ(rowsOf(ds), rowsOf(fresh));

    // Other rows are not read again.
    db.exec(QStringLiteral("UPDATE tick SET TOTAL = 99 WHERE ID = 1"));
    // Ticket 9 is still current. Ticket 1 keeps its old total of 12.5, raw 125000, although the
    // table now says 99.
    ds.refreshRow();
    ds.first();
    EXPECT_EQ(ds.field(QStringLiteral("TOTAL")).asCurrency(), Currency::fromRaw(125000));
}

struct RefreshRowCase
{
    const char *name;
    QString index;                                   // order of the dataset
    QString filter;                                  // empty: none
    bool detail;                                     // lines of ticket 1 instead of tickets
    std::function<void(Database &, Dataset &)> act;  // after open, before refreshRow
    int currentId;                                   // ID of the current row afterwards
};

// Each case puts the current row out of place, runs refreshRow and compares the result with a
// dataset opened afterwards with the same settings.
TEST_F(SqliteDataset, RefreshRowDoesWhatRefreshDoesWhenTheRowLeavesItsPlace)
{
    const std::vector<RefreshRowCase> cases{
        {"inserted before rows it sorts after", QStringLiteral("ID"), QString(), false,
         [](Database &, Dataset &ds) {
             // An ASSERT inside a lambda leaves only the lambda, so the rest of the case still
             // runs after a failure here.
             ASSERT_TRUE(ds.locate(QStringLiteral("ID"), 2));
             // Insert puts the row ahead of ticket 2, but ID 10 sorts behind all others, so the
             // row has to move to the end.
             ds.insert();
             ds.field(QStringLiteral("ID")).setInt(10);
             ds.post();
         },
         10},
        {"sort column changed by the database", QStringLiteral("NAME"), QString(), false,
         [](Database &db, Dataset &ds) {
             ASSERT_TRUE(ds.locate(QStringLiteral("ID"), 1));
             // The new name sorts last. The row moves, and the cursor goes with it.
             db.exec(QStringLiteral("UPDATE tick SET NAME = 'ZZZ' WHERE ID = 1"));
         },
         1},
        {"row deleted underneath", QStringLiteral("ID"), QString(), false,
         [](Database &db, Dataset &ds) {
             ASSERT_TRUE(ds.locate(QStringLiteral("ID"), 2));
             // With its row gone, the cursor takes the next one, ticket 3.
             db.exec(QStringLiteral("DELETE FROM tick WHERE ID = 2"));
         },
         3},
        {"row no longer through the filter", QStringLiteral("ID"), QStringLiteral("TOTAL > 1"), false,
         [](Database &db, Dataset &ds) {
             ASSERT_TRUE(ds.locate(QStringLiteral("ID"), 2));
             // Tickets 1, 2 and 4 pass the filter at first. When ticket 2 drops out, the next
             // visible row is 4, as ticket 3 has a total of 0.
             db.exec(QStringLiteral("UPDATE tick SET TOTAL = 0 WHERE ID = 2"));
         },
         4},
        {"line moved to another ticket", QStringLiteral("TICK;ID"), QString(), true,
         [](Database &db, Dataset &ds) {
             ASSERT_TRUE(ds.locate(QStringLiteral("ID"), 100));
             db.exec(QStringLiteral("UPDATE line SET TICK = 2 WHERE ID = 100"));
         },
         101},
    };
    for (const RefreshRowCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The master stays on its first row, ticket 1, which is what the detail case relies on.
        Dataset master(db);
        master.setTableName(QStringLiteral("tick"));
        master.setIndexFieldNames(QStringLiteral("ID"));
        master.open();
        // Both datasets go through the same setup, so a difference between them can only come from
        // refreshRow.
        auto configure = [&](Dataset &ds) {
            ds.setTableName(c.detail ? QStringLiteral("line") : QStringLiteral("tick"));
            ds.setIndexFieldNames(c.index);
            if (c.detail)
                ds.setMaster(&master, {QStringLiteral("ID")}, {QStringLiteral("TICK")});
            if (!c.filter.isEmpty()) {
                ds.setFilter(c.filter);
                ds.setFiltered(true);
            }
            ds.open();
        };
        Dataset ds(db);
        configure(ds);
        c.act(db, ds);
        ds.refreshRow();
        Dataset fresh(db);
        configure(fresh);
        EXPECT_EQ(rowsOf(ds), rowsOf(fresh));
        EXPECT_EQ(ds.field(QStringLiteral("ID")).asInt(), c.currentId);
        // The cases share one database, and fill inserts fixed IDs, so both tables must be empty
        // before it runs again.
        db.exec(QStringLiteral("DELETE FROM tick"));
        db.exec(QStringLiteral("DELETE FROM line"));
        fill();
    }
}

} // namespace
