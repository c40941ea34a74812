/*
 * Sends a block of bytes to a printer device, or to a plain file standing for it. write() opens
 * the path, loops over partial writes while waiting against one time limit, and closes it again,
 * so no descriptor outlives a call. Each failure leaves its message in m_error and returns false.
 */
#include "core/devices/rawprinterport.h"

#include "core/paths.h"

#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace pos {

QString RawPrinterPort::device() const
{
    return m_device.isEmpty() ? paths::printerDevice() : m_device;
}

bool RawPrinterPort::write(const QByteArray &bytes)
{
    const QString path = device();
    // A negative member means unset; 0 is a real limit that accepts only what the device takes
    // without waiting.
    const int timeoutMs = m_timeoutMs >= 0 ? m_timeoutMs : settings::deviceWriteTimeoutMs.value();
    // Non-blocking, so that a printer that is off cannot hold the caller;
    // never created: a missing device is a failure, not a new file.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        m_error = QStringLiteral("Cannot open the printer device %1: %2")
                      .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    qsizetype done = 0;
    bool ok = true;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        // A full device buffer or an interrupted call is no failure and goes on to the poll below.
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            m_error = QStringLiteral("Cannot write to the printer device %1: %2")
                          .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
            ok = false;
            break;
        }
        // The limit covers the whole call: with 500 ms allowed and 480 gone, poll waits at most
        // 20.
        const int left = timeoutMs - int(clock.elapsed());
        pollfd p{fd, POLLOUT, 0};
        if (left <= 0 || ::poll(&p, 1, left) <= 0) {
            m_error = QStringLiteral("The printer device %1 did not take the data").arg(path);
            ok = false;
            break;
        }
    }
    // Closing can report a late error; an earlier failure keeps its own message.
    if (::close(fd) != 0 && ok) {
        m_error = QStringLiteral("Cannot close the printer device %1: %2")
                      .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        ok = false;
    }
    return ok;
}

} // namespace pos
