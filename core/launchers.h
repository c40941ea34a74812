#pragma once

#include "core/userrights.h"

#include <QString>

#include <functional>
#include <memory>

namespace pos::db { class Dataset; }

// The main window's launchers of the sale screens and of the invoice
// control: they prepare the data module's shared datasets before a screen
// opens and tidy them after it closes. The screens themselves are reached
// through the small interfaces below, so the preparation runs (and is
// tested) without any window.
namespace pos::launchers {

// Modal results of the sale screens.
enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3 };

class ModalScreen
{
public:
    virtual ~ModalScreen() = default;
    // Shows the screen modally; its modal result.
    virtual int showModal() = 0;
};

// The keyboard-and-barcode cash till.
class CashTillScreen : public ModalScreen
{
public:
    virtual void clearSpecialPrice() = 0;                   // cbsp
    virtual void setRunningTotal(const QString &text) = 0;  // Label2
};

// The touch take-away screens (one price or several).
class TakeAwayScreen : public ModalScreen
{
public:
    virtual void hidePrintButton() = 0; // btnprint
};

// The restaurant floor.
class FloorScreen : public ModalScreen
{
public:
    // The delivery panel RzPanel4 and its "Manage" button RzBitBtn7.
    virtual void setDeliveryVisible(bool visible) = 0;
};

// The data module's datasets the launchers work on.
struct Datasets
{
    db::Dataset *CURRFAC = nullptr;
    db::Dataset *items = nullptr; // the lines of the current CURRFAC row
    db::Dataset *stock = nullptr; // the item lookup by code (:myitem on its second line)
};

// How a launcher ended. A launcher that could not prepare its ticket ends
// at once and says why; a screen's own errors are swallowed.
struct Outcome
{
    bool ran = false;   // the screen was shown at least once
    QString error;      // empty when nothing went wrong outside the screen
    int passes = 0;     // screens shown (the cash till loops)
};

using CashTillFactory = std::function<std::unique_ptr<CashTillScreen>()>;
using TakeAwayFactory = std::function<std::unique_ptr<TakeAwayScreen>(bool multiPrice)>;
using FloorFactory = std::function<std::unique_ptr<FloorScreen>()>;

// The cash till loop: a new ticket (IACTIVE "False") per pass; the till
// opens again on a new ticket after a pass that sold something, and the
// loop ends when the till returns Abort or its ticket was empty (that
// ticket is deleted). currentContact is set to 0 before each pass.
Outcome runCashTill(const Datasets &ds, const CashTillFactory &create, int &currentContact);

// One take-away ticket ("Take Away", IACTIVE "C") with CURRFAC filtered to
// iactive='C' while the screen is open; multiPrice picks the screen. Only an
// OK result stores or (without lines) deletes the current ticket.
Outcome runTakeAway(const Datasets &ds, bool multiPrice, const TakeAwayFactory &create);

// The restaurant floor; its delivery panel shows unless the logged-in
// user's alltable is exactly "NO".
Outcome runFloor(const QString &allTable, const FloorFactory &create, int &currentContact);

// The invoice control over every local item: the lookup's condition line is
// blanked while the screen is open and put back afterwards; the lookup is
// left closed.
Outcome runControl(const Datasets &ds, const std::function<void()> &showControl);

// MILTIPRICE read as a number: anything but 0 picks the several-price screen.
bool multiPriceScreen(const QString &miltiprice);

} // namespace pos::launchers
