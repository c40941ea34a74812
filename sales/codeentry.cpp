/*
 * Turns the text of the code edit into a new row of the ticket's items, a quantity for the next
 * row, or the tender. Each key goes through e_barKeyDown; on Enter, runCodeRules tries the
 * readings of the text in a fixed order and its outcome decides whether commonTail refreshes the
 * screen. Two pieces of state link one entry to the next: the pending quantity, owned by the
 * screen, and m_voiding, set only while voidCurrentLine feeds a line through the same rules a
 * second time.
 */
#include "sales/codeentry.h"

#include "core/datamodule/p_posmodule.h"
#include "core/db/dataset.h"
#include "core/prompts.h"
#include "core/userrights.h"
#include "sales/linestate.h"
#include "sales/saleoperations.h"
#include "sales/salescreen.h"
#include "sales/stockrow.h"

#include <exception>

#include <QCoreApplication>

namespace pos {

using db::Dataset;

namespace {

QString S(const char *text)
{
    return QString::fromLatin1(text);
}

// The local notation is tried first, so a text that is valid in both notations gets its local
// meaning. No value means that neither reading worked, which differs from a typed zero.
std::optional<Currency> readNumber(const QString &text)
{
    bool ok = false;
    Currency v = Currency::fromLocaleString(text, &ok);
    if (ok)
        return v;
    v = Currency::fromString(text, &ok);
    if (ok)
        return v;
    return std::nullopt;
}

// Does nothing in other states, so an error handler may call it whether the failure came before or
// after append().
void cancelInsert(Dataset &ds)
{
    if (ds.state() == Dataset::State::Insert || ds.state() == Dataset::State::Edit)
        ds.cancel();
}

} // namespace

// Example with codeLength 7, checkDigit and fraction set: "2700123015005" splits into "2700123"
// and "015005"; without the check digit that is "01500", so the amount is 1500 / 100 = 15.00. On
// an error isLabel is true, ok is false and code still holds the whole text.
ScaleLabel ParseScaleLabel(const QString &code, const ScaleLabelSettings &settings)
{
    ScaleLabel label;
    label.code = code;
    if (!code.startsWith(QLatin1String("270")) && !code.startsWith(QLatin1String("26")))
        return label;
    label.isLabel = true;
    const int n = settings.codeLength;
    if (n < 1) {
        label.error = QCoreApplication::translate("CodeEntry", "The length of the item code in scale labels (MIZANENO) is not set");
        return label;
    }
    // A code no longer than n leaves nothing here, and neither does one whose only remaining
    // character is the check digit; both end in the error below.
    QString amountText = code.mid(n);
    if (settings.checkDigit)
        amountText.chop(1);
    if (amountText.isEmpty()) {
        label.error = QCoreApplication::translate("CodeEntry", "The scale label %1 has no amount after its item code of %2 characters").arg(code).arg(n);
        return label;
    }
    bool ok = false;
    Currency amount = Currency::fromString(amountText, &ok);
    if (!ok) {
        label.error = QCoreApplication::translate("CodeEntry", "The amount %1 of the scale label %2 is not a number").arg(amountText, code);
        return label;
    }
    if (settings.fraction)
        amount = amount / Currency::fromInt(100);
    label.code = code.left(n);
    label.amount = amount;
    label.ok = true;
    return label;
}

CodeEntry::CodeEntry(Tposmodule &dm, Prompts &prompts, SaleScreen &screen, SaleOperations &operations,
                     Currency &pendingQuantity)
    : m_dm(dm)
    , m_prompts(prompts)
    , m_screen(screen)
    , m_ops(operations)
    , m_pending(pendingQuantity)
{
}

ScaleLabelSettings CodeEntry::scaleLabelSettings() const
{
    ScaleLabelSettings s;
    // A length below 1 makes ParseScaleLabel refuse every label, while codes that are no label
    // still pass.
    s.codeLength = m_ops.configInt("MIZANENO");
    s.checkDigit = m_ops.config("MIZANEDIGIT") == QLatin1String("YES");
    s.fraction = m_ops.config("FRACTIONPRICE") == QLatin1String("YES");
    return s;
}

// A leading minus needs the password of a user allowed to adjust
// quantities. The users are searched on a cursor of our own, so the
// logged-in user stays current.
bool CodeEntry::minusGuard()
{
    const Prompts::PasswordAnswer answer = m_prompts.askPassword(Prompts::PasswordStyle::Box, QCoreApplication::translate("CodeEntry", "Enter Password:"));
    if (!answer.accepted)
        return false;
    Dataset users(m_dm.local().database());
    users.setTableName(S("user_"));
    users.setReadOnly(true);
    users.open();
    if (!users.locate(S("pass"), answer.text))
        return false;
    // A user table without the column gives no value, which is kept apart from an empty one;
    // UserRights::granted decides on both.
    const std::optional<QString> nadjust = users.hasField(S("NADJUST"))
        ? std::optional<QString>(users.field(S("NADJUST")).asString())
        : std::nullopt;
    return UserRights::granted(rights::NADJUST, nadjust);
}

// The minus check comes before the key is looked at, and a lone "-" passes it so that typing can
// go on. A refusal empties the edit and leaves the pending quantity alone, which voidCurrentLine
// relies on to notice it.
void CodeEntry::e_barKeyDown(int key)
{
    const QString text = m_screen.codeText();
    if (m_ops.config("MINUSQTY") == QLatin1String("YES") && text.size() > 1 && text.startsWith(QLatin1Char('-'))) {
        if (!minusGuard()) {
            m_screen.setCodeText(QString());
            m_screen.focusCodeEdit();
            return;
        }
    }
    if (key != Enter) {
        m_ops.ticketTotals();
        if (m_dm.CURRFAC.isOpen() && !m_dm.CURRFAC.isEmpty())
            m_screen.sendPoleLine(m_dm.CURRFAC.field(S("TOTAL")).asCurrency());
        return;
    }
    if (text.isEmpty()) {
        m_screen.tender();
        return;
    }
    // Done has already cleared the edit itself, and Dropped leaves the code standing in it.
    if (runCodeRules(text) == Outcome::Tail)
        commonTail();
}

// The first reading that fits wins: scale label, company code, pack barcode, stock item, and last
// a plain quantity. The code is taken by value because it is replaced on the way, by the item part
// of a label and then by the item of a pack barcode. Only the company row is posted in this
// method; a stock row is filled and left to the steps that follow.
CodeEntry::Outcome CodeEntry::runCodeRules(QString code)
{
    Dataset &items = m_dm.items;
    m_dm.stock.close();

    // Declared outside the try block because the label's amount is needed again once the item's
    // price is known.
    ScaleLabel label;
    try {
        label = ParseScaleLabel(code, scaleLabelSettings());
        if (label.isLabel) {
            if (!label.ok)
                return Outcome::Dropped;
            code = label.code;
        }

        Dataset &ext = m_dm.qextcomp;
        ext.close();
        ext.setParam(S("mycode"), code);
        ext.open();
        if (!ext.isEmpty()) {
            Currency amount = label.isLabel ? label.amount : Currency();
            Currency qty = Currency::fromInt(1);
            // The first pass of a void has left its negative quantity in m_pending. It is cleared
            // here, since this row takes its quantity from the voided line and the next entry must
            // not inherit it.
            if (m_voiding) {
                amount = m_voiding->price;
                qty = -m_voiding->qty;
                m_pending = Currency();
            } else if (ext.field(S("MYTYPE")).asString() == QLatin1String("ITEM")) {
                amount = m_screen.askCompanyAmount(ext.field(S("COMPANY")).asString());
            }
            items.append();
            m_ops.fillFromDayHeader();
            items.field(S("VAT")).setCurrency(Currency());
            items.field(S("CONTACT")).setValue(m_dm.CURRFAC.field(S("CONTACT")).value());
            items.field(S("SID")).setValue(m_dm.CURRFAC.field(S("SID")).value());
            items.field(S("DESCR")).setString(ext.field(S("COMPANY")).asString());
            items.field(S("STQTY")).setCurrency(Currency());
            items.field(S("ITEM")).setString(code);
            items.field(S("PACK")).setCurrency(Currency::fromInt(1));
            items.field(S("EXTYESNO")).setInt(1);
            items.field(S("BARCODE")).setString(code);
            items.field(S("QTY")).setCurrency(qty);
            items.field(S("PRICE")).setCurrency(amount);
            items.post();
            m_screen.setCodeText(QString());
            m_screen.focusCodeEdit();
            return Outcome::Done;
        }
    } catch (const std::exception &) {
        // An unreadable label or company line drops the entry.
        cancelInsert(items);
        return Outcome::Dropped;
    }

    // A pack barcode stands for its item in a pack at the pack's price.
    bool packCode = false;
    Currency packSize;
    Currency packPrice;
    {
        Dataset &bar = m_dm.barcodes;
        bar.close();
        bar.setParam(S("myitem"), code);
        bar.open();
        if (!bar.isEmpty()) {
            packCode = true;
            QString column = m_screen.specialPrice() ? S("price2") : S("price%1").arg(m_ops.configInt("PRICE"));
            // The back office defines price1 to price3; a level without its
            // own column sells at price1.
            if (!bar.hasField(column))
                column = S("price1");
            packPrice = bar.field(column).asCurrency();
            packSize = bar.field(S("pack")).asCurrency();
            // From here on the scanned pack code is gone: the stock lookup, the BARCODE field and
            // the comparison with the item's own barcodes all use the item code.
            code = bar.field(S("item")).asString();
        }
    }

    m_dm.lookupStock(code);
    Dataset &stock = m_dm.stock;
    if (stock.isEmpty()) {
        // Stock is searched first, so an item with the code "12" wins over the quantity 12.
        // Without such an item "12" becomes the pending quantity, while "123456" is too long for
        // one and is reported as unknown. A void is always reported, or a short item code no
        // longer in stock would be taken for a quantity.
        if (code.size() > 5 || m_voiding) {
            m_pending = Currency();
            m_screen.showStatus(QCoreApplication::translate("CodeEntry", "Item Not Exist !!!!!  :"), SaleScreen::StatusColour::Red, true);
            m_screen.playSound(SaleSound::ItemNotFound);
        } else if (const std::optional<Currency> q = readNumber(code)) {
            m_pending = *q;
        }
        return Outcome::Tail;
    }

    const StockRow item = StockRow::read(stock);
    m_screen.showStatus(QCoreApplication::translate("CodeEntry", "Item Exist  :"), SaleScreen::StatusColour::Green, false);
    items.append();
    try {
        m_ops.fillFromDayHeader();
        const Currency sdisc = m_dm.CURRFAC.field(S("SDISC")).asCurrency();
        // A discount in the day header's SDISC beats the item's own. Only when it is zero does
        // DISCOUNTTYPE choose between the item's two discounts.
        items.field(S("DISCOUNT"))
            .setCurrency(!sdisc.isZero() ? sdisc : m_ops.configInt("DISCOUNTTYPE") == 2 ? item.disc2 : item.salesdisc);
        items.field(S("CONTACT")).setValue(m_dm.CURRFAC.field(S("CONTACT")).value());
        items.field(S("SID")).setValue(m_dm.CURRFAC.field(S("SID")).value());
        m_ops.fillFromItem(item);
        items.field(S("PACK")).setCurrency(Currency::fromInt(1));
        items.field(S("BARCODE")).setString(code);
        items.field(S("QTY")).setCurrency(Currency::fromInt(1));
        items.field(S("PRICE")).setCurrency(SaleOperations::codePrice(item, m_ops.configInt("PRICE")));

        // One of the item's own four barcodes brings its own pack and price in place of the
        // defaults above. The first match counts if a barcode occurs twice.
        for (int i = 0; i < 4; ++i) {
            if (code == item.barcode[i]) {
                items.field(S("QTY")).setCurrency(Currency::fromInt(1));
                items.field(S("PACK")).setCurrency(item.pack[i]);
                items.field(S("PRICE")).setCurrency(item.price[i]);
                break;
            }
        }
        // Comes after the loop so that the pack barcode's values have the last word. A pack
        // without a price falls back to posprice1 before the special price is worked out from it.
        if (packCode) {
            Currency price = packPrice.isZero() ? item.posprice1 : packPrice;
            if (m_screen.specialPrice())
                price = SaleOperations::specialPackPrice(item, packSize, price);
            items.field(S("QTY")).setCurrency(Currency::fromInt(1));
            items.field(S("PACK")).setCurrency(packSize);
            items.field(S("PRICE")).setCurrency(price);
        }
        // An item without a price cannot turn the label's amount into a
        // weight: the line keeps one unit and the zero price is reported.
        const Currency price = items.field(S("PRICE")).asCurrency();
        // Needs the final price, so it follows the pack rules: an amount of 15.00 at a price of
        // 6.00 gives a quantity of 2.5.
        if (label.isLabel && !price.isZero())
            items.field(S("QTY")).setCurrency(label.amount / price);
        // Multiplies instead of replacing, so a pending 2 on a label of 2.5 gives 5. Zero means
        // that nothing is pending, and a quantity is used up by one row.
        if (!m_pending.isZero()) {
            items.field(S("QTY")).setCurrency(items.field(S("QTY")).asCurrency() * m_pending);
            m_pending = Currency();
        }
        // Must stay last: it overwrites what the price, label and quantity rules have set, so that
        // today's prices cannot make the row differ from the one it cancels. A line of 3 at 6.00
        // gets -3 at 6.00.
        if (m_voiding) {
            items.field(S("QTY")).setCurrency(-m_voiding->qty);
            items.field(S("PACK")).setCurrency(m_voiding->pack);
            items.field(S("FRAC")).setCurrency(-m_voiding->frac);
            items.field(S("DISCOUNT")).setCurrency(m_voiding->discount);
            items.field(S("VAT")).setCurrency(m_voiding->vat);
            items.field(S("PRICE")).setCurrency(m_voiding->price);
        }
    } catch (...) {
        // Removes the half-filled row before the error goes on to the caller.
        cancelInsert(items);
        throw;
    }
    // Only a warning: the row stays on the ticket.
    if (items.field(S("PRICE")).asCurrency().isZero()) {
        m_screen.showStatus(QCoreApplication::translate("CodeEntry", "Price Is Zero  :"), SaleScreen::StatusColour::Red, true);
        m_screen.playSound(SaleSound::PriceIsZero);
    }
    return Outcome::Tail;
}

void CodeEntry::commonTail()
{
    // Shows the typed quantity after a number, or zero once a row has used it up.
    m_screen.showPendingQuantity(m_pending);
    m_screen.setCodeText(QString());
    m_screen.focusCodeEdit();
    try {
        m_dm.qitinfo.close();
        m_dm.qitinfo.open();
    } catch (const std::exception &) {
        // Only the item's picture: the sale goes on without it.
    }
    m_ops.ticketTotals();
    if (m_dm.CURRFAC.isOpen() && !m_dm.CURRFAC.isEmpty())
        m_screen.sendPoleLine(m_dm.CURRFAC.field(S("TOTAL")).asCurrency());
}

// Works in two passes through the normal entry. For a quantity of 3 it first enters "-3", which
// may ask for the password and leaves -3 pending; then it enters the item code with m_voiding set,
// which adds the opposite row.
void CodeEntry::voidCurrentLine()
{
    Dataset &items = m_dm.items;
    if (!m_ops.hasLines()) {
        m_screen.focusCodeEdit();
        return;
    }
    // Copied before anything is entered, because the second pass appends a row and the fields then
    // belong to that one.
    const VoidedLine line{items.field(S("QTY")).asCurrency(),      items.field(S("FRAC")).asCurrency(),
                          items.field(S("PACK")).asCurrency(),     items.field(S("PRICE")).asCurrency(),
                          items.field(S("DISCOUNT")).asCurrency(), items.field(S("VAT")).asCurrency()};
    const QString itemCode = items.field(S("ITEM")).asString();
    m_screen.setCodeText(QLatin1Char('-') + items.field(S("QTY")).asString());
    e_barKeyDown(Enter);
    // A pending quantity that is not negative means the minus was refused or not taken, and no row
    // is added.
    if (m_pending < Currency()) {
        m_screen.setCodeText(itemCode);
        m_voiding = line;
        try {
            e_barKeyDown(Enter);
        } catch (...) {
            // Reset on both ways out; if it stayed set, the next scanned item would be written as
            // a void of this line.
            m_voiding.reset();
            throw;
        }
        m_voiding.reset();
    }
    m_screen.focusCodeEdit();
}

} // namespace pos
