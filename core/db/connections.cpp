/*
 * Opens, reopens and closes the terminal and back-office Firebird connections. Each connect first
 * works out a location, from a file in the program folder or from the chosen terminal, and then
 * passes it with the credentials to one shared routine that opens a Database handle. The chosen
 * terminal is kept for later reconnects.
 */
#include "core/db/connections.h"

#include "core/db/firebird.h"
#include "core/paths.h"
#include "core/settings.h"

#include <QFileInfo>

namespace pos::db {

namespace {

// The first line of a connection file of the program folder. A missing
// file gives an empty string when optional.
QString connectionFileLine(const QString &name, bool required)
{
    const QString file = paths::programFile(name);
    if (!QFileInfo::exists(file)) {
        // Only a missing file is forgiven: an optional file that exists but is unreadable or blank
        // still throws, so a damaged ip2.txt does not silently send pos to the chosen terminal.
        if (!required)
            return {};
        throw DbError(QStringLiteral("The file \"%1\" is missing from the program folder (%2). "
                                     "Its first line must name the back-office database.")
                          .arg(name, paths::programFolder()));
    }
    bool ok = false;
    const QString line = paths::firstLine(file, &ok).trimmed();
    if (!ok)
        throw DbError(QStringLiteral("The file \"%1\" cannot be read.").arg(file));
    if (line.isEmpty())
        throw DbError(QStringLiteral("The first line of \"%1\" is empty: it must name a database.").arg(file));
    return line;
}

} // namespace

Connections::Connections(const QString &posName, const QString &serverName)
    : m_posName(posName)
    , m_serverName(serverName)
{
}

Connections::~Connections()
{
    disconnectAll();
}

QString Connections::defaultTerminalPath()
{
    return paths::workingFile(QStringLiteral("POSNORVANE.gdb"));
}

QString Connections::posLocation(const QString &chosen)
{
    const QString fromFile = connectionFileLine(QStringLiteral("ip2.txt"), false);
    return fromFile.isEmpty() ? chosen : fromFile;
}

QString Connections::serverLocation()
{
    return connectionFileLine(QStringLiteral("ip.txt"), true);
}

Database &Connections::connect(Database &handle, const QString &name, const QString &location)
{
    if (handle.isValid())
        handle.close(); // rolls back what an earlier connect left open
    QSqlDatabase c = configureFirebird(name, location, settings::dbUser.value(), settings::dbPassword.value());
    // On a reconnect c goes unused and handle reopens the connection it already wraps, so
    // configureFirebird must put the new settings into the connection registered under name.
    if (!handle.isValid())
        handle = Database(c);
    handle.open();
    return handle;
}

Database &Connections::connectPos(const QString &chosen)
{
    // Stored before connecting, so that after a failed attempt reconnectPos() tries this terminal
    // again.
    m_chosen = chosen;
    return connect(m_pos, m_posName, posLocation(chosen));
}

Database &Connections::reconnectPos()
{
    return connectPos(m_chosen.isEmpty() ? defaultTerminalPath() : m_chosen);
}

Database &Connections::connectServer()
{
    // serverLocation() runs before connect() closes anything, so a bad ip.txt leaves the current
    // server connection open.
    return connect(m_server, m_serverName, serverLocation());
}

void Connections::disconnectPos()
{
    if (m_pos.isValid() && m_pos.isOpen())
        m_pos.close();
}

void Connections::disconnectServer()
{
    if (m_server.isValid() && m_server.isOpen())
        m_server.close();
}

void Connections::disconnectAll()
{
    disconnectPos();
    disconnectServer();
}

} // namespace pos::db
