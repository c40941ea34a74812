#include "core/singleinstance.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace pos {

namespace {
const QByteArray kRaise = QByteArrayLiteral("raise\n");
constexpr int kTimeoutMs = 1000;
} // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString &applicationTitle, QObject *parent)
    : QObject(parent)
    , m_name(serverNameFor(applicationTitle))
{
}

SingleInstanceGuard::~SingleInstanceGuard() = default;

QString SingleInstanceGuard::serverNameFor(const QString &applicationTitle)
{
    // One copy per user: another user's session on the same machine is not
    // a second copy of this one.
    const QByteArray key = applicationTitle.toUtf8() + '|' + QByteArray::number(static_cast<qulonglong>(getuid()));
    return QStringLiteral("pos-") + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
}

bool SingleInstanceGuard::askRunningCopyToRaise()
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(kTimeoutMs))
        return false;
    socket.write(kRaise);
    socket.waitForBytesWritten(kTimeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kTimeoutMs);
    return true;
}

bool SingleInstanceGuard::acquire()
{
    if (m_server)
        return true;
    if (askRunningCopyToRaise())
        return false;
    auto server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_name)) {
        // Either a copy started at the same moment, or a crashed copy left
        // its socket file behind.
        if (askRunningCopyToRaise()) {
            delete server;
            return false;
        }
        QLocalServer::removeServer(m_name);
        if (!server->listen(m_name)) {
            // Without the name we cannot tell; let this copy run rather
            // than lock every copy out.
            delete server;
            return true;
        }
    }
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *peer = m_server->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                if (peer->readAll().contains(kRaise))
                    emit raiseRequested();
            });
            if (peer->bytesAvailable() > 0 && peer->readAll().contains(kRaise))
                emit raiseRequested();
        }
    });
    return true;
}

} // namespace pos
