#pragma once

#include <QString>

#include <array>

namespace pos {

// The values of ITEMS.PRN.
namespace LineState {
inline const QString New = QStringLiteral("False");
inline const QString Sent = QStringLiteral("True");
inline const QString Held = QStringLiteral("BOOK");
} // namespace LineState

// A preparation section: the value of ITEMS.MYPRN, the CONFIGS column that
// holds its printer name, and the filter that selects its lines on a slip.
struct SectionPrinter
{
    const char *section;
    const char *printerColumn;
    const char *filter;
};

// In the order the slips are printed.
inline constexpr std::array<SectionPrinter, 11> SectionPrinters{{
    {"KITCHEN", "KITCHEN", "myprn='KITCHEN'"},
    {"BAR", "BAR", "myprn='BAR'"},
    {"COCKTAIL", "COCKTAIL", "myprn='COCKTAIL'"},
    {"FAST FOOD", "FASTFOOD", "myprn='FAST FOOD'"},
    {"OVEN", "OVEN", "myprn='OVEN'"},
    {"BOUCHERY", "BOUCHERY", "myprn='BOUCHERY'"},
    {"SNACK", "SNACK", "myprn='SNACK'"},
    {"CAFETERIA", "CAFETERIA", "myprn='CAFETERIA'"},
    {"PATESSERIE", "PATESSERIE", "myprn='PATESSERIE'"},
    {"PIZZA", "PIZZA", "myprn='PIZZA'"},
    {"SHISHAZ", "SHISHAZ", "myprn='SHISHAZ'"},
}};

} // namespace pos
