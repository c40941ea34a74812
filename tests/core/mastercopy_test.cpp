/*
 * Copies master data from a back office database into a LocalStore and checks what arrives and
 * what a failure leaves behind. A full copy runs eight named moves and lists them in done or
 * failedMoves; failed and error report a back office that cannot be reached, and skipped a
 * terminal that takes no copy. The fixture seeds the office before each test, while the tests
 * create the local store themselves under a unique connection name. Two tests make a good copy
 * first, because they compare with the older local rows.
 */
#include "core/mastercopy.h"

#include "core/db/dataset.h"
#include "core/db/localstore.h"
#include "support/testdatabases.h"

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QTemporaryDir>

using namespace pos;
using namespace pos::db;

namespace {

class MasterCopyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        office = test::TestDatabase::backoffice();
        Database &db = office->db();
        db.exec(QStringLiteral("INSERT INTO SUB (SID, SNAME, MID) VALUES ('5300001', 'Cash', '530')"));
        // The third text becomes YESNO, with nullptr stored as NULL. Only I2 has the exact NO that
        // keeps an item out; I3 without a value and I4 with small letters are copied.
        const char *stock[][3] = {{"I1", "Cola", "YES"}, {"I2", "Old tea", "NO"}, {"I3", "Cake", nullptr}, {"I4", "Soup", "no"}};
        for (auto &s : stock)
            db.exec(QStringLiteral("INSERT INTO STOCK (ITEM, DESCR1, YESNO, POSPRICE1) VALUES (:i, :d, :y, 36.45)"),
                    {{"i", QString::fromLatin1(s[0])}, {"d", QString::fromLatin1(s[1])},
                     {"y", s[2] ? QVariant(QString::fromLatin1(s[2])) : QVariant()}});
        db.exec(QStringLiteral("INSERT INTO BARCODES (BARCODE, ITEM, PACK, PRICE1) VALUES ('6001', 'I1', 6, 8.5)"));
        db.exec(QStringLiteral("INSERT INTO USER_ (USERNAME, PASS, UDESIGN) VALUES ('anna', '1234', 'True')"));
        db.exec(QStringLiteral("INSERT INTO CURR (CURRID, CURRNAME, CURRVAL) VALUES (2, 'EUR', 3.6122)"));
        db.exec(QStringLiteral("INSERT INTO DETDESCR (ID, MID, DESCR) VALUES (1, 1, 'Drinks')"));
        db.exec(QStringLiteral("INSERT INTO CONTACTLIST (ID, NAME) VALUES (7, 'Rita')"));
        db.exec(QStringLiteral("INSERT INTO COMPANY (ID, NAME1) VALUES (1, 'Cafe on the corner')"));
        ASSERT_TRUE(work.isValid());
    }

    // Sorted by ITEM, so the order in which the copy wrote its rows does not matter to the
    // comparison.
    QStringList localItems(LocalStore &store)
    {
        QStringList out;
        for (const Row &r : store.database().query(QStringLiteral("select ITEM from stock order by ITEM")))
            out << r.value(0).toString();
        return out;
    }

    std::unique_ptr<test::TestDatabase> office;
    QTemporaryDir work;
};

TEST_F(MasterCopyTest, CopiesEveryTableAndSkipsStockSwitchedOff)
{
    LocalStore store(work.path(), test::uniqueConnectionName(QStringLiteral("local")));
    const MasterCopyResult r = copyMasterData(office->db(), store, QStringLiteral("NO"));
    EXPECT_TRUE(r.ok()) << r.error.toStdString() << r.moveErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.done, (QStringList{"bmsub", "bmbar", "bmcomp", "bmcontact", "bmstock", "bmuser", "bmcurr", "bmdescr"}));
    EXPECT_EQ(localItems(store), (QStringList{"I1", "I3", "I4"})); // "no" is not "NO"
    Database local = store.database();
    EXPECT_EQ(local.scalar(QStringLiteral("select username from user_ where pass = '1234'")).toString(), QStringLiteral("anna"));
    // Four decimals, compared as Currency, so a copy that rounded the rate to 3.61 would fail.
    EXPECT_EQ(local.scalar(QStringLiteral("select CURRVAL from curr where CURRID = 2")).value<Currency>(),
              Currency::fromString(QStringLiteral("3.6122")));
    EXPECT_EQ(local.scalar(QStringLiteral("select NAME1 from COMPANY")).toString(), QStringLiteral("Cafe on the corner"));
    EXPECT_EQ(local.scalar(QStringLiteral("select PRICE1 from barcodes.db where barcode = '6001'")).value<Currency>(),
              Currency::fromString(QStringLiteral("8.5")));
    EXPECT_FALSE(store.hasTable(QStringLiteral("itinfo.db"))); // only the full refresh copies pictures
    const MasterCopyResult info = runMasterMove(office->db(), store, itemInfoMove());
    EXPECT_TRUE(info.ok());
    EXPECT_TRUE(store.hasTable(QStringLiteral("itinfo.db")));
}

// The match is exact: small letters or a trailing space mean the copy runs as usual. A skipped
// copy reports no finished moves and leaves no stock table, a normal one reports eight.
TEST_F(MasterCopyTest, ExternalTerminalSkipsTheCopyOnlyForExactYes)
{
    struct Case
    {
        const char *ext;
        bool copies;
    } cases[] = {{"YES", false}, {"yes", true}, {"", true}, {"YES ", true}};
    for (const Case &c : cases) {
        // A new folder for each case, otherwise the stock table of an earlier case would still be
        // there for hasTable to find.
        QTemporaryDir dir;
        LocalStore store(dir.path(), test::uniqueConnectionName(QStringLiteral("local")));
        const MasterCopyResult r = copyMasterData(office->db(), store, QString::fromLatin1(c.ext));
        EXPECT_EQ(r.skipped, !c.copies) << c.ext;
        EXPECT_EQ(r.done.size(), c.copies ? 8 : 0) << c.ext;
        store.open();
        EXPECT_EQ(store.hasTable(QStringLiteral("stock.db")), c.copies) << c.ext;
    }
}

// A broken table counts against its own move and not the whole copy: failed stays false, bmcomp is
// listed and the other seven of eight are done.
TEST_F(MasterCopyTest, FailingMoveKeepsItsTableAndTheOthersGoOn)
{
    LocalStore store(work.path(), test::uniqueConnectionName(QStringLiteral("local")));
    ASSERT_TRUE(copyMasterData(office->db(), store, QString()).ok());
    office->db().exec(QStringLiteral("DROP TABLE COMPANY"));
    // A change that has to arrive. bmstock comes after bmcomp in the list of moves, so seeing Cola
    // light locally shows that the copy went on past the failure.
    office->db().exec(QStringLiteral("UPDATE STOCK SET DESCR1 = 'Cola light' WHERE ITEM = 'I1'"));
    const MasterCopyResult r = copyMasterData(office->db(), store, QString());
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.failedMoves, QStringList{"bmcomp"});
    EXPECT_EQ(r.done.size(), 7);
    Database local = store.database();
    EXPECT_EQ(local.scalar(QStringLiteral("select NAME1 from COMPANY")).toString(), QStringLiteral("Cafe on the corner"));
    EXPECT_EQ(local.scalar(QStringLiteral("select DESCR1 from stock where ITEM = 'I1'")).toString(), QStringLiteral("Cola light"));
}

TEST_F(MasterCopyTest, UnreachableBackOfficeIsReportedAndLeavesTheLocalTables)
{
    LocalStore store(work.path(), test::uniqueConnectionName(QStringLiteral("local")));
    ASSERT_TRUE(copyMasterData(office->db(), store, QString()).ok());
    const QString name = test::uniqueConnectionName(QStringLiteral("gone"));
    {
        // Kept inside a block, since Qt wants no QSqlDatabase object using the connection left
        // when removeDatabase is called with its name.
        QSqlDatabase gone = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
        // The work folder has no subfolder of that name, so opening the connection must fail.
        gone.setDatabaseName(work.filePath(QStringLiteral("missing/ERP.GDB")));
        gone.setUserName(QStringLiteral("SYSDBA"));
        MasterCopyResult r = copyMasterData(Database(gone), store, QString());
        EXPECT_TRUE(r.failed);
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_TRUE(r.done.isEmpty());
    }
    QSqlDatabase::removeDatabase(name);
    EXPECT_EQ(localItems(store), (QStringList{"I1", "I3", "I4"}));
}

} // namespace
