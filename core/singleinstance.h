#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace pos {

// Refuses a second running copy of the program. The first copy listens on a
// local socket named after the application title (and the user); a later
// copy connects to it, asks it to come to the front and is told to end.
// A crashed copy leaves no lock behind: a socket nobody answers is stale
// and is taken over.
class SingleInstanceGuard : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstanceGuard(const QString &applicationTitle, QObject *parent = nullptr);
    ~SingleInstanceGuard() override;

    // True when no other copy runs; this copy then holds the name. False when
    // another copy runs: it has been asked to come to the front.
    bool acquire();
    bool isHeld() const { return m_server != nullptr; }
    QString serverName() const { return m_name; }

    static QString serverNameFor(const QString &applicationTitle);

signals:
    // A later copy asked this one to come to the front.
    void raiseRequested();

private:
    bool askRunningCopyToRaise();

    QString m_name;
    QLocalServer *m_server = nullptr;
};

} // namespace pos
