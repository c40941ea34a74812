/*
 * Looks through the arguments for the switch that turns the splash off; only a whole argument
 * matches, so "-nsx" leaves it on.
 */
#include "core/startup.h"

namespace pos::startup {

bool splashWanted(const QStringList &arguments)
{
    for (const QString &a : arguments) {
        if (a.compare(QLatin1String("-ns"), Qt::CaseInsensitive) == 0
            || a.compare(QLatin1String("/ns"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return true;
}

} // namespace pos::startup
