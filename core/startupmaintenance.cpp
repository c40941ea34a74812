/*
 * Runs the maintenance at most once per call, between creating and removing a marker file.
 */
#include "core/startupmaintenance.h"

#include <QFile>

namespace pos {

bool runStartupMaintenance(StartupMaintenance *maintenance, const QString &markerPath, const QString &databaseFile)
{
    if (!maintenance || QFile::exists(markerPath))
        return false;
    QFile marker(markerPath);
    // Without a marker, say in a read-only folder, the maintenance still runs and there is nothing
    // to remove afterwards.
    const bool markerMade = marker.open(QIODevice::WriteOnly);
    try {
        maintenance->run(databaseFile);
    } catch (...) {
        // Start-up goes on whatever the maintenance met.
    }
    if (markerMade) {
        marker.close();
        marker.remove();
    }
    return true;
}

} // namespace pos
