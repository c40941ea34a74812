#pragma once

#include "core/db/currency.h"

#include <QString>

#include <optional>

class Tposmodule;

namespace pos {
class Prompts;
class SaleOperations;
class SaleScreen;

// How a scale label is read (CONFIGS.MIZANENO, MIZANEDIGIT "YES",
// FRACTIONPRICE "YES").
struct ScaleLabelSettings
{
    int codeLength = 0;      // the item code: the first N characters
    bool checkDigit = false; // the last character is a check digit, not read
    bool fraction = false;   // the amount has two decimals
};

struct ScaleLabel
{
    bool isLabel = false; // the code begins with "270" or "26"
    bool ok = false;      // a label whose amount could be read
    QString code;         // the item code (the first N characters)
    Currency amount;
    QString error;        // what is wrong with a label that is not ok
};

// A price-embedded label of a scale: the item code, then the amount, and
// perhaps a check digit. A code that is no label comes back with isLabel
// false and the code unchanged.
ScaleLabel ParseScaleLabel(const QString &code, const ScaleLabelSettings &settings);

// The code edit of a sale screen: turns a typed or scanned code into a
// ticket line, a quantity for the next line, or the screen's tender.
class CodeEntry
{
public:
    static constexpr int Enter = 13;

    // pendingQuantity: the screen's quantity for the next line; it lives as
    // long as the screen's unit, so the screen owns it.
    CodeEntry(Tposmodule &dm, Prompts &prompts, SaleScreen &screen, SaleOperations &operations,
              Currency &pendingQuantity);

    // The key-down handler of the code edit, with the edit's text as the
    // screen holds it (SaleScreen::codeText).
    void e_barKeyDown(int key);

    // "Void": adds the current line's item again with its quantity negated
    // and the same pack, price, discount and VAT, so that it cancels the
    // line exactly.
    void voidCurrentLine();

    Currency pendingQuantity() const { return m_pending; }

    ScaleLabelSettings scaleLabelSettings() const;

private:
    enum class Outcome { Dropped, Done, Tail };
    Outcome runCodeRules(QString code);
    bool minusGuard();
    void commonTail();

    struct VoidedLine
    {
        Currency qty;
        Currency frac;
        Currency pack;
        Currency price;
        Currency discount;
        Currency vat;
    };

    Tposmodule &m_dm;
    Prompts &m_prompts;
    SaleScreen &m_screen;
    SaleOperations &m_ops;
    Currency &m_pending;
    std::optional<VoidedLine> m_voiding;
};

} // namespace pos
