/*
 * Drives DatasetModel, the Qt table model over a Dataset, on an in-memory SQLite table with two
 * accounts. Cells are read and written through the model, while other changes are made on the
 * dataset to see which signals the model sends. The model works on the fixture's dataset by
 * pointer, so the cursor, state and events of that dataset are shared with the test.
 */
#include "core/db/datasetmodel.h"

#include "core/db/dataset.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

using namespace pos;
using namespace pos::db;

namespace {

class DatasetModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = Database::openSqlite(QStringLiteral(":memory:"), QStringLiteral("model_test"));
        db.exec(QStringLiteral("CREATE TABLE sub (SID VARCHAR(20) PRIMARY KEY, SNAME VARCHAR(50), RATE REAL, SEEN TIMESTAMP)"));
        db.exec(QStringLiteral("INSERT INTO sub VALUES ('5300001', 'Cash', 1.5, '2026-12-24T00:00:00.000'), "
                               "('7010001', 'Sales', 36.45, NULL)"));
        ds = std::make_unique<Dataset>(db);
        ds->setTableName(QStringLiteral("sub"));
        ds->setIndexFieldNames(QStringLiteral("SID"));
        ds->open();
    }
    void TearDown() override
    {
        // The dataset works on this database, so it is released before the database is removed.
        ds.reset();
        db.remove();
    }
    Database db;
    std::unique_ptr<Dataset> ds;
};

TEST_F(DatasetModelTest, ShowsTheRowsWithCaptionsAndFormats)
{
    DatasetModel model(ds.get());
    // The list sets both which fields show and their order, so column 1 is RATE. SID stays hidden.
    model.setColumns({QStringLiteral("SNAME"), QStringLiteral("RATE"), QStringLiteral("SEEN")});
    model.setHeader(QStringLiteral("sname"), QStringLiteral("Account"));
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Account"));
    // A column without a caption shows its field name.
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("RATE"));
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("36.45"));
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), QStringLiteral("24/12/2026"));
    // The function replaces the default text for all columns, so fields other than RATE are passed
    // on to displayText.
    model.setDisplayFormat([](const QString &field, const QVariant &v) {
        return field == QLatin1String("RATE") ? QString::number(v.value<Currency>().toDouble(), 'f', 2) : displayText(v);
    });
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("1.50"));
}

TEST_F(DatasetModelTest, EditsGoThroughTheDataset)
{
    DatasetModel model(ds.get());
    model.setColumns({QStringLiteral("SNAME"), QStringLiteral("RATE")});
    int posts = 0;
    ds->afterPost = [&](Dataset &) { ++posts; };
    // One call edits and posts the row, hence the single afterPost, and it moves the dataset to
    // row 2.
    EXPECT_TRUE(model.setData(model.index(1, 0), QStringLiteral("Sales (bar)")));
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(ds->recNo(), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT SNAME FROM sub WHERE SID = '7010001'")).toString(), QStringLiteral("Sales (bar)"));
    // Text that is no number is refused. The model must also end the edit it began, leaving the
    // dataset in Browse.
    EXPECT_FALSE(model.setData(model.index(1, 1), QStringLiteral("abc")));
    EXPECT_FALSE(model.lastError().isEmpty());
    EXPECT_EQ(ds->state(), Dataset::State::Browse);
    EXPECT_TRUE(model.setData(model.index(0, 1), QStringLiteral("2.25")));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT RATE FROM sub WHERE SID = '5300001'")).value<Currency>(),
              Currency::fromString(QStringLiteral("2.25")));
}

TEST_F(DatasetModelTest, FollowsTheDatasetAndWaitsForSuspendedWalks)
{
    DatasetModel model(ds.get());
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    ds->append();
    EXPECT_EQ(model.rowCount(), 3); // the new row shows while it is inserted
    ds->field(QStringLiteral("SID")).setString(QStringLiteral("4420001"));
    ds->post();
    EXPECT_EQ(model.rowCount(), 3);
    ds->first();
    ds->edit();
    ds->field(QStringLiteral("SNAME")).setString(QStringLiteral("Till"));
    EXPECT_GE(changes.count(), 1);
    ds->post();
    // Taken after the earlier edits, so that only signals from the suspended walk are compared.
    const int before = int(resets.count());
    ds->disableControls();
    for (ds->first(); !ds->eof(); ds->next()) {
        ds->edit();
        ds->field(QStringLiteral("RATE")).setInt(1);
        ds->post();
    }
    // The walk ended on the last of three rows, which is removed here, leaving two.
    ds->remove();
    EXPECT_EQ(resets.count(), before);
    ds->enableControls();
    // Three edits and a removal are announced together by a single reset.
    EXPECT_EQ(resets.count(), before + 1);
    EXPECT_EQ(model.rowCount(), 2);
    ds->close();
    EXPECT_EQ(model.rowCount(), 0);
}

} // namespace
