#include "sales/poledisplay.h"

#include "core/paths.h"
#include "core/reports/displayformat.h"

#include <QVariant>

namespace pos {

namespace {
// Short: the display sits on the till's own thread.
constexpr int PoleWriteTimeoutMs = 200;
} // namespace

PoleDisplay::PoleDisplay(std::unique_ptr<SerialLine> line)
    : m_line(std::move(line))
{
}

void PoleDisplay::setPort(const QVariant &mycom)
{
    bool ok = false;
    const int port = mycom.toInt(&ok);
    if (ok)
        m_port = port;
}

SerialSettings PoleDisplay::settingsFor(int port)
{
    SerialSettings s;
    s.device = paths::serialDevice(port);
    return s; // 9600 baud, 8 data bits, no parity, 1 stop bit, hardware flow
}

bool PoleDisplay::send(const QByteArray &bytes)
{
    if (!m_line) {
        m_error = QStringLiteral("No display line");
        return false;
    }
    if (m_failedAt.isValid() && m_failedAt.elapsed() < m_retryDelayMs)
        return false;
    if (!m_line->open(settingsFor(m_port)) || !m_line->write(bytes, PoleWriteTimeoutMs)) {
        m_error = m_line->errorString();
        // Opened again after the pause: the display may have come back.
        m_line->close();
        m_failedAt.start();
        return false;
    }
    m_failedAt.invalidate();
    return true;
}

QString FormatPoleAmount(Currency total)
{
    return reports::formatNumber(total, QStringLiteral("#,0.00;-#,0.00"));
}

QByteArray PoleLineText(const QString &companyName, Currency total)
{
    QString name = companyName.left(20);
    name = name.leftJustified(20, QLatin1Char('.'));
    // One byte per character keeps the name on the display's first line.
    return (name + QStringLiteral("Your amount = ") + FormatPoleAmount(total)).toLatin1();
}

void SendPoleLine(PoleDisplay &ccc, int mycom, const QString &companyName, Currency total)
{
    if (mycom == 0)
        return;
    // ESC "@" clears and resets the display; the text follows in the same
    // write. Failures are swallowed: a missing display never stops the sale.
    ccc.send(QByteArrayLiteral("\x1b\x40") + PoleLineText(companyName, total));
}

} // namespace pos
