#pragma once

#include <QString>

// The demo site: a working folder that looks like a small restaurant's,
// for trying the program (scripts/run) and for the tests that want real
// looking data. It holds the back-office database "ERP.GDB" (about 200 items
// in categories, barcodes and pack codes, price levels, VAT, preparation
// sections, card colours, users, accounts, two currencies, customers), the
// terminal database "POSNORVANE.gdb" (all three sale modes, section
// printers, halls), "ip.txt" naming the back office, the terminal list
// "pos.db", the report templates and the folder "printed" for print jobs.
namespace pos::demo {

// The users of the demo site and their numeric passwords.
struct DemoUser
{
    const char *name;
    const char *password;
    const char *role;
};
extern const DemoUser demoUsers[4];

// Whether folder holds a demo site (both databases and "ip.txt").
bool demoSiteExists(const QString &folder);

// Builds the demo site in folder, which must not hold one. The site is
// built beside it and moved in place when complete, so a failure leaves no
// half-built site. templatesFolder: the report templates to copy (empty:
// none). Throws db::DbError with a message on failure.
void buildDemoSite(const QString &folder, const QString &templatesFolder);

} // namespace pos::demo
