#pragma once

#include "core/launchers.h"
#include "core/rightprompt.h"
#include "core/userrights.h"

#include <QString>

class QAbstractItemModel;

namespace pos {

// What the main window needs of the data module and the local tables: the
// terminal connection, the settings row, the users, and the terminal list
// ("pos.db"). The program implements it over Tposmodule; window tests use
// a small fake.
class MainWindowData
{
public:
    virtual ~MainWindowData() = default;

    // Tposmodule.pos.
    virtual bool isPosConnected() const = 0;
    virtual void disconnectPos() = 0;
    // Disconnects, connects the terminal database at path ("ip2.txt", when
    // present, replaces it) and opens CONFIGS. Throws std::exception with
    // the reason; the terminal is then left disconnected.
    virtual void chooseTerminal(const QString &path) = 0;
    // A column of the settings row as text; "" while no terminal is
    // connected or CONFIGS is closed.
    virtual QString config(const QString &column) const = 0;

    // Closes and reopens CONFIGS, so every reader sees the stored row.
    virtual void reopenConfigs() = 0;

    // The logged-in user's right (the current row of Tposmodule.touser),
    // and a column of that row as text.
    virtual bool loggedInHasRight(const UserRight &right) const = 0;
    virtual QString loggedInValue(const QString &column) const = 0;
    // Change user: makes the row with this password the logged-in user
    // (CurrentUser and the current row); false when no user has it.
    virtual bool changeUser(const QString &password) = 0;
    // The window's own copy of the users table.
    virtual PrivateUsersOpener privateUsers() = 0;

    // The terminal list, ordered by Iid, with the columns Name and Ip
    // (found by their header); closed and reopened by refreshTerminals.
    virtual QAbstractItemModel *terminals() = 0;
    virtual void openTerminals() = 0;
    virtual void closeTerminals() = 0;

    // The shared datasets the launchers prepare, and CurrentContact.
    virtual launchers::Datasets launcherDatasets() = 0;
    virtual int &currentContact() = 0;
};

} // namespace pos
