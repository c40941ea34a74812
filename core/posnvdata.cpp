/*
 * Links the main window to the data module. Settings, the logged-in user and the launchers work on
 * the module's own datasets, while the terminal list and the users for password prompts are
 * separate datasets over the local database. Choosing a terminal first takes down the current
 * connection, then connects and opens CONFIGS, from which the settings are read. The module is
 * held by reference and must outlive this object.
 */
#include "core/posnvdata.h"

#include "core/datamodule/p_posmodule.h"

namespace pos {

namespace {

// A users table of its own over "user_.db": the window's password prompts
// locate rows here, never in the data module's touser. Open while it lives.
class PrivateUsers : public UsersTable
{
public:
    explicit PrivateUsers(db::Database local)
        : m_users(local)
    {
        m_users.setTableName(QStringLiteral("user_"));
        m_users.setReadOnly(true);
        m_users.open();
    }
    ~PrivateUsers() override { m_users.close(); }

    bool locatePassword(const QString &pass) override
    {
        // Exact and case-sensitive, whatever the engine's collation says.
        for (m_users.first(); !m_users.eof(); m_users.next()) {
            const db::Field f = m_users.field(QStringLiteral("pass"));
            if (!f.isNull() && f.asString() == pass)
                return true;
        }
        return false;
    }
    QString currentPassword() const override
    {
        return m_users.isEmpty() ? QString() : const_cast<db::Dataset &>(m_users).field(QStringLiteral("pass")).asString();
    }
    std::optional<QString> currentValue(const QString &column) const override
    {
        auto &users = const_cast<db::Dataset &>(m_users);
        // An empty optional tells a missing row or column apart from a column that holds an empty
        // text.
        if (users.isEmpty() || !users.hasField(column))
            return std::nullopt;
        return users.field(column).asString();
    }

private:
    db::Dataset m_users;
};

} // namespace

// The model points at m_query3, which the class declares before it, so the dataset is built first
// and destroyed last. No database is set here; openTerminals does that.
PosnvData::PosnvData(Tposmodule &module)
    : m_module(module)
    , m_terminalModel(&m_query3)
{
    m_query3.setTableName(QStringLiteral("pos"));
    m_query3.setIndexFieldNames(QStringLiteral("Iid"));
    // query3AfterPost: the list is read again after every stored row.
    m_query3.afterPost = [](db::Dataset &ds) { ds.refresh(); };
    m_terminalModel.setEditable(false);
}

PosnvData::~PosnvData() = default;

bool PosnvData::isPosConnected() const
{
    return m_module.pos().isValid() && m_module.pos().isOpen();
}

void PosnvData::disconnectPos()
{
    Tposmodule &m = m_module;
    // Rows still being edited or inserted are discarded, and these datasets are closed before the
    // connection they read through.
    for (db::Dataset *ds : {&m.invoice, &m.CURRFAC, &m.items, &m.itemsinfo, &m.CONFIGS, &m.ZALE, &m.EXTCOMP, &m.qextcomp}) {
        if (ds->state() == db::Dataset::State::Edit || ds->state() == db::Dataset::State::Insert)
            ds->cancel();
        ds->close();
    }
    if (m.pos().isValid())
        m.pos().close();
}

void PosnvData::chooseTerminal(const QString &path)
{
    disconnectPos();
    try {
        m_module.connectPos(path);
        m_module.CONFIGS.open();
    } catch (...) {
        // connectPos may have succeeded before CONFIGS failed to open, so the half-made connection
        // is taken down before the same exception goes on to the caller.
        disconnectPos();
        throw;
    }
}

QString PosnvData::config(const QString &column) const
{
    db::Dataset &configs = m_module.CONFIGS;
    // The checks run from the connection inwards, so a column is read only from an open CONFIGS
    // that has a row.
    if (!isPosConnected() || !configs.isOpen() || configs.isEmpty() || !configs.hasField(column))
        return {};
    return configs.field(column).asString();
}

void PosnvData::reopenConfigs()
{
    m_module.CONFIGS.close();
    m_module.CONFIGS.open();
}

bool PosnvData::loggedInHasRight(const UserRight &right) const
{
    return m_module.hasRight(right);
}

QString PosnvData::loggedInValue(const QString &column) const
{
    db::Dataset &users = m_module.touser;
    if (!users.isOpen() || users.isEmpty() || !users.hasField(column))
        return {};
    return users.field(column).asString();
}

bool PosnvData::changeUser(const QString &password)
{
    // The lookup must leave touser on the found row, because the name is read from there next.
    // Without a match CurrentUser stays as it was.
    if (!m_module.users().locatePassword(password))
        return false;
    CurrentUser = m_module.touser.field(QStringLiteral("username")).asString();
    return true;
}

PrivateUsersOpener PosnvData::privateUsers()
{
    // The opener captures this, so it must not be called once this object is gone. Each call opens
    // a new table, which closes when its owner drops it.
    return [this]() -> std::unique_ptr<UsersTable> {
        return std::make_unique<PrivateUsers>(m_module.local().database());
    };
}

void PosnvData::openTerminals()
{
    // Set at the first opening; later ones keep the database.
    if (!m_query3.database().isValid())
        m_query3.setDatabase(m_module.local().database());
    m_query3.open();
}

void PosnvData::closeTerminals()
{
    m_query3.close();
}

launchers::Datasets PosnvData::launcherDatasets()
{
    if (!isPosConnected()) {
        m_module.connectPos(m_module.posPath());
    }
    // These point to the module's own datasets, so the caller must not delete them.
    return {&m_module.CURRFAC, &m_module.items, &m_module.stock};
}

int &PosnvData::currentContact()
{
    return CurrentContact;
}

} // namespace pos
