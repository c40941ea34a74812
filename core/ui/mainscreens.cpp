/*
 * Holds the one registry of screens, created at the first call.
 */
#include "core/ui/mainscreens.h"

namespace pos {

MainWindowScreens &mainWindowScreens()
{
    static MainWindowScreens screens;
    return screens;
}

} // namespace pos
