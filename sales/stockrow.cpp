/*
 * Copies the row a dataset stands on into a plain StockRow by column name, text columns as strings
 * and the numeric ones as Currency, without moving the dataset.
 */
#include "sales/stockrow.h"

#include "core/db/dataset.h"

namespace pos {

StockRow StockRow::read(db::Dataset &ds)
{
    auto text = [&](const char *name) { return ds.field(QString::fromLatin1(name)).asString(); };
    auto money = [&](const char *name) { return ds.field(QString::fromLatin1(name)).asCurrency(); };
    StockRow r;
    r.item = text("ITEM");
    r.descr1 = text("DESCR1");
    r.category = text("CATEGORY");
    r.myprn = text("MYPRN");
    r.yesno = text("YESNO");
    r.vat = money("VAT");
    r.qty = money("QTY");
    r.costus = money("COSTUS");
    r.costlc = money("COSTLC");
    r.salesdisc = money("SALESDISC");
    r.disc2 = money("DISC2");
    r.posprice1 = money("POSPRICE1");
    r.pricec = money("PRICEC");
    r.pricee = money("PRICEE");
    r.pricef = money("PRICEF");
    // The columns count from 1 and the arrays from 0, so index 2 takes BARCODE3, PACK3 and PRICE3.
    // Each joined name is a temporary that lives until its call returns.
    for (int i = 0; i < 4; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        r.barcode[i] = text(("BARCODE" + n).constData());
        r.pack[i] = money(("PACK" + n).constData());
        r.price[i] = money(("PRICE" + n).constData());
    }
    return r;
}

} // namespace pos
