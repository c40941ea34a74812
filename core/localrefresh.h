#pragma once

#include "core/db/database.h"
#include "core/prompts.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace pos::db { class LocalStore; }

// The refreshes of the local copies of the back office's master data: F10
// (the item list alone, silently) and the full refresh (every table). Each
// local table is replaced in one transaction of its file, so a copy that
// fails leaves the old table as it was.
namespace pos {

// What the refreshes do to the data module around the copies.
struct LocalRefreshHooks
{
    // Disconnects and connects the back office again; throws on failure.
    std::function<void()> reconnectServer;
    // The back office's "SERVER NAME" (its path) for the error message.
    std::function<QString()> serverName;
    // F10: closes stock, locstock and tostock / opens locstock.
    std::function<void()> closeStockDatasets;
    std::function<void()> openLocstock;
    // Full refresh, step 5: closes the local datasets.
    std::function<void()> closeLocalDatasets;
    // Steps 7 to 9: opens locstock, touser, tosub, tocontact and tocurr,
    // sets LocalRate, reopens CONFIGS and opens tocomp.
    std::function<void()> reopenLocalDatasets;
    // The logged-in user's name, and putting that user's row back.
    std::function<QString()> loggedInUser;
    std::function<void(const QString &username)> locateUser;
};

// StockRefres1Click (F10). Nothing on an external terminal; no message in
// any case. Returns whether "stock.db" was replaced.
bool StockRefres1Click(db::Database server, db::LocalStore &local, const QString &extYesNo,
                       const LocalRefreshHooks &hooks);

struct FullRefreshResult
{
    bool ran = false;          // asked and confirmed, back office reached
    QStringList done;          // moves that replaced their table
    QStringList failed;        // moves that left their table as it was
};

// AdvGlassButton9Click: the question, the clean-up of empty keys in the
// back office, the nine copies in their order, the datasets reopened and
// the user's row put back.
FullRefreshResult AdvGlassButton9Click(db::Database server, db::LocalStore &local, const QString &extYesNo,
                                       Prompts &prompts, const LocalRefreshHooks &hooks);

} // namespace pos
