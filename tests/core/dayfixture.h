#pragma once

// A terminal and its back office with a small day of sales built in code.
#include "core/db/currency.h"
#include "core/db/database.h"
#include "support/testdatabases.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>

#include <ostream>

// Readable failures.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace pos::test {

// Rows of a query, each value as text ("-" for NULL, amounts with four
// places, dates as yyyy-MM-dd), fields joined by '|'.
inline QStringList textRows(db::Database db, const QString &sql)
{
    QStringList out;
    for (const db::Row &row : db.query(sql)) {
        QStringList fields;
        for (const QVariant &v : row.values) {
            if (v.isNull())
                fields << QStringLiteral("-");
            else if (v.metaType() == QMetaType::fromType<Currency>())
                fields << v.value<Currency>().toString();
            else if (v.metaType().id() == QMetaType::QDateTime)
                fields << v.toDateTime().date().toString(Qt::ISODate);
            else
                fields << v.toString();
        }
        out << fields.join(QLatin1Char('|'));
    }
    return out;
}

inline std::string joined(const QStringList &rows) { return rows.join(QLatin1Char('\n')).toStdString(); }

inline QString textOne(db::Database db, const QString &sql)
{
    const QStringList r = textRows(db, sql);
    return r.isEmpty() ? QStringLiteral("<no row>") : r.first();
}

// Every row of the tables, sorted, to compare before and after.
inline QStringList snapshot(db::Database &db, const QStringList &tables)
{
    QStringList all;
    for (const QString &table : tables) {
        QStringList rows = textRows(db, QStringLiteral("SELECT * FROM %1").arg(table));
        rows.sort();
        all << table << rows;
    }
    return all;
}

inline const QStringList &terminalTables()
{
    static const QStringList t = {QStringLiteral("CURRFAC"), QStringLiteral("ITEMS"),  QStringLiteral("INVOICE"),
                                  QStringLiteral("INVOICE2"), QStringLiteral("ITEMS2"), QStringLiteral("ITEMS3")};
    return t;
}
inline const QStringList &backofficeTables()
{
    static const QStringList t = {QStringLiteral("INVOICE"), QStringLiteral("ITEMS"), QStringLiteral("ITEMS2")};
    return t;
}

// The day's rows on a terminal.
struct DayBuilder
{
    db::Database db;

    void header(const QString &id = QStringLiteral("SI7A01"), const QString &day = QStringLiteral("2026-12-24"))
    {
        db.exec(QStringLiteral(
                    "INSERT INTO INVOICE (ID, FDATE, FIDATE, CURRID, CURRVAL, JOB, SALESMAN, CONTACT, SID, SITE, SSID,"
                    " VATSID, USER_, YESNO, FTYPE, CURRVALLC)"
                    " VALUES (:id, :day, :day, 1, 1, 3, 4, 0, '5301001', '01', '7011001', '4421001', 'anna', 'ALL', 1, 1)"),
                {{QStringLiteral("id"), id}, {QStringLiteral("day"), QDateTime(QDate::fromString(day, Qt::ISODate), QTime(0, 0))}});
    }

    void ticket(int id, const QString &state, const QString &sid = QStringLiteral("5301001"), int discount = 0)
    {
        db.exec(QStringLiteral("INSERT INTO CURRFAC (ID, IACTIVE, SID, DISCOUNT, CONTACT) VALUES (:id, :st, :sid, :d, 0)"),
                {{QStringLiteral("id"), id}, {QStringLiteral("st"), state}, {QStringLiteral("sid"), sid},
                 {QStringLiteral("d"), discount}});
    }

    // A line of qty × price; the item's barcode is its code. Within a
    // ticket the tests give every line its own quantity, so that the
    // ticket number (AUTOCURRFAC), item and quantity name one sold line.
    void line(int id, int ticket, const QString &item, int qty, const QString &price,
              const QString &vat = QStringLiteral("0"))
    {
        const Currency p = Currency::fromString(price);
        const Currency total = p * Currency::fromInt(qty);
        db.exec(QStringLiteral("INSERT INTO ITEMS (ID, MID, ITEM, SITE, STTYPE, QTY, PACK, FRAC, PRICE, DISCOUNT, VAT,"
                               " TOTAL, VATAMOUNT, ALLQTY, FDATE, SID, CURRFAC, EXTYESNO, BARCODE, TSITE, YESNO, JOB,"
                               " CONTACT, PRN)"
                               " VALUES (:id, 'SI7A01', :item, '01', 'P', :qty, 1, 0, :price, 0, :vat, :total, 0,"
                               " :qty, '2026-12-24', '5301001', :ticket, 0, :barcode, '01', 'ALL', 3, 0, 'True')"),
                {{QStringLiteral("id"), id},
                 {QStringLiteral("item"), item},
                 {QStringLiteral("qty"), qty},
                 {QStringLiteral("price"), QVariant::fromValue(p)},
                 {QStringLiteral("vat"), QVariant::fromValue(Currency::fromString(vat))},
                 {QStringLiteral("total"), QVariant::fromValue(total)},
                 {QStringLiteral("ticket"), ticket},
                 {QStringLiteral("barcode"), item}});
    }

    void setConfig(const QString &column, const QString &value)
    {
        db.exec(QStringLiteral("UPDATE CONFIGS SET %1 = :v").arg(column), {{QStringLiteral("v"), value}});
    }

    // A posted day as DOEMPTY leaves it: two accounts, lines of the same
    // item at one price (summed together), one with a discount.
    void postedDay()
    {
        header();
        ticket(1, QStringLiteral("False"), QStringLiteral("5301001"), 2);
        line(11, 1, QStringLiteral("COF"), 2, QStringLiteral("2.5"));
        line(12, 1, QStringLiteral("COF"), 1, QStringLiteral("2.5"));
        line(13, 1, QStringLiteral("TEA"), 1, QStringLiteral("1.75"));
        ticket(2, QStringLiteral("False"), QStringLiteral("5302002"));
        line(21, 2, QStringLiteral("COF"), 4, QStringLiteral("2.5"));
        db.exec(QStringLiteral("EXECUTE PROCEDURE DOCHECK"));
        db.exec(QStringLiteral("EXECUTE PROCEDURE DOEMPTY"));
    }
};

} // namespace pos::test
