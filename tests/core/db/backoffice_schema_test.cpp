// What the back-office database does by itself: card numbers of customers,
// the loyalty sums, and the numbering of rows the terminals insert.
#include "support/testdatabases.h"

#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>

using pos::test::TestDatabase;

namespace {

// Every test starts with a new back-office database, so rows and generated numbers don't leak from
// one test to the next. The tests write with plain SQL and read back what the database made of it.
class Backoffice : public ::testing::Test
{
protected:
    void SetUp() override { t = TestDatabase::backoffice(); }

    // ASSERT_TRUE returns from this helper only; the failure is recorded with the statement and
    // the database's error text.
    void run(const QString &sql)
    {
        QSqlQuery q(t->connection());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << "\n" << q.lastError().text().toStdString();
    }

    // Returns the first column of the first row as text. A failing query or an empty result adds a
    // failure and gives a null string; ADD_FAILURE is used because the ASSERT macros need a
    // function returning void.
    QString one(const QString &sql)
    {
        QSqlQuery q(t->connection());
        if (!q.exec(sql) || !q.next()) {
            ADD_FAILURE() << sql.toStdString() << "\n" << q.lastError().text().toStdString();
            return {};
        }
        // NULL becomes "-", so that it can be told from an empty text.
        return q.isNull(0) ? QStringLiteral("-") : q.value(0).toString();
    }

    std::unique_ptr<TestDatabase> t;
};

} // namespace

TEST_F(Backoffice, CustomerWithoutCardIsFoundByColonAndTelephone)
{
    // The card is a piece of SQL with its own quotes, pasted into the statement, so that NULL can
    // be a case beside the empty and the blank text.
    struct Case
    {
        const char *card;
        const char *expected;
    } cases[] = {
        {"NULL", ":0612345678"},
        {"''", ":0612345678"},
        {"'   '", ":0612345678"},
        {"'C-77'", "C-77"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.card);
        // Leaves one customer at a time, so the SELECTs below need no WHERE.
        run(QStringLiteral("DELETE FROM CONTACTLIST"));
        run(QStringLiteral("INSERT INTO CONTACTLIST (NAME, WPHONE, CRADNO) VALUES ('Rosa', '0612345678', %1)")
                .arg(QLatin1String(c.card)));
        EXPECT_EQ(one(QStringLiteral("SELECT CRADNO FROM CONTACTLIST")), QLatin1String(c.expected));
        // The same on an update that empties the card number.
        run(QStringLiteral("UPDATE CONTACTLIST SET CRADNO = %1, WPHONE = '0699'").arg(QLatin1String(c.card)));
        // The telephone changes in the same update, so a made-up number must follow it from
        // :0612345678 to :0699, while a real card number such as C-77 stays.
        EXPECT_EQ(one(QStringLiteral("SELECT CRADNO FROM CONTACTLIST")),
                  QLatin1String(c.expected) == QLatin1String("C-77") ? QStringLiteral("C-77") : QStringLiteral(":0699"));
    }
    // The database numbers new customers.
    EXPECT_NE(one(QStringLiteral("SELECT ID FROM CONTACTLIST")), QStringLiteral("-"));
}

TEST_F(Backoffice, LoyaltySumsFollowTheMovements)
{
    // The ids are given here because the movements name their customer in MID.
    run(QStringLiteral("INSERT INTO CONTACTLIST (ID, NAME, WPHONE) VALUES (5, 'Rosa', '0611')"));
    run(QStringLiteral("INSERT INTO CONTACTLIST (ID, NAME, WPHONE) VALUES (6, 'Omar', '0622')"));
    run(QStringLiteral("INSERT INTO CONTACTDET (MID, POINTIN, POINTOUT, DDATE, DTIME, TOTAL, CURRFAC)"
                       " VALUES (5, 9, 0, '2026-12-24', '2026-12-24 12:00', 95, 31)"));
    run(QStringLiteral("INSERT INTO CONTACTDET (MID, POINTIN, POINTOUT, DDATE, DTIME, TOTAL, CURRFAC)"
                       " VALUES (5, 0, 4, '2026-12-24', '2026-12-24 13:00', NULL, 0)"));
    run(QStringLiteral("INSERT INTO CONTACTDET (MID, POINTIN, POINTOUT, DDATE, DTIME, TOTAL, CURRFAC)"
                       " VALUES (5, NULL, NULL, '2026-12-24', '2026-12-24 14:00', -25, 32)"));
    run(QStringLiteral("INSERT INTO CONTACTDET (MID, POINTIN, POINTOUT, DDATE, DTIME, TOTAL, CURRFAC)"
                       " VALUES (6, 3, 0, '2026-12-24', '2026-12-24 15:00', 30, 33)"));
    // Customer 5 has three movements: points in 9 + 0 + 0 = 9, points out 0 + 4 + 0 = 4, total 95
    // + 0 - 25 = 70. A NULL amount must count as 0 and not turn the whole sum into NULL.
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(POINTIN AS VARCHAR(20)) || ' ' || CAST(POINTOUT AS VARCHAR(20)) || ' '"
                                 " || CAST(TOTAL AS VARCHAR(20)) FROM CONTACTLIST WHERE ID = 5")),
              QStringLiteral("9.0000 4.0000 70.0000"));
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(POINTIN AS VARCHAR(20)) FROM CONTACTLIST WHERE ID = 6")),
              QStringLiteral("3.0000"));
    // Missing amounts are stored as 0; every movement gets its own id.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CONTACTDET WHERE POINTIN IS NULL OR POINTOUT IS NULL OR TOTAL IS NULL")),
              QStringLiteral("0"));
    // COUNT(DISTINCT) skips NULL, so 4 proves that all four rows got an id and that no two share
    // one.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM CONTACTDET")), QStringLiteral("4"));
    // A movement moved to another customer leaves both sums right.
    run(QStringLiteral("UPDATE CONTACTDET SET MID = 6 WHERE CURRFAC = 31"));
    // The moved row carries 9 points: customer 5 goes from 9 to 0, customer 6 from 3 to 12.
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(POINTIN AS VARCHAR(20)) FROM CONTACTLIST WHERE ID = 5")), QStringLiteral("0.0000"));
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(POINTIN AS VARCHAR(20)) FROM CONTACTLIST WHERE ID = 6")), QStringLiteral("12.0000"));
}

// The transfer appends invoice lines without ids: the back office numbers them.
TEST_F(Backoffice, TransferredLinesAreNumberedByTheBackOffice)
{
    // Two lines of the same invoice and item, to show that they stay separate rows with different
    // ids.
    run(QStringLiteral("INSERT INTO ITEMS (MID, ITEM, QTY, TOTAL) VALUES ('SI7A0116', 'IT1', 2, 10)"));
    run(QStringLiteral("INSERT INTO ITEMS (MID, ITEM, QTY, TOTAL) VALUES ('SI7A0116', 'IT1', 1, 5)"));
    run(QStringLiteral("INSERT INTO ITEMS2 (MID, ITEM, QTY, TOTAL) VALUES ('SI7A0116', 'IT1', 2, 10)"));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM ITEMS")), QStringLiteral("2"));
    // ITEMS2 is a table of its own, and its rows are numbered as well.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM ITEMS2 WHERE ID IS NOT NULL")), QStringLiteral("1"));
}
