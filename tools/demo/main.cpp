// pos-demo [FOLDER]: creates the demo site in FOLDER (default: demo/ of the
// source tree) unless it is there already.
#include "core/db/database.h"
#include "tools/demo/demosite.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

// An existing site counts as success, so a repeated run changes nothing and returns 0; only a
// DbError from the build returns 1. The check must come before the build, since buildDemoSite
// requires a folder without a site.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString source = QStringLiteral(POS_SOURCE_DIR);
    // The first argument is the program name, so a size of 2 means FOLDER was given; a relative
    // one resolves against the current directory.
    const QString folder = QDir(args.size() > 1 ? args.at(1) : source + QStringLiteral("/demo")).absolutePath();
    if (pos::demo::demoSiteExists(folder)) {
        std::printf("The demo site is already in %s\n", qPrintable(folder));
        return 0;
    }
    try {
        // Templates come from the source tree even when FOLDER lies elsewhere.
        pos::demo::buildDemoSite(folder, source + QStringLiteral("/templates"));
    } catch (const pos::db::DbError &e) {
        std::fprintf(stderr, "The demo site could not be made: %s\n", qPrintable(e.message()));
        if (!e.statement().isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(e.statement()));
        return 1;
    }
    std::printf("Demo site made in %s\nUsers and passwords:\n", qPrintable(folder));
    for (const auto &u : pos::demo::demoUsers)
        std::printf("  %-8s %-6s %s\n", u.name, u.password, u.role);
    return 0;
}
