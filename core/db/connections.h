#pragma once

#include "core/db/database.h"

#include <QString>

// The data module's two database connections:
//   pos    the terminal database: the terminal chosen on the main window
//          (by default "POSNORVANE.gdb" of the working folder), unless
//          "ip2.txt" in the program folder names another; that file is read
//          again before every connect;
//   server the back-office database named by the first line of "ip.txt" in
//          the program folder.
// Both use the program's database credentials (settings::dbUser and
// settings::dbPassword) and are registered in Qt's connection registry under
// "pos" and "server". One instance in the program (the data module's); tests
// give other names.
namespace pos::db {

class Connections
{
public:
    static constexpr const char *PosName = "pos";
    static constexpr const char *ServerName = "server";

    explicit Connections(const QString &posName = QString::fromLatin1(PosName),
                         const QString &serverName = QString::fromLatin1(ServerName));
    ~Connections();
    Connections(const Connections &) = delete;
    Connections &operator=(const Connections &) = delete;

    // "POSNORVANE.gdb" in the working folder.
    static QString defaultTerminalPath();
    // Where pos connects for the chosen terminal (posBeforeConnect): the
    // first line of "ip2.txt" when that file exists, else the chosen path.
    // Throws DbError when "ip2.txt" exists but cannot be read or is blank.
    static QString posLocation(const QString &chosen);
    // The first line of "ip.txt". Throws DbError with a message for the
    // user when the file is missing, unreadable or blank.
    static QString serverLocation();

    // (Re)connects pos for the chosen terminal, remembered for reconnect().
    // Throws DbError naming the database when it cannot be opened.
    Database &connectPos(const QString &chosen);
    // Connects pos again for the terminal chosen last (the default terminal
    // when none was chosen yet).
    Database &reconnectPos();
    // (Re)connects server from "ip.txt". Throws DbError.
    Database &connectServer();

    // Close the connections; the handles stay valid for a later connect.
    // DataModuleDestroy closes pos, then server.
    void disconnectPos();
    void disconnectServer();
    void disconnectAll();

    // The handles (valid from the first connect on; may be closed).
    Database &pos() { return m_pos; }
    Database &server() { return m_server; }
    bool isPosConnected() const { return m_pos.isOpen(); }
    bool isServerConnected() const { return m_server.isOpen(); }
    QString chosenTerminal() const { return m_chosen; }

private:
    Database &connect(Database &handle, const QString &name, const QString &location);

    QString m_posName;
    QString m_serverName;
    QString m_chosen;
    Database m_pos;
    Database m_server;
};

} // namespace pos::db
