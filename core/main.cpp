/*
 * Starts the program: folder and language first, then the data module, the reports, the hot keys
 * and the main window, which runs until it is closed. The objects live on the stack of main and
 * refer to each other by pointer or reference, so they are declared in the order they depend on
 * each other and destroyed in reverse.
 */
#include "core/datamodule/p_posmodule.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/posnvdata.h"
#include "core/reports/p_repmodule.h"
#include "core/singleinstance.h"
#include "core/ui/daycloseentries.h"
#include "core/ui/dialogprompts.h"
#include "core/ui/hotkeys.h"
#include "core/ui/mainscreens.h"
#include "core/ui/p_companye.h"
#include "core/ui/p_posnv.h"
#include "core/ui/reportui.h"
#include "core/ui/splash.h"
#include "sales/orderdispatch.h"

#include <QApplication>

namespace {

void applyProgramFolderArgument(const QStringList &args)
{
    // The flag needs a value after it: with the flag as the last of two arguments, i is 1 and 2 <
    // 2 fails, so the folder stays as it was.
    const int i = args.indexOf(QStringLiteral("--program-folder"));
    if (i >= 0 && i + 1 < args.size())
        pos::paths::setProgramFolder(args.at(i + 1));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("POS"));
    QApplication::setApplicationDisplayName(QStringLiteral("POS"));
    QApplication::setApplicationVersion(QStringLiteral(POS_VERSION));
    // Has to come before the stored language is read, because "lang.inf" is looked up in the
    // program folder.
    applyProgramFolderArgument(app.arguments());
    // The stored language from the first window on (splash, keypad).
    pos::language::applyStored();

    DialogPrompts prompts;
    pos::SingleInstanceGuard guard(QApplication::applicationName());
    QObject::connect(&guard, &pos::SingleInstanceGuard::raiseRequested, &app, &bringProgramToFront);

    Tposmodule posmodule;
    StartupEnvironment env;
    env.arguments = app.arguments();
    env.showSplash = &showSplash;
    env.guard = &guard;
    env.prompts = &prompts;
    // Nothing below is built unless the data module is ready. A second instance or a cancelled
    // log-in exits with 0, a failed start with 1.
    switch (posmodule.DataModuleCreate(env)) {
    case Tposmodule::StartupResult::Ready:
        break;
    case Tposmodule::StartupResult::AlreadyRunning:
    case Tposmodule::StartupResult::Cancelled:
        return 0;
    case Tposmodule::StartupResult::Failed:
        return 1;
    }

    pos::Trepmodule repmodule;
    installReportUi(repmodule);
    // The templates read the shared datasets under their report names.
    pos::ExposeTicketDatasets(repmodule, posmodule);
    pos::registerDayCloseEntries(pos::mainWindowScreens(), posmodule, repmodule, prompts);

    HotKeyFilter hotkeys;
    hotkeys.onDesigner = [&posmodule, &prompts, &repmodule] {
        posmodule.designerHotKey(prompts, [&repmodule] { repmodule.design(); });
    };
    hotkeys.install();

    // The main window, shown at once; closing it ends the program.
    pos::PosnvData windowData(posmodule);
    Tf_posnv window(windowData, prompts, pos::mainWindowScreens());
    prompts.setParent(&window);
    // Set only now because the handler captures the window, which did not exist when the filter
    // was installed.
    hotkeys.onTouchKeyboard = [&window] { window.showTouchKeyboard(); };
    window.showOnScreen();
    // The amount entry of external-company lines lives for the whole run.
    Tf_mycompany mycompany(&window);
    // The global points at a local object, so it is valid only while the event loop runs and is
    // cleared right after it. Being declared after the window, mycompany is also destroyed before
    // its parent.
    f_mycompany = &mycompany;
    const int rc = app.exec();
    f_mycompany = nullptr;
    pos::CurrentUser.clear();
    return rc;
}
