// The day posting and the totals check of the terminal database.
#include "support/testdatabases.h"

#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <map>

// Failures show the rows as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
// gtest finds PrintTo by argument-dependent lookup, so the overload has to sit in the namespace of
// QString, which a Qt build may set to something other than the global one.
QT_END_NAMESPACE

using pos::test::TestDatabase;

namespace {

// Fixture that gives each test its own terminal database and the helpers to fill and read it. The
// filling helpers paste account and state arguments into the SQL as they come, so callers pass
// complete SQL literals, quotes included, or the word NULL.
class Posting : public ::testing::Test
{
protected:
    // Tests that loop over cases assign t again inside the loop, so that each case starts from a
    // fresh database and can reuse the same ids.
    void SetUp() override { t = TestDatabase::terminal(); }

    // Copies of a QSqlDatabase refer to the same connection, so a transaction begun on one
    // returned handle also covers queries made from a later call.
    QSqlDatabase db() const { return t->connection(); }

    // ASSERT_TRUE returns from run() but not from the calling test, so after a failed statement
    // the test goes on with the failure recorded. Statements that are expected to fail use their
    // own QSqlQuery instead.
    void run(const QString &sql)
    {
        QSqlQuery q(db());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << "\n" << q.lastError().text().toStdString();
    }

    // Rows of a query, each value as text ("-" for NULL), fields joined by '|'.
    QStringList rows(const QString &sql)
    {
        QSqlQuery q(db());
        if (!q.exec(sql)) {
            // The ASSERT macros need a function that returns void, so the failure is recorded by
            // hand and the caller gets an empty list.
            ADD_FAILURE() << sql.toStdString() << "\n" << q.lastError().text().toStdString();
            return {};
        }
        QStringList out;
        while (q.next()) {
            QStringList fields;
            // toString() gives an empty text for NULL and for '' alike, so NULL needs its own
            // mark: the values 10, NULL and 'x' become 10|-|x.
            for (int i = 0, n = q.record().count(); i < n; ++i)
                fields << (q.isNull(i) ? QStringLiteral("-") : q.value(i).toString());
            out << fields.join(QLatin1Char('|'));
        }
        return out;
    }

    // Gives the first row and ignores further ones, so it suits queries that yield a single row.
    // An empty result and a failed query both give "<no row>", which keeps them apart from a row
    // holding an empty text.
    QString one(const QString &sql)
    {
        const QStringList r = rows(sql);
        return r.isEmpty() ? QStringLiteral("<no row>") : r.first();
    }

    // Everything the posting may touch, to compare before and after.
    QStringList snapshot()
    {
        QStringList all;
        // Each table's name goes in front of its rows, so a row that moved from one table to
        // another changes the snapshot even if its text stayed the same.
        for (const char *table : {"CURRFAC", "ITEMS", "INVOICE", "INVOICE2", "ITEMS2", "ITEMS3"}) {
            QSqlQuery q(db());
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table))));
            QStringList tableRows;
            while (q.next()) {
                QStringList fields;
                for (int i = 0, n = q.record().count(); i < n; ++i)
                    fields << (q.isNull(i) ? QStringLiteral("-") : q.value(i).toString());
                tableRows << fields.join(QLatin1Char('|'));
            }
            // Without ORDER BY the engine may return rows in any order, and a rollback may change
            // it; sorting makes two snapshots comparable.
            tableRows.sort();
            all << QLatin1String(table) << tableRows;
        }
        return all;
    }

    // Inserts the day header SI7A01. The posted ids build on this id, and most other fields get
    // distinct values so that a mixed-up copy shows. sid is an SQL literal: '5301009' in quotes,
    // NULL or ''.
    void header(const QString &sid = QStringLiteral("'5301001'"))
    {
        run(QStringLiteral(
                "INSERT INTO INVOICE (ID, FDATE, FIDATE, CURRID, CURRVAL, JOB, SALESMAN, CONTACT, SID, SITE, SSID,"
                " VATSID, USER_, YESNO, FTYPE, CURRVALLC)"
                " VALUES ('SI7A01', '2026-12-24', '2026-12-24', 1, 1, 3, 4, 0, %1, '01', '7011001', '4421001',"
                " 'anna', 'ALL', 1, 1.5)")
                .arg(sid));
    }

    // extra adds one more column as NAME=value. "DISCOUNT=1" is cut at the first '=': the name
    // joins the column list and the 1 joins the values, giving (ID, IACTIVE, SID, DISCOUNT) and
    // (12, 'C', '5301001', 1). AUTONO is left out because the database fills it.
    void ticket(int id, const QString &state, const QString &sid, const QString &extra = QString())
    {
        // arg() fills the lowest numbered marker still present, so the calls must follow the
        // numbering: extra column, id, state and account, extra value.
        run(QStringLiteral("INSERT INTO CURRFAC (ID, IACTIVE, SID%1) VALUES (%2, %3, %4%5)")
                .arg(extra.isEmpty() ? QString() : QStringLiteral(", ") + extra.section(QLatin1Char('='), 0, 0))
                .arg(id)
                .arg(state, sid)
                .arg(extra.isEmpty() ? QString() : QStringLiteral(", ") + extra.section(QLatin1Char('='), 1)));
    }

    // Three values differ on purpose from what the posting writes: MID is SI6A01 and not the
    // header's SI7A01, FDATE is 2026-12-01 and not 2026-12-24, and PRN is 'True' where the history
    // expects 'False'. A value left untouched therefore shows up. Amounts are passed as text so
    // that they reach the SQL exactly as written.
    void line(int id, int ticket, const char *total, const char *vat, int external = 0,
              const QString &sid = QStringLiteral("'5301001'"))
    {
        run(QStringLiteral("INSERT INTO ITEMS (ID, MID, ITEM, SITE, QTY, PACK, FRAC, PRICE, TOTAL, VATAMOUNT, FDATE,"
                           " SID, CURRFAC, EXTYESNO, DESCR, PRN)"
                           " VALUES (%1, 'SI6A01', 'IT%1', '01', 1, 1, 0, %3, %3, %4, '2026-12-01', %6, %2, %5,"
                           " 'line %1', 'True')")
                .arg(id)
                .arg(ticket)
                .arg(QLatin1String(total), QLatin1String(vat))
                .arg(external)
                .arg(sid));
    }

    void doempty() { run(QStringLiteral("EXECUTE PROCEDURE DOEMPTY")); }

    // On reassignment the new database is created before the old one is destroyed, so two of them
    // exist for a moment.
    std::unique_ptr<TestDatabase> t;
};

} // namespace

// A day with every kind of ticket: an open table (with an external-company
// line), a waiting mobile order, a cash ticket, a booked table, closed
// tickets of two accounts, a ticket without account, a ticket without lines,
// a state in the wrong letter case, and lines whose ticket row is lost.
TEST_F(Posting, MixedDayIsPostedPerAccountAndOpenTablesStay)
{
    header();
    ticket(10, QStringLiteral("'True'"), QStringLiteral("'5301001'"));
    line(101, 10, "20", "2");
    // The external 50 must stay out of the open ticket's recomputed total, which is expected to be
    // 20.
    line(102, 10, "50", "0", 1);
    ticket(11, QStringLiteral("'MOB'"), QStringLiteral("'5301001'"));
    line(111, 11, "12", "1.2");
    ticket(12, QStringLiteral("'C'"), QStringLiteral("'5301001'"), QStringLiteral("DISCOUNT=1"));
    line(121, 12, "7.5", "0.75");
    ticket(13, QStringLiteral("'BOOK'"), QStringLiteral("'5301001'"));
    line(131, 13, "5", "0.5");
    ticket(14, QStringLiteral("'False'"), QStringLiteral("'5302002'"), QStringLiteral("CONTACT=7"));
    // This item has no account of its own and takes 5302002 from its ticket. The next one carries
    // 5301001 by default, yet the history expects 5302002 for it too: the ticket's account wins.
    line(141, 14, "30", "3", 0, QStringLiteral("NULL"));
    line(142, 14, "25", "0", 1);
    ticket(15, QStringLiteral("'False'"), QStringLiteral("NULL"));
    line(151, 15, "9", "0.9", 0, QStringLiteral("NULL"));
    // A ticket without lines adds no money but still counts for the id: 16 is the greatest ticket
    // of account 5301001, hence SI7A0116.
    ticket(16, QStringLiteral("'False'"), QStringLiteral("'5301001'"));
    // No ticket 17 is created, so the account can come only from the items themselves.
    line(171, 17, "4", "0.4", 0, QStringLiteral("'5302002'"));
    line(172, 17, "6", "0.6", 0, QStringLiteral("'5302002'"));
    // Only the exact text 'True' keeps a ticket open. 'true' is posted like a closed one, and as
    // 18 is the greatest id of account 5302002, its header becomes SI7A0118.
    ticket(18, QStringLiteral("'true'"), QStringLiteral("'5302002'"));
    line(181, 18, "3", "0.3");
    // The number is assigned by the database, so it is read beforehand to show that the posting
    // leaves it alone.
    const QString autono10 = one(QStringLiteral("SELECT AUTONO FROM CURRFAC WHERE ID = 10"));

    // Account 5301001 gets tickets 11, 12, 13 and 15: 12 + 7.5 + 5 + 9 = 33.5 with VAT 3.35, so
    // the subtotal is 30.15 and the net, less the discount of 1, is 32.5. Account 5302002 gets 30
    // + 4 + 6 + 3 = 43 with VAT 4.3 and no discount, so its subtotal is 38.7; the external 25 is
    // not in it.
    doempty();

    // One posted header per account: the header's id and the greatest ticket id.
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT ID, FNO, SID, CAST(SUBTOTAL AS VARCHAR(20)), CAST(DISCOUNT AS VARCHAR(20)),"
                  " CAST(VAT AS VARCHAR(20)), CAST(NET AS VARCHAR(20)), CAST(NETLC AS VARCHAR(20)), CONTACT"
                  " FROM INVOICE2 ORDER BY ID")),
              (QStringList{
                  QStringLiteral("SI7A0116|SI7A01|5301001|30.1500|1.0000|3.3500|32.5000|32.5000|0"),
                  QStringLiteral("SI7A0118|SI7A01|5302002|38.7000|0.0000|4.3000|43.0000|43.0000|7"),
              }));
    // DISTINCT has to fold both posted headers into one row, which proves that these fields are
    // the same for each account.
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT DISTINCT CAST(FDATE AS DATE), CAST(FIDATE AS DATE), CURRID, CAST(CURRVAL AS VARCHAR(20)),"
                  " JOB, SALESMAN, SITE, SSID, VATSID, USER_, YESNO, CAST(CURRVALLC AS VARCHAR(20)), FTYPE"
                  " FROM INVOICE2")),
              QStringList{QStringLiteral("2026-12-24|2026-12-24|1|1.0000|3|4|01|7011001|4421001|anna|ALL|1.5000|1")});

    // Posted lines point at their account's posted header; external lines are not sales.
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, MID, SID, CONTACT, CURRFAC, CAST(FDATE AS DATE), CAST(TOTAL AS VARCHAR(20))"
                                  " FROM ITEMS2 ORDER BY ID")),
              (QStringList{
                  QStringLiteral("111|SI7A0116|5301001|0|11|2026-12-24|12.0000"),
                  QStringLiteral("121|SI7A0116|5301001|0|12|2026-12-24|7.5000"),
                  QStringLiteral("131|SI7A0116|5301001|0|13|2026-12-24|5.0000"),
                  QStringLiteral("141|SI7A0118|5302002|7|14|2026-12-24|30.0000"),
                  QStringLiteral("151|SI7A0116|5301001|0|15|2026-12-24|9.0000"),
                  QStringLiteral("171|SI7A0118|5302002|0|17|2026-12-24|4.0000"),
                  QStringLiteral("172|SI7A0118|5302002|0|17|2026-12-24|6.0000"),
                  QStringLiteral("181|SI7A0118|5302002|0|18|2026-12-24|3.0000"),
              }));

    // The history keeps every closed line, the external one too, under the header's id.
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, MID, SID, EXTYESNO, PRN FROM ITEMS3 ORDER BY ID")),
              (QStringList{
                  QStringLiteral("111|SI7A01|5301001|0|False"),
                  QStringLiteral("121|SI7A01|5301001|0|False"),
                  QStringLiteral("131|SI7A01|5301001|0|False"),
                  QStringLiteral("141|SI7A01|5302002|0|False"),
                  QStringLiteral("142|SI7A01|5302002|1|False"),
                  QStringLiteral("151|SI7A01|5301001|0|False"),
                  QStringLiteral("171|SI7A01|5302002|0|False"),
                  QStringLiteral("172|SI7A01|5302002|0|False"),
                  QStringLiteral("181|SI7A01|5302002|0|False"),
              }));

    // The open table stays with its own line, its totals recomputed, pointing at the old header.
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, IACTIVE, FNO, AUTONO, CAST(TOTAL AS VARCHAR(20)), CAST(VAT AS VARCHAR(20)),"
                                  " CAST(SUBTOTAL AS VARCHAR(20)) FROM CURRFAC")),
              QStringList{QStringLiteral("10|True|SI7A01|%1|20.0000|2.0000|18.0000").arg(autono10)});
    // Item 102, the external one of the open table, is expected to be gone from ITEMS, and it is
    // in neither ITEMS2 nor ITEMS3.
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, MID, CAST(FDATE AS DATE), PRN FROM ITEMS")),
              QStringList{QStringLiteral("101|SI7A01|2026-12-24|True")});
    // The posting uses up the day header; a further day needs a new one.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM INVOICE")), QStringLiteral("0"));
}

// The account is looked for on the ticket, then on the header, and last comes 5301001. An empty
// text on the header counts as no account, just like NULL. The item has no account either, so it
// cannot supply one.
TEST_F(Posting, TicketWithoutAccountTakesTheHeadersOrTheDefaultCashAccount)
{
    struct Case
    {
        // SQL literal with its own quotes, while posted is the bare text read back.
        QString headerSid;
        QString posted;
    } cases[] = {
        {QStringLiteral("'5301009'"), QStringLiteral("5301009")},
        {QStringLiteral("NULL"), QStringLiteral("5301001")},
        {QStringLiteral("''"), QStringLiteral("5301001")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.headerSid.toStdString());
        t = TestDatabase::terminal();
        header(c.headerSid);
        ticket(20, QStringLiteral("'False'"), QStringLiteral("NULL"));
        line(201, 20, "10", "1", 0, QStringLiteral("NULL"));
        doempty();
        EXPECT_EQ(rows(QStringLiteral("SELECT ID, SID FROM INVOICE2")),
                  QStringList{QStringLiteral("SI7A0120|%1").arg(c.posted)});
        EXPECT_EQ(rows(QStringLiteral("SELECT ID, MID, SID FROM ITEMS2")),
                  QStringList{QStringLiteral("201|SI7A0120|%1").arg(c.posted)});
    }
}

// Nothing closed today: with nothing pending the header itself is posted,
// dated today; with an earlier day still pending nothing is added.
TEST_F(Posting, EmptyDayPostsACopyOfTheHeaderOnlyWhenNothingIsPending)
{
    for (bool pending : {false, true}) {
        SCOPED_TRACE(pending ? "pending" : "nothing pending");
        t = TestDatabase::terminal();
        header();
        if (pending) {
            // An earlier day not yet taken out of INVOICE2, with one item belonging to it, is what
            // makes the day "pending".
            run(QStringLiteral("INSERT INTO INVOICE2 (FNO, ID, FDATE, SID, NET) VALUES ('SI5A01', 'SI5A0190', '2026-12-20', '5301001', 12)"));
            run(QStringLiteral("INSERT INTO ITEMS2 (ID, MID, TOTAL) VALUES (900, 'SI5A0190', 12)"));
        }
        // The ticket is open, so the posting finds nothing to post and must leave it in place.
        ticket(30, QStringLiteral("'True'"), QStringLiteral("'5301001'"));
        line(301, 30, "4", "0.4");
        // Taken from the database and not from Qt, so that it is the same clock and time zone the
        // procedure sees.
        const QString today = one(QStringLiteral("SELECT CURRENT_DATE FROM RDB$DATABASE"));

        doempty();

        if (pending) {
            EXPECT_EQ(rows(QStringLiteral("SELECT ID, FNO FROM INVOICE2")), QStringList{QStringLiteral("SI5A0190|SI5A01")});
        } else {
            // The copy keeps the plain header id, with no ticket number added, and its FNO is
            // NULL. Only FDATE becomes today; FIDATE keeps 2026-12-24.
            EXPECT_EQ(rows(QStringLiteral("SELECT ID, FNO, CAST(FDATE AS DATE), CAST(FIDATE AS DATE), SID, SSID, VATSID,"
                                          " SITE, USER_, YESNO, FTYPE, JOB, SALESMAN, CAST(CURRVALLC AS VARCHAR(20))"
                                          " FROM INVOICE2")),
                      QStringList{QStringLiteral("SI7A01|-|%1|2026-12-24|5301001|7011001|4421001|01|anna|ALL|1|3|4|1.5000")
                                      .arg(today)});
        }
        // The header is used up in both cases, even when no row was added for it.
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM INVOICE")), QStringLiteral("0"));
        EXPECT_EQ(rows(QStringLiteral("SELECT ID FROM CURRFAC")), QStringList{QStringLiteral("30")});
        EXPECT_EQ(rows(QStringLiteral("SELECT ID FROM ITEMS")), QStringList{QStringLiteral("301")});
    }
}

// The tickets are closed and ready to post, so the missing header is the only thing in the way.
TEST_F(Posting, WithoutHeaderTheDayIsNotPostedAndNothingChanges)
{
    ticket(40, QStringLiteral("'False'"), QStringLiteral("'5301001'"));
    line(401, 40, "10", "1");
    ticket(41, QStringLiteral("'C'"), QStringLiteral("'5301001'"));
    line(411, 41, "5", "0.5");
    const QStringList before = snapshot();

    // The explicit transaction stands for the caller's: the procedure raises the error, and the
    // caller undoes the work.
    ASSERT_TRUE(db().transaction());
    // A query of its own, because run() would record the expected error as a test failure.
    QSqlQuery q(db());
    EXPECT_FALSE(q.exec(QStringLiteral("EXECUTE PROCEDURE DOEMPTY")));
    EXPECT_TRUE(q.lastError().text().contains(QStringLiteral("no header"))) << q.lastError().text().toStdString();
    ASSERT_TRUE(db().rollback());

    // The comparison follows the rollback, so it shows what the database holds once the caller has
    // cleaned up.
    EXPECT_EQ(snapshot(), before);
}

// An id that a pending posted day already holds fails the posting; the
// caller rolls back and every table is as before.
TEST_F(Posting, CollidingIdFailsThePostingAndRollsBackWhole)
{
    // In the first case ticket 51 leads to the id SI7A0151, which another account already holds,
    // so the primary key of INVOICE2 refuses it. In the second the pending id SI7A01x does not
    // clash with SI7A0151, but day SI7A01 is already there for the same account, and the
    // procedure's own message is expected.
    struct Case
    {
        const char *name;
        QString pending;
        QString error;
    } cases[] = {
        {"posted header id already pending",
         QStringLiteral("INSERT INTO INVOICE2 (FNO, ID, SID, NET) VALUES ('SI7A01', 'SI7A0151', '5309999', 1)"),
         QStringLiteral("PK_INVOICE2")},
        {"day header id already pending for the account",
         QStringLiteral("INSERT INTO INVOICE2 (FNO, ID, SID, NET) VALUES ('SI7A01', 'SI7A01x', '5301001', 1)"),
         QStringLiteral("Run the maintenance")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        t = TestDatabase::terminal();
        header();
        run(c.pending);
        ticket(50, QStringLiteral("'True'"), QStringLiteral("'5301001'"));
        // External items on the open and on the closed ticket give the rollback more kinds of rows
        // to bring back.
        line(501, 50, "8", "0.8", 1);
        ticket(51, QStringLiteral("'False'"), QStringLiteral("'5301001'"));
        line(511, 51, "10", "1");
        line(512, 51, "2", "0.2", 1);
        // Taken after the pending row went in, so that row belongs to the expected state as well.
        const QStringList before = snapshot();

        ASSERT_TRUE(db().transaction());
        QSqlQuery q(db());
        EXPECT_FALSE(q.exec(QStringLiteral("EXECUTE PROCEDURE DOEMPTY")));
        EXPECT_TRUE(q.lastError().text().contains(c.error)) << q.lastError().text().toStdString();
        ASSERT_TRUE(db().rollback());

        EXPECT_EQ(snapshot(), before);
    }
}

// The totals check alone: every ticket, open or closed, from its lines.
TEST_F(Posting, TotalsCheckRecomputesEveryTicketByVatType)
{
    // Ticket 60 has items 4 and 6, VAT 1.3 and a discount of 1. With TTC the VAT is inside the
    // prices: total 10 - 1 = 9, subtotal 10 - 1.3 = 8.7. With NOTTC it comes on top: total 10 +
    // 1.3 - 1 = 10.3, subtotal 10. The discount does not lower the subtotal. Ticket 62 has no
    // items and ends with NULL, not zero.
    struct Case
    {
        const char *vatType;
        QStringList expected;
    } cases[] = {
        {"TTC",
         {QStringLiteral("60|True|9.0000|1.3000|8.7000"), QStringLiteral("61|False|12.0000|1.2000|10.8000"),
          QStringLiteral("62|C|-|-|-")}},
        {"NOTTC",
         {QStringLiteral("60|True|10.3000|1.3000|10.0000"), QStringLiteral("61|False|13.2000|1.2000|12.0000"),
          QStringLiteral("62|C|-|-|-")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.vatType);
        t = TestDatabase::terminal();
        run(QStringLiteral("UPDATE CONFIGS SET VATTYPE = '%1'").arg(QLatin1String(c.vatType)));
        ticket(60, QStringLiteral("'True'"), QStringLiteral("'5301001'"), QStringLiteral("DISCOUNT=1"));
        line(601, 60, "4", "0.4");
        line(602, 60, "6", "0.9");
        ticket(61, QStringLiteral("'False'"), QStringLiteral("'5301001'"));
        line(611, 61, "12", "1.2");
        ticket(62, QStringLiteral("'C'"), QStringLiteral("'5301001'"));
        // Wrong amounts are put on each ticket first, so one that the check skipped would still
        // show 99, 9 and 90.
        run(QStringLiteral("UPDATE CURRFAC SET TOTAL = 99, VAT = 9, SUBTOTAL = 90"));

        run(QStringLiteral("EXECUTE PROCEDURE DOCHECK"));

        EXPECT_EQ(rows(QStringLiteral("SELECT ID, IACTIVE, CAST(TOTAL AS VARCHAR(20)), CAST(VAT AS VARCHAR(20)),"
                                      " CAST(SUBTOTAL AS VARCHAR(20)) FROM CURRFAC ORDER BY ID")),
                  c.expected);
    }
}

TEST_F(Posting, DatabaseNumbersTicketsAndRecordsThemOnTheLines)
{
    ticket(70, QStringLiteral("'C'"), QStringLiteral("'5301001'"));
    ticket(71, QStringLiteral("'C'"), QStringLiteral("'5301001'"));
    line(701, 70, "1", "0");
    line(711, 71, "1", "0");
    const QString a70 = one(QStringLiteral("SELECT AUTONO FROM CURRFAC WHERE ID = 70"));
    const QString a71 = one(QStringLiteral("SELECT AUTONO FROM CURRFAC WHERE ID = 71"));
    // "-" is how rows() shows NULL, so this says that a number was assigned at all.
    EXPECT_NE(a70, QStringLiteral("-"));
    EXPECT_NE(a70, a71);
    // line() does not set AUTOCURRFAC, so the value must come from the database on insert.
    EXPECT_EQ(one(QStringLiteral("SELECT AUTOCURRFAC FROM ITEMS WHERE ID = 701")), a70);
    // A line moved to another ticket (table merge) records the new number.
    run(QStringLiteral("UPDATE ITEMS SET CURRFAC = 71 WHERE ID = 701"));
    EXPECT_EQ(one(QStringLiteral("SELECT AUTOCURRFAC FROM ITEMS WHERE ID = 701")), a71);
    // New tickets start without a discount amount rather than with none.
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(DISCOUNT AS VARCHAR(20)) FROM CURRFAC WHERE ID = 70")), QStringLiteral("0.0000"));
}

// The posted sums follow the VAT type like the totals check: with prices
// without VAT the VAT is added to the ticket total.
TEST_F(Posting, PostedSumsFollowTheVatType)
{
    // Ticket 81 has items 6 and 4, VAT 1.5 and a discount of 2. With TTC the subtotal is 10 - 1.5
    // = 8.5 and the net 10 - 2 = 8; with NOTTC the subtotal is 10 and the net 10 + 1.5 - 2 = 9.5.
    // Open ticket 80 follows the same rule: 3 stays 3, or becomes 3.3.
    struct Case
    {
        const char *vatType;
        QString posted;
        QString open;
    } cases[] = {
        {"TTC", QStringLiteral("SI7A0181|8.5000|2.0000|1.5000|8.0000"), QStringLiteral("80|3.0000|0.3000|2.7000")},
        {"NOTTC", QStringLiteral("SI7A0181|10.0000|2.0000|1.5000|9.5000"), QStringLiteral("80|3.3000|0.3000|3.0000")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.vatType);
        t = TestDatabase::terminal();
        run(QStringLiteral("UPDATE CONFIGS SET VATTYPE = '%1'").arg(QLatin1String(c.vatType)));
        header();
        ticket(80, QStringLiteral("'True'"), QStringLiteral("'5301001'"));
        line(801, 80, "3", "0.3");
        ticket(81, QStringLiteral("'False'"), QStringLiteral("'5301001'"), QStringLiteral("DISCOUNT=2"));
        line(811, 81, "6", "1");
        line(812, 81, "4", "0.5");
        doempty();
        // One closed ticket means one posted header, so reading the first row is enough.
        EXPECT_EQ(one(QStringLiteral("SELECT ID, CAST(SUBTOTAL AS VARCHAR(20)), CAST(DISCOUNT AS VARCHAR(20)),"
                                     " CAST(VAT AS VARCHAR(20)), CAST(NET AS VARCHAR(20)) FROM INVOICE2")),
                  c.posted);
        EXPECT_EQ(one(QStringLiteral("SELECT ID, CAST(TOTAL AS VARCHAR(20)), CAST(VAT AS VARCHAR(20)),"
                                     " CAST(SUBTOTAL AS VARCHAR(20)) FROM CURRFAC")),
                  c.open);
    }
}
