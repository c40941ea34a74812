/*
 * Runs the sale screens around the shared datasets: a ticket row is appended and posted before a
 * till or take-away screen opens, and afterwards it is stored, or deleted if it has no lines. The
 * floor needs no dataset, and the invoice control only changes one line of the stock query for as
 * long as its screen is open. Errors in preparing or storing reach the caller as text in the
 * Outcome, while a screen's own exceptions become a modal result. The datasets are closed again on
 * the way out, the lines before their ticket.
 */
#include "core/launchers.h"

#include "core/db/dataset.h"

#include <QCoreApplication>

#include <exception>

namespace pos::launchers {

namespace {
bool editing(const db::Dataset &ds)
{
    return ds.state() == db::Dataset::State::Edit || ds.state() == db::Dataset::State::Insert;
}

// DbError carries its text as a QString, which is returned unchanged; other exceptions have only
// bytes from what(), read in the local encoding.
QString reason(const std::exception &e)
{
    if (const auto *dbe = dynamic_cast<const db::DbError *>(&e))
        return dbe->message();
    return QString::fromLocal8Bit(e.what());
}

// Drops what the screen left unposted, so closing cannot fail half-way.
void cancelPending(db::Dataset &ds)
{
    try {
        if (!ds.isOpen())
            return;
        // The open edit is cancelled first, then the rows already posted to the cache, so neither
        // kind of change is left when the dataset closes.
        if (editing(ds))
            ds.cancel();
        if (ds.cachedUpdates() && ds.updatesPending())
            ds.cancelUpdates();
    } catch (const std::exception &) {
        // Nothing more can be undone; the datasets are closed next.
    }
}

void closeQuietly(db::Dataset &ds)
{
    try {
        if (editing(ds))
            ds.cancel();
        ds.close();
    } catch (const std::exception &) {
        // Closing drops the rows; a failure here leaves nothing to keep.
    }
}

// After a screen: store the current ticket, or delete it when it has no
// lines. Returns true when the ticket was deleted.
bool storeOrDropTicket(db::Dataset &CURRFAC, db::Dataset &items)
{
    // An edit still open in the ticket is posted before the lines are counted, so the remove()
    // below works on a stored row. The second isEmpty() test keeps remove() from running when
    // there is no current ticket.
    if (editing(CURRFAC))
        CURRFAC.post();
    if (items.isEmpty() && !CURRFAC.isEmpty()) {
        CURRFAC.remove();
        return true;
    }
    return false;
}

template <typename Show>
int showSwallowing(Show &&show)
{
    // An exception gives mrNone, which ends the cash till loop and keeps the take-away from
    // storing, since that needs mrOk.
    try {
        return show();
    } catch (const std::exception &) {
        // The screen's own errors end the screen, not the launcher.
        return mrNone;
    }
}
} // namespace

bool multiPriceScreen(const QString &miltiprice)
{
    // Text that is not a whole number counts as 0: "2" gives true, while "0", "" and "abc" give
    // false.
    bool ok = false;
    const int n = miltiprice.trimmed().toInt(&ok);
    return ok && n != 0;
}

Outcome runCashTill(const Datasets &ds, const CashTillFactory &create, int &currentContact)
{
    Outcome out;
    if (!ds.CURRFAC || !ds.items || !create)
        return out;
    db::Dataset &CURRFAC = *ds.CURRFAC;
    db::Dataset &items = *ds.items;
    std::unique_ptr<CashTillScreen> till;
    try {
        // The screen is created once and shown again on each pass, so what belongs to one sale has
        // to be reset at the top of the loop.
        till = create();
    } catch (const std::exception &e) {
        out.error = reason(e);
        return out;
    }
    if (!till)
        return out;
    for (;;) {
        till->clearSpecialPrice();
        currentContact = 0;
        try {
            if (!CURRFAC.isOpen())
                CURRFAC.open();
            if (!items.isOpen())
                items.open();
            CURRFAC.append();
            CURRFAC.field(QStringLiteral("IACTIVE")).setString(QStringLiteral("False"));
            // Posting before the screen opens gives the lines a stored ticket to belong to.
            CURRFAC.post();
        } catch (const std::exception &e) {
            // No ticket to sell on: leave the loop rather than spin.
            out.error = reason(e);
            cancelPending(items);
            cancelPending(CURRFAC);
            closeQuietly(items);
            closeQuietly(CURRFAC);
            break;
        }
        till->setRunningTotal(QStringLiteral("0"));
        const int result = showSwallowing([&] { return till->showModal(); });
        out.ran = true;
        // Counted before the ticket is stored, so a pass whose storing fails still shows up in
        // passes, along with the error.
        ++out.passes;
        bool deleted = false;
        try {
            deleted = storeOrDropTicket(CURRFAC, items);
        } catch (const std::exception &e) {
            out.error = reason(e);
            cancelPending(items);
            cancelPending(CURRFAC);
            closeQuietly(items);
            closeQuietly(CURRFAC);
            break;
        }
        closeQuietly(items);
        closeQuietly(CURRFAC);
        // Only a pass that kept its ticket goes round again. For example, mrOk with two lines
        // opens a new ticket, mrOk with no lines deletes the ticket and stops, and mrAbort stops
        // even after a sale, whose ticket is already stored.
        if (result == mrAbort || result == mrNone || deleted)
            break;
    }
    return out;
}

Outcome runTakeAway(const Datasets &ds, bool multiPrice, const TakeAwayFactory &create)
{
    Outcome out;
    if (!ds.CURRFAC || !ds.items || !create)
        return out;
    db::Dataset &CURRFAC = *ds.CURRFAC;
    db::Dataset &items = *ds.items;
    // Shared by the failure path and the normal end. The filter is taken off here because CURRFAC
    // is shared, and the next user would otherwise see only the rows with 'C'.
    auto tidy = [&] {
        closeQuietly(items);
        closeQuietly(CURRFAC);
        try {
            CURRFAC.setFilter(QString());
        } catch (const std::exception &) {
            // An empty filter cannot be malformed.
        }
        CURRFAC.setFiltered(false);
    };
    try {
        CURRFAC.setFilter(QStringLiteral("iactive='C'"));
        CURRFAC.setFiltered(true);
        if (!CURRFAC.isOpen())
            CURRFAC.open();
        CURRFAC.append();
        CURRFAC.field(QStringLiteral("TABLENO")).setString(QStringLiteral("Take Away"));
        // The value has to match the filter set above, or the new ticket would drop out of the
        // filtered rows once posted.
        CURRFAC.field(QStringLiteral("IACTIVE")).setString(QStringLiteral("C"));
        CURRFAC.post();
        // Opened after the post, when the new ticket is already the current CURRFAC row whose
        // lines it shows.
        if (!items.isOpen())
            items.open();
    } catch (const std::exception &e) {
        out.error = reason(e);
        cancelPending(items);
        cancelPending(CURRFAC);
        tidy();
        return out;
    }
    std::unique_ptr<TakeAwayScreen> screen;
    try {
        screen = create(multiPrice);
    } catch (const std::exception &e) {
        out.error = reason(e);
    }
    if (screen) {
        screen->hidePrintButton();
        const int result = showSwallowing([&] { return screen->showModal(); });
        out.ran = true;
        out.passes = 1;
        if (result == mrOk) {
            try {
                storeOrDropTicket(CURRFAC, items);
            } catch (const std::exception &e) {
                out.error = reason(e);
                cancelPending(items);
                cancelPending(CURRFAC);
            }
        }
        // The screen is destroyed before tidy() closes the datasets it was showing.
        screen.reset();
    }
    tidy();
    return out;
}

Outcome runFloor(const QString &allTable, const FloorFactory &create, int &currentContact)
{
    Outcome out;
    // Reset before the factory is checked, so the contact is cleared even when no floor can be
    // shown.
    currentContact = 0;
    if (!create)
        return out;
    std::unique_ptr<FloorScreen> floor;
    try {
        floor = create();
    } catch (const std::exception &e) {
        out.error = reason(e);
        return out;
    }
    if (!floor)
        return out;
    // Only exactly "NO" restricts ("no" does not).
    floor->setDeliveryVisible(UserRights::granted(rights::alltable, std::optional<QString>(allTable)));
    showSwallowing([&] { return floor->showModal(); });
    out.ran = true;
    out.passes = 1;
    return out;
}

Outcome runControl(const Datasets &ds, const std::function<void()> &showControl)
{
    Outcome out;
    if (!ds.stock || !showControl)
        return out;
    db::Dataset &stock = *ds.stock;
    QString kept;
    try {
        if (stock.isOpen())
            stock.close();
        // Lines count from 0, so index 1 is the second line, the one with the condition. value(1)
        // gives an empty string instead of failing when the query has a single line.
        kept = stock.sql().value(1);
        stock.setSqlLine(1, QString());
        stock.open();
    } catch (const std::exception &e) {
        out.error = reason(e);
        closeQuietly(stock);
        stock.setSqlLine(1, kept);
        return out;
    }
    showSwallowing([&] {
        showControl();
        return int(mrOk);
    });
    out.ran = true;
    out.passes = 1;
    closeQuietly(stock);
    // The dataset is closed before its query text changes back; the next lookup by code depends on
    // this line being there again.
    stock.setSqlLine(1, kept);
    return out;
}

} // namespace pos::launchers
