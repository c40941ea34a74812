#pragma once

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/mainwindowdata.h"

#include <memory>

class Tposmodule;

namespace pos {

// The main window's view of the data module: the terminal connection pos
// with its settings row, the logged-in user, the window's own copy of the
// users table, and the terminal list query3 on the local "pos.db".
class PosnvData : public MainWindowData
{
public:
    explicit PosnvData(Tposmodule &module);
    ~PosnvData() override;

    bool isPosConnected() const override;
    // Closes every dataset of the terminal database, then the connection.
    void disconnectPos() override;
    void chooseTerminal(const QString &path) override;
    QString config(const QString &column) const override;
    void reopenConfigs() override;

    bool loggedInHasRight(const UserRight &right) const override;
    QString loggedInValue(const QString &column) const override;
    bool changeUser(const QString &password) override;
    PrivateUsersOpener privateUsers() override;

    QAbstractItemModel *terminals() override { return &m_terminalModel; }
    void openTerminals() override;
    void closeTerminals() override;
    db::Dataset &query3() { return m_query3; }

    // The launchers' datasets; a disconnected terminal database is connected
    // again with its current path first, as opening a dataset would.
    launchers::Datasets launcherDatasets() override;
    int &currentContact() override;

private:
    Tposmodule &m_module;
    db::Dataset m_query3;
    db::DatasetModel m_terminalModel;
};

} // namespace pos
