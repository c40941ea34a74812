#pragma once

#include "core/db/currency.h"

#include <QString>

#include <optional>

namespace pos {
namespace db { class Dataset; }

// The sounds of a sale screen's sound list, by index.
enum class SaleSound {
    ItemNotFound = 0, // "ringin"
    PriceIsZero = 1,  // "tada"
    CardLineAdded = 2 // "recycle"
};

// What the sale operations need from the screen they run on: its controls
// and the dialogs it owns. The screens implement it; tests use a fake.
// Everything has a harmless default except the pack chooser.
class SaleScreen
{
public:
    virtual ~SaleScreen() = default;

    // The "SP" box; false on screens without one.
    virtual bool specialPrice() const { return false; }

    // The pack chooser on the item's row (the current row of stock): 0 for
    // the single unit, 1 to 4 for PACK1..PACK4, nothing when it was closed
    // without a choice.
    virtual std::optional<int> choosePack(db::Dataset &stock) = 0;

    // The notes dialog for the current line.
    virtual void showNotes() {}
    // The stock list: the ITEM of the chosen row, nothing on cancel.
    virtual std::optional<QString> pickStockItem() { return std::nullopt; }
    // The pack-barcode list: the BARCODE of the chosen row.
    virtual std::optional<QString> pickPackBarcode() { return std::nullopt; }
    // The company-amount dialog; it opens with 0 and its amount counts
    // whichever button closes it.
    virtual Currency askCompanyAmount(const QString &company)
    {
        Q_UNUSED(company);
        return {};
    }

    // The code edit.
    virtual QString codeText() const { return m_code; }
    virtual void setCodeText(const QString &text) { m_code = text; }
    virtual void focusCodeEdit() {}

    enum class StatusColour { Red, Green };
    // The status label.
    virtual void showStatus(const QString &text, StatusColour colour, bool blinking)
    {
        Q_UNUSED(text);
        Q_UNUSED(colour);
        Q_UNUSED(blinking);
    }
    // The pending-quantity label: shown red and blinking while the quantity
    // is not 0, hidden otherwise.
    virtual void showPendingQuantity(Currency quantity) { Q_UNUSED(quantity); }
    virtual void playSound(SaleSound sound) { Q_UNUSED(sound); }

    // The customer display line for the ticket total.
    virtual void sendPoleLine(Currency total) { Q_UNUSED(total); }
    // Enter on an empty code edit: the screen's tender.
    virtual void tender() {}

private:
    QString m_code;
};

} // namespace pos
