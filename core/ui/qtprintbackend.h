#pragma once

#include "core/reports/printbackend.h"

// Prints on the printers of the system (CUPS) by name; "Default" is the
// system's default printer.
class QtPrintBackend : public pos::reports::PrintBackend
{
public:
    void print(const pos::reports::PreparedReport &report, const pos::reports::PrintJob &job) override;
};
