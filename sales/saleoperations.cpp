/*
 * Carries out the operations of a sale screen on the lines (items) and the header (CURRFAC) of the
 * current ticket. Operations that edit the current line check first that there is one; without it,
 * the focus just goes back to the code edit. Changed lines are posted, then ticketTotals() sums
 * them, updates the ticket and sends the amount to the customer display. The two list pickers add
 * no line themselves: they put a code into the code edit and hand Enter to CodeEntry. SalePolicy
 * flags choose between the variants of a rule.
 */
#include "sales/saleoperations.h"

#include "core/datamodule/p_posmodule.h"
#include "core/db/dataset.h"
#include "core/prompts.h"
#include "core/userrights.h"
#include "sales/codeentry.h"
#include "sales/linestate.h"
#include "sales/salescreen.h"
#include "sales/stockrow.h"

#include <QCoreApplication>
#include <QLocale>

#include <exception>

namespace pos {

using db::Dataset;

namespace {

QString S(const char *text)
{
    return QString::fromLatin1(text);
}

// A typed number, read with the locale's decimal separator; a text in the
// C form is taken too, so "2.5" works on any locale.
std::optional<Currency> typedNumber(const QString &text)
{
    bool ok = false;
    const QString t = text.trimmed();
    // The locale's reading comes first and wins where a text is valid in both forms.
    Currency v = Currency::fromLocaleString(t, &ok);
    if (ok)
        return v;
    v = Currency::fromString(t, &ok);
    if (ok)
        return v;
    return std::nullopt;
}

// Keeps the current line current across a walk of the lines.
class KeepCurrentLine
{
public:
    // Remembers the line by its ID, not its position, since a walk ends on another row; with no
    // line to remember, the destructor does nothing.
    explicit KeepCurrentLine(Dataset &items)
        : m_items(items)
    {
        // A line being inserted already has its id.
        if (items.isOpen() && (!items.isEmpty() || items.state() != Dataset::State::Browse))
            m_id = items.field(S("ID")).value();
    }
    ~KeepCurrentLine()
    {
        // An exception leaving a destructor would end the program. The move is made only in Browse
        // state, so it cannot disturb a line still being edited.
        try {
            if (m_id.isValid() && m_items.isOpen() && m_items.state() == Dataset::State::Browse)
                m_items.locate(S("ID"), m_id);
        } catch (const std::exception &) {
            // Only the grid position: the walk itself is what counts.
        }
    }

private:
    Dataset &m_items;
    QVariant m_id;
};

} // namespace

SaleOperations::SaleOperations(Tposmodule &dm, Prompts &prompts, SaleScreen &screen, SalePolicy policy)
    : m_dm(dm)
    , m_prompts(prompts)
    , m_screen(screen)
    , m_policy(policy)
{
}

QString SaleOperations::config(const char *column) const
{
    return m_dm.CONFIGS.field(S(column)).asString();
}

int SaleOperations::configInt(const char *column) const
{
    return m_dm.CONFIGS.field(S(column)).asInt();
}

bool SaleOperations::hasLines() const
{
    return m_dm.items.isOpen() && !m_dm.items.isEmpty();
}

bool SaleOperations::ticketPrinted() const
{
    // Only the exact text "True" in PRN counts; a closed or empty ticket counts as not printed, so
    // callers need no check of their own.
    return m_dm.CURRFAC.isOpen() && !m_dm.CURRFAC.isEmpty()
        && m_dm.CURRFAC.field(S("PRN")).asString() == QLatin1String("True");
}

bool SaleOperations::ticketPaid() const
{
    return m_dm.CURRFAC.isOpen() && !m_dm.CURRFAC.isEmpty()
        && m_dm.CURRFAC.field(S("PAID")).asString() == QLatin1String("True");
}

void SaleOperations::finish()
{
    m_screen.focusCodeEdit();
}

// --- prices --------------------------------------------------------------------

Currency SaleOperations::cardPrice(const StockRow &item) const
{
    const int level = configInt("PRICE");
    // With SpecialOnly, level 5 is the only level that matters, and a pricee of zero means there
    // is none.
    if (m_policy.cardPrice == SalePolicy::CardPrice::SpecialOnly)
        return level == 5 && !item.pricee.isZero() ? item.pricee : item.posprice1;
    Currency price = item.posprice1;
    // With posprice1 10, pricec 8 and pricee 0, level 2 gives 8 and level 5 falls back to 10.
    if (level == 2)
        price = item.pricec;
    else if (level == 5)
        price = item.pricee.isZero() ? item.posprice1 : item.pricee;
    // The screen's special price goes before the level, again only when pricee is set.
    if (m_screen.specialPrice() && !item.pricee.isZero())
        price = item.pricee;
    return price;
}

// Level 3 here picks the price that cardPrice() picks at level 5, so a level must not be passed
// from one numbering to the other.
Currency SaleOperations::codePrice(const StockRow &item, int priceLevel)
{
    switch (priceLevel) {
    case 2:
        return item.pricec;
    case 3:
        return item.pricee;
    default:
        return item.posprice1;
    }
}

// A pack other than 1 looks at pricef, a pack of 1 at pricee, and zero keeps the given price. Pack
// 6 at 30 with pricef 27 gives 27; with pricef 0 it stays 30.
Currency SaleOperations::specialPackPrice(const StockRow &item, Currency pack, Currency price)
{
    if (pack != Currency::fromInt(1))
        return item.pricef.isZero() ? price : item.pricef;
    return item.pricee.isZero() ? price : item.pricee;
}

// --- filling a line ------------------------------------------------------------

void SaleOperations::fillFromDayHeader()
{
    // The line must already be in insert state, so the callers here append first. MID takes the
    // header's ID and so ties the line to it.
    Dataset &items = m_dm.items;
    Dataset &inv = m_dm.invoice;
    items.field(S("MID")).setValue(inv.field(S("ID")).value());
    items.field(S("SITE")).setValue(inv.field(S("SITE")).value());
    items.field(S("FDATE")).setValue(inv.field(S("FDATE")).value());
    items.field(S("SID")).setValue(inv.field(S("SID")).value());
    items.field(S("CONTACT")).setValue(inv.field(S("CONTACT")).value());
    items.field(S("SALESMAN")).setValue(inv.field(S("SALESMAN")).value());
}

// Copies what belongs to the item, with STQTY as the stock quantity, not the sold one. Pack,
// price, sold quantity and discount are left to the caller, and so is a VAT that should differ
// from the item's, which must be set afterwards.
void SaleOperations::fillFromItem(const StockRow &item)
{
    Dataset &items = m_dm.items;
    items.field(S("VAT")).setCurrency(item.vat);
    items.field(S("STQTY")).setCurrency(item.qty);
    items.field(S("MYPRN")).setString(item.myprn);
    items.field(S("COSTUS")).setCurrency(item.costus);
    items.field(S("COSTLC")).setCurrency(item.costlc);
    items.field(S("YESNO")).setString(item.yesno);
    items.field(S("DESCR")).setString(item.descr1);
    items.field(S("ITEM")).setString(item.item);
}

// --- adding ----------------------------------------------------------------------

void SaleOperations::addByCard(Dataset &cards, bool rightButton)
{
    if (rightButton || ticketPrinted() || !cards.isOpen() || cards.isEmpty()
        || (m_policy.cardRefusedWhenPaid && ticketPaid())) {
        finish();
        return;
    }
    Dataset &items = m_dm.items;
    const StockRow item = StockRow::read(cards);
    const bool mydel = configInt("MYDEL") == 1;

    // locate() makes the matching line current, and that line is then raised by one, for instance
    // from 2 to 3. Without a match the card gets a line of its own.
    if (m_policy.cardMergesWhenMydel && mydel && hasLines()
        && items.locate(S("ITEM"), item.item)) {
        items.edit();
        items.field(S("QTY")).setCurrency(items.field(S("QTY")).asCurrency() + Currency::fromInt(1));
        items.post();
    } else {
        items.append();
        try {
            fillFromDayHeader();
            items.field(S("DISCOUNT")).setCurrency(item.salesdisc);
            fillFromItem(item);
            items.field(S("BARCODE")).setString(item.item);
            items.field(S("QTY")).setCurrency(Currency::fromInt(1));
            items.field(S("PACK")).setCurrency(Currency::fromInt(1));
            items.field(S("PRICE")).setCurrency(cardPrice(item));

            // Merging finds a line by item code alone and could not tell packs apart, so the pack
            // question is dropped in that mode.
            const bool choosePack = !(m_policy.cardMergesWhenMydel && mydel);
            if (choosePack && !item.barcode[0].isEmpty()) {
                try {
                    // Closed without a choice: the line keeps its card price
                    // rather than the pack chosen for an earlier item.
                    if (const std::optional<int> chosen = m_screen.choosePack(cards)) {
                        const int n = *chosen;
                        Currency pack = Currency::fromInt(1);
                        Currency price = item.posprice1;
                        // Choice 2 takes pack[1] and price[1]. Choice 0 is the item itself: pack 1
                        // at posprice1, which also replaces the card price set above.
                        if (n >= 1 && n <= 4) {
                            pack = item.pack[n - 1];
                            price = item.price[n - 1];
                        }
                        // Comes after the pack is known, because the pack decides which special
                        // price applies.
                        if (m_policy.packSpecialPrice && m_screen.specialPrice())
                            price = specialPackPrice(item, pack, price);
                        items.field(S("QTY")).setCurrency(Currency::fromInt(1));
                        items.field(S("PACK")).setCurrency(pack);
                        items.field(S("PRICE")).setCurrency(price);
                    }
                } catch (const std::exception &) {
                    // A failing chooser skips the pack choice; the line stays.
                }
            }
            items.field(S("FRAC")).setCurrency(Currency());
            items.field(S("QTY")).setCurrency(Currency::fromInt(1));
            // A category that is no number leaves the line without one.
            bool ok = false;
            const int category = item.category.trimmed().toInt(&ok);
            if (ok)
                items.field(S("CATREGORYID")).setInt(category);
            items.post();
        } catch (...) {
            // A line that failed half filled must not stay in the grid; the error still goes to
            // the caller, and the totals are not run.
            if (items.state() == Dataset::State::Insert)
                items.cancel();
            throw;
        }
    }
    ticketTotals();
    m_screen.playSound(SaleSound::CardLineAdded);
    finish();
}

void SaleOperations::addByStockList(CodeEntry &entry)
{
    Dataset &stock = m_dm.stock;
    // Stock is borrowed for the picker: its statement and parameter are saved here and put back on
    // both the normal and the failing path.
    const QStringList savedSql = stock.sql();
    const QVariant savedParam = stock.param(S("myitem"));
    QString code;
    try {
        stock.close();
        // The first line alone, without the lines that follow it, so the picker is not held to one
        // item.
        stock.setSql(QStringList{savedSql.value(0)});
        stock.open();
        if (const std::optional<QString> chosen = m_screen.pickStockItem()) {
            code = *chosen;
            stock.close();
            // Narrowed to the picked item, so that the pack chooser reads its row.
            stock.setSql(QStringList{savedSql.value(0), S("where item = :myitem")});
            stock.setParam(S("myitem"), code);
            stock.open();
            if (!stock.isEmpty() && !stock.field(S("BARCODE1")).asString().isEmpty()) {
                if (const std::optional<int> chosenPack = m_screen.choosePack(stock)) {
                    const int n = *chosenPack;
                    // Choice 3 becomes the code in BARCODE3, choice 0 the item code. A chooser
                    // closed without a choice keeps the picked code.
                    if (n >= 1 && n <= 4)
                        code = stock.field(S("BARCODE%1").arg(n)).asString();
                    else
                        code = stock.field(S("ITEM")).asString();
                }
            }
        }
    } catch (...) {
        stock.close();
        stock.setSql(savedSql);
        stock.setParam(S("myitem"), savedParam);
        throw;
    }
    // Put back before Enter is passed on, so the entry finds stock closed and with its own
    // statement.
    stock.close();
    stock.setSql(savedSql);
    stock.setParam(S("myitem"), savedParam);
    // A cancelled pick empties the code edit and adds nothing.
    m_screen.setCodeText(code);
    if (!code.isEmpty())
        entry.e_barKeyDown(CodeEntry::Enter);
}

void SaleOperations::addByBarcodeList(CodeEntry &entry)
{
    // Unlike the stock list, a cancelled pick leaves the code edit as it was.
    if (const std::optional<QString> chosen = m_screen.pickPackBarcode()) {
        m_screen.setCodeText(*chosen);
        entry.e_barKeyDown(CodeEntry::Enter);
    }
}

// --- quantities ------------------------------------------------------------------

void SaleOperations::quantityByDigit(int digit)
{
    if (!hasLines() || ticketPrinted())
        return finish();
    if (m_policy.digitRefusedWhenPaidOrSent
        && (ticketPaid() || m_dm.items.field(S("PRN")).asString() == LineState::Sent))
        return finish();
    m_dm.items.edit();
    // The digit replaces the quantity: 3 and then 5 gives 5, not 35.
    m_dm.items.field(S("QTY")).setCurrency(Currency::fromInt(digit));
    m_dm.items.post();
    ticketTotals();
}

void SaleOperations::quantityByKeypad()
{
    if (!hasLines() || ticketPrinted())
        return finish();
    if (m_policy.keypadGuardsSentAndClosingRest && m_dm.items.field(S("PRN")).asString() == LineState::Sent)
        return finish();
    const std::optional<Currency> typed = m_prompts.askNumber(QString(), QString());
    if (!typed)
        return finish();
    // With CLOSINGREST set, this policy refuses zero and negative quantities before the right is
    // looked at.
    if (m_policy.keypadGuardsSentAndClosingRest && *typed <= Currency()
        && config("CLOSINGREST") == QLatin1String("True"))
        return finish();
    // Only a negative quantity needs the right; zero is posted without it. After the message the
    // line is unchanged, and the totals still run.
    if (*typed < Currency() && !m_dm.hasRight(rights::NADJUST)) {
        m_prompts.showMessage(QCoreApplication::translate("SaleOperations", "No Priviligies!!!"));
    } else {
        m_dm.items.edit();
        m_dm.items.field(S("QTY")).setCurrency(*typed);
        m_dm.items.post();
    }
    ticketTotals();
}

void SaleOperations::weight(const QString &caption)
{
    if (!hasLines() || ticketPrinted())
        return finish();
    // Only the leading digits of the caption count: "250 g" gives 250, then 250 / 1000 = 0.25 as
    // the quantity. A caption that starts otherwise changes nothing.
    int digits = 0;
    while (digits < caption.size() && caption.at(digits).isDigit())
        ++digits;
    if (digits == 0)
        return finish();
    const Currency grams = Currency::fromInt(caption.left(digits).toInt());
    m_dm.items.edit();
    m_dm.items.field(S("QTY")).setCurrency(grams / Currency::fromInt(1000));
    m_dm.items.post();
    ticketTotals();
}

// --- prices and discounts --------------------------------------------------------

void SaleOperations::changePrice()
{
    if (!hasLines())
        return finish();
    Dataset &items = m_dm.items;
    std::optional<Currency> price;
    // The input box takes the user's own right or nothing; the keypad way refuses a printed ticket
    // and lets a supervisor stand in.
    if (m_policy.priceChange == SalePolicy::PriceChange::OwnRightInputBox) {
        if (!m_dm.hasRight(rights::CHANGEPRICE))
            return finish();
        const std::optional<QString> text
            = m_prompts.askText(QString(), QCoreApplication::translate("SaleOperations", "Enter The New Price:"), items.field(S("PRICE")).asString());
        // Text that is no number leaves price empty and ends like a cancelled box.
        if (text)
            price = typedNumber(*text);
    } else {
        if (ticketPrinted())
            return finish();
        if (!m_dm.hasRight(rights::CHANGEPRICE)
            && !m_dm.SupervisorOverride(rights::CHANGEPRICE, m_prompts, Prompts::PasswordStyle::Keypad))
            return finish();
        price = m_prompts.askNumber(QCoreApplication::translate("SaleOperations", "Change Current Price:"), QCoreApplication::translate("SaleOperations", "Change Current Price:"),
                                    items.field(S("PRICE")).asCurrency());
    }
    if (!price)
        return finish();
    items.edit();
    items.field(S("PRICE")).setCurrency(*price);
    items.post();
    ticketTotals();
}

void SaleOperations::lineDiscount()
{
    if (!hasLines() || !m_dm.hasRight(rights::posdiscount))
        return finish();
    const std::optional<QString> text = m_prompts.askText(QString(), QCoreApplication::translate("SaleOperations", "Enter Discount %:"), QString());
    if (!text)
        return finish();
    const std::optional<Currency> percent = typedNumber(*text);
    if (!percent)
        return finish();
    Dataset &items = m_dm.items;
    items.edit();
    // 101 and more is ignored and the line keeps its discount; ticketDiscount() reads the same
    // bound as the start of amounts.
    if (*percent < Currency::fromInt(101))
        items.field(S("DISCOUNT")).setCurrency(*percent);
    items.post();
    ticketTotals();
}

void SaleOperations::ticketDiscount()
{
    if (!hasLines() || !m_dm.hasRight(rights::posdiscount))
        return finish();
    // The keypad variant gives the lines one common percent and refuses a printed ticket; the
    // other adds the item's own SALESDISC when stock has the item.
    const bool table = m_policy.ticketDiscount == SalePolicy::TicketDiscount::KeypadSamePercent;
    if (table && ticketPrinted())
        return finish();
    std::optional<Currency> value;
    bool answered = false;
    if (table) {
        value = m_prompts.askNumber(QString(), QString());
        answered = value.has_value();
    } else {
        const std::optional<QString> text = m_prompts.askText(QString(), QCoreApplication::translate("SaleOperations", "Enter Discount % Or Amount:"), QString());
        answered = text.has_value();
        if (text)
            value = typedNumber(*text);
    }
    if (answered && value) {
        Dataset &items = m_dm.items;
        // Read once before the walk, so an amount is turned into a percent of the same total on
        // each line.
        const Currency ticketTotal = m_dm.CURRFAC.field(S("TOTAL")).asCurrency();
        const bool amount = *value >= Currency::fromInt(101);
        KeepCurrentLine keep(items);
        items.disableControls();
        try {
            items.first();
            while (!items.eof()) {
                Currency itemDiscount;
                if (!table) {
                    m_dm.lookupStock(items.field(S("ITEM")).asString());
                    if (!m_dm.stock.isEmpty())
                        itemDiscount = m_dm.stock.field(S("SALESDISC")).asCurrency();
                }
                // An amount on a ticket of 0 has no percent: the loop stops.
                if (amount && ticketTotal.isZero())
                    break;
                // 150 on a ticket of 1000 is 15 percent; an item with a SALESDISC of 5 then gets
                // 20. A typed 10 counts as a percent and gives 15 for that item.
                const Currency percent
                    = amount ? Currency::fromDouble(value->toLongDouble() / ticketTotal.toLongDouble() * 100
                                                    + itemDiscount.toLongDouble())
                             : *value + itemDiscount;
                items.edit();
                items.field(S("DISCOUNT")).setCurrency(percent);
                items.post();
                items.next();
            }
        } catch (const std::exception &) {
            // Lines already done keep their discount.
            if (items.state() != Dataset::State::Browse)
                items.cancel();
        }
        // Reached after a caught error too, so disabling and enabling stay paired.
        items.enableControls();
    }
    ticketTotals();
}

// --- delete, hold, notes, VAT ----------------------------------------------------

void SaleOperations::deleteLine()
{
    if (!hasLines() || ticketPrinted() || ticketPaid())
        return finish();
    Dataset &items = m_dm.items;
    // A line not marked as sent can simply go. A sent line is answered by a cancelling line,
    // unless MYDEL is 1, when a supervisor's approval removes it.
    if (items.field(S("PRN")).asString() != LineState::Sent) {
        items.remove();
    } else if (configInt("MYDEL") != 1) {
        appendCancellingLine();
    } else {
        if (m_dm.SupervisorOverride(rights::posdelete, m_prompts, Prompts::PasswordStyle::Box))
            items.remove();
    }
    ticketTotals();
}

// The sent line stays so that the next dispatch prints the cancellation.
// The cancelling line takes the sent line's pack, price, discount and VAT,
// so that it takes off exactly what the sent line added, whatever the
// prices or discounts have become since.
void SaleOperations::appendCancellingLine()
{
    Dataset &items = m_dm.items;
    // Everything is read before append(), which makes the new line current and would hide the sent
    // line's fields.
    const QString itemCode = items.field(S("ITEM")).asString();
    const Currency qty = items.field(S("QTY")).asCurrency();
    const Currency frac = items.field(S("FRAC")).asCurrency();
    const Currency pack = items.field(S("PACK")).asCurrency();
    const Currency price = items.field(S("PRICE")).asCurrency();
    const Currency discount = items.field(S("DISCOUNT")).asCurrency();
    const Currency vat = items.field(S("VAT")).asCurrency();
    StockRow item;
    item.item = itemCode;
    item.descr1 = items.field(S("DESCR")).asString();
    item.myprn = items.field(S("MYPRN")).asString();
    item.yesno = items.field(S("YESNO")).asString();
    item.qty = items.field(S("STQTY")).asCurrency();
    item.costus = items.field(S("COSTUS")).asCurrency();
    item.costlc = items.field(S("COSTLC")).asCurrency();

    // A dataset of its own, so that the shared stock dataset keeps its statement and row.
    Dataset stock2(m_dm.local().database());
    stock2.setSql(QStringList{S("select * from stock"), S("where item = :item")});
    stock2.setParam(S("item"), itemCode);
    stock2.setReadOnly(true);
    stock2.open();
    // An item gone from the local stock keeps what the sent line says.
    if (!stock2.isEmpty())
        item = StockRow::read(stock2);

    items.append();
    try {
        fillFromDayHeader();
        fillFromItem(item);
        items.field(S("BARCODE")).setString(item.item);
        items.field(S("PACK")).setCurrency(pack);
        // A quantity of 3 becomes -3; FRAC is turned round in the same way.
        items.field(S("QTY")).setCurrency(-qty);
        items.field(S("FRAC")).setCurrency(-frac);
        items.field(S("DISCOUNT")).setCurrency(discount);
        // Must follow fillFromItem(), which has just written the stock row's present VAT.
        items.field(S("VAT")).setCurrency(vat);
        items.field(S("PRICE")).setCurrency(price);
        items.field(S("PRN")).setString(LineState::New);
        items.post();
    } catch (...) {
        if (items.state() == Dataset::State::Insert)
            items.cancel();
        throw;
    }
}

void SaleOperations::holdLine()
{
    if (!hasLines() || ticketPrinted())
        return finish();
    Dataset &items = m_dm.items;
    const QString state = items.field(S("PRN")).asString();
    if (m_policy.holdKeepsSentLines && state == LineState::Sent)
        return ticketTotals();
    items.edit();
    // A toggle: a held line becomes new, a line in another state becomes held.
    items.field(S("PRN")).setString(state == LineState::Held ? LineState::New : LineState::Held);
    items.post();
    ticketTotals();
}

void SaleOperations::notes()
{
    if (!hasLines() || ticketPrinted())
        return finish();
    // Notes touch no amounts, so the totals are not run.
    m_screen.showNotes();
    finish();
}

void SaleOperations::excludeVat()
{
    Dataset &items = m_dm.items;
    if (hasLines()) {
        KeepCurrentLine keep(items);
        items.disableControls();
        try {
            items.first();
            while (!items.eof()) {
                items.edit();
                // Both go to zero, since ticketTotals() adds up VATAMOUNT and not the rate.
                items.field(S("VAT")).setCurrency(Currency());
                items.field(S("VATAMOUNT")).setCurrency(Currency());
                items.post();
                items.next();
            }
        } catch (...) {
            // The error goes on to the caller, so the controls are enabled here first.
            items.enableControls();
            throw;
        }
        items.enableControls();
    }
    ticketTotals();
}

// --- totals ------------------------------------------------------------------------

void SaleOperations::ticketTotals()
{
    Dataset &items = m_dm.items;
    Dataset &ticket = m_dm.CURRFAC;
    try {
        KeepCurrentLine keep(items);
        items.disableControls();
        try {
            Currency total;
            Currency vat;
            if (items.isOpen()) {
                items.first();
                while (!items.eof()) {
                    // QTY is written back unchanged to put the line through edit and post; this
                    // has to come before TOTAL and VATAMOUNT are read.
                    if (m_policy.totalsRepriceLines) {
                        items.edit();
                        items.field(S("QTY")).setCurrency(items.field(S("QTY")).asCurrency());
                        items.post();
                    }
                    total += items.field(S("TOTAL")).asCurrency();
                    vat += items.field(S("VATAMOUNT")).asCurrency();
                    items.next();
                }
            }
            if (ticket.isOpen() && !ticket.isEmpty()) {
                // Under TTC the line totals include VAT: 111 with 11 of VAT gives subtotal 100 and
                // ticket 111. Otherwise the subtotal is 111 and the ticket 122. The ticket's
                // DISCOUNT is an amount and comes off last.
                const Currency subtotal = config("VATTYPE") == QLatin1String("TTC") ? total - vat : total;
                const Currency ticketTotal = vat + subtotal - ticket.field(S("DISCOUNT")).asCurrency();
                // A ticket already holding these totals is not written again:
                // every key press of the code edit runs this step.
                if (ticket.state() != Dataset::State::Browse || ticket.field(S("VAT")).isNull()
                    || ticket.field(S("VAT")).asCurrency() != vat
                    || ticket.field(S("SUBTOTAL")).asCurrency() != subtotal
                    || ticket.field(S("TOTAL")).asCurrency() != ticketTotal
                    || ticket.field(S("SUBTOTAL")).isNull() || ticket.field(S("TOTAL")).isNull()) {
                    // A ticket already in edit or insert is used as it is, and the post then
                    // covers its other pending fields too. A null total is written even when the
                    // sum is zero.
                    if (ticket.state() == Dataset::State::Browse)
                        ticket.edit();
                    ticket.field(S("VAT")).setCurrency(vat);
                    ticket.field(S("SUBTOTAL")).setCurrency(subtotal);
                    ticket.field(S("TOTAL")).setCurrency(ticketTotal);
                    ticket.post();
                }
            }
        } catch (const std::exception &) {
            // The totals are recomputed by the next operation; a line left
            // open is posted by the next walk.
        }
        // Outside the inner try, so a failed walk does not leave the controls disabled.
        items.enableControls();
    } catch (const std::exception &) {
    }
    try {
        // Sends the total held by the ticket, after the update above, and in a try of its own so
        // that a failed sum does not stop the display.
        if (ticket.isOpen() && !ticket.isEmpty())
            m_screen.sendPoleLine(ticket.field(S("TOTAL")).asCurrency());
    } catch (const std::exception &) {
        // The customer display is optional.
    }
    if (m_policy.totalsFocusCodeEdit)
        finish();
}

} // namespace pos
