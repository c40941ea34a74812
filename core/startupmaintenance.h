#pragma once

#include <QString>

namespace pos {

// The database maintenance run at start-up without showing its form: Add
// User, Validation, and Backup then Restore when the validation logged
// anything. Each operation swallows its own failure.
class StartupMaintenance
{
public:
    virtual ~StartupMaintenance() = default;
    virtual void run(const QString &databaseFile) = 0;
};

// The start-up's use of it: skipped while the marker file exists; otherwise
// the marker is created, the maintenance runs (any failure swallowed), and
// the marker is removed again. A marker left by an interrupted run makes
// every later start skip the maintenance until someone deletes it.
// Returns whether the maintenance ran.
bool runStartupMaintenance(StartupMaintenance *maintenance, const QString &markerPath, const QString &databaseFile);

} // namespace pos
