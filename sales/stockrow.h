#pragma once

#include "core/db/currency.h"

#include <QString>

#include <array>

namespace pos {
namespace db { class Dataset; }

// The columns of an item's stock row that a sale line takes.
struct StockRow
{
    QString item;
    QString descr1;
    QString category;
    QString myprn;
    QString yesno;
    Currency vat;
    Currency qty;
    Currency costus;
    Currency costlc;
    Currency salesdisc;
    Currency disc2;
    Currency posprice1;
    Currency pricec;
    Currency pricee;
    Currency pricef;
    std::array<QString, 4> barcode;
    std::array<Currency, 4> pack;
    std::array<Currency, 4> price;

    // The current row of a dataset over the stock table.
    static StockRow read(db::Dataset &stock);
};

} // namespace pos
