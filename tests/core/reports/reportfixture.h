/*
 * Supplies the report tests with sample data and small helpers. ExposedData fills its in-memory
 * tables on construction, and exposeTo registers them with a report module under the dataset names
 * that templates use. Tests may also take single tables from it or replace their rows. The file
 * helpers let tests write input and read printed output back.
 */
#pragma once

#include "core/db/currency.h"
#include "core/reports/datasource.h"
#include "core/reports/p_repmodule.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace pos::reports::testing {

// Goes through Currency so that sample amounts carry the same variant type as other currency
// values, not a double or a string.
inline QVariant money(const char *text)
{
    return Currency::fromString(QString::fromLatin1(text)).toVariant();
}

// The five datasets of the data module, as small in-memory tables: one open
// ticket with three lines, the day header, the logged-in user, the settings.
struct ExposedData
{
    // Rows are matched to these names by position, so a field added or moved here needs the same
    // change in each row set by the constructor.
    MemoryDataSource currfac{{"ID", "AUTONO", "FNO", "TABLENO", "VAT", "SUBTOTAL", "DISCOUNT", "TOTAL", "CASHIN",
                              "CASHOUT", "SID", "NAME", "COVER", "CHEF", "USER_", "CREATETIME", "IACTIVE", "PRN"},
                             {}};
    MemoryDataSource items{{"ID", "CURRFAC", "ITEM", "DESCR", "QTY", "PRICE", "DISCOUNT", "VAT", "VATAMOUNT", "TOTAL",
                            "MYPRN", "PRN", "FIDATE"},
                           {}};
    MemoryDataSource invoice{{"ID", "FDATE", "USER_", "SID"}, {}};
    MemoryDataSource user{{"username", "pass", "UDESIGN"}, {}};
    MemoryDataSource configs{{"ID", "CASHNAME", "SN", "PINVOICE", "KITCHEN", "BAR", "ORDERCHEF", "MYPRN", "VATTYPE"}, {}};

    ExposedData()
    {
        // The amounts agree with each other: ticket 1 has 36.10 + 1.90 VAT = 38.00, and 50 paid
        // gives 12 change. Ticket 2 has no lines in the items table.
        currfac.setRows({
            {1, 101, "SI1A", "Take Away", money("1.9000"), money("36.1000"), money("0"), money("38.0000"),
             money("50"), money("12"), "5300", "", 0, "", "ali", QDateTime(QDate(2026, 3, 14), QTime(12, 30)), "C", "False"},
            {2, 102, "SI1A", "12", money("0.5000"), money("9.5000"), money("0"), money("10.0000"), money("0"),
             money("0"), "4001", "", 2, "Hassan", "ali", QDateTime(QDate(2026, 3, 14), QTime(13, 5)), "True", "False"},
        });
        // All three lines belong to ticket 1, and their totals 19 + 12 + 7 make its 38.00. VAT is
        // 5% of each total, such as 0.95 on 19.
        items.setRows({
            {11, 1, "P001", "Margherita Pizza", money("2"), money("9.50"), money("0"), money("5"), money("0.9500"),
             money("19.0000"), "PIZZA", "False", QDateTime()},
            {12, 1, "B010", "Fresh Lemon Mint", money("3"), money("4.00"), money("0"), money("5"), money("0.6000"),
             money("12.0000"), "BAR", "False", QDateTime()},
            {13, 1, "D002", "Kunafa", money("1"), money("7.00"), money("0"), money("5"), money("0.3500"),
             money("7.0000"), "KITCHEN", "BOOK", QDateTime()},
        });
        invoice.setRows({{"SI17A", QDateTime(QDate(2026, 3, 14), QTime()), "ali", "5300"}});
        user.setRows({{"ali", "1234", "True"}, {"boss", "9999", "True"}});
        configs.setRows({{1, "Counter 1", "A", "", "KITCHEN-PRN", "BAR-PRN", "", "ON", "NOTTC"}});
    }

    // Passes the addresses of its own members, so this object must stay alive and in place for as
    // long as the module uses them.
    void exposeTo(Trepmodule &m)
    {
        m.setExposedDataset(QStringLiteral("frxcurrfac"), &currfac);
        m.setExposedDataset(QStringLiteral("frxitems"), &items);
        m.setExposedDataset(QStringLiteral("frxinv"), &invoice);
        m.setExposedDataset(QStringLiteral("frxuser_"), &user);
        m.setExposedDataset(QStringLiteral("frxconfigs"), &configs);
    }
};

// Replaces any existing content. If the file cannot be opened nothing is written, and the caller
// is not told.
inline void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
}

// Returns an empty array both for an empty file and for one that cannot be opened.
inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace pos::reports::testing
