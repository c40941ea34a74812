#pragma once

#include "core/db/currency.h"
#include "core/devices/serialline.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <memory>

namespace pos {

// The customer display of one sale screen (its serial component "ccc"): the
// port number comes from CONFIGS.MYCOM when the screen is created; the
// device is opened on first use and only written.
class PoleDisplay
{
public:
    explicit PoleDisplay(std::unique_ptr<SerialLine> line = makeSerialPortLine());

    // The port number of CONFIGS.MYCOM; a value that is no number keeps the
    // previous port number.
    void setPort(int port) { m_port = port; }
    void setPort(const QVariant &mycom);
    int port() const { return m_port; }

    // Opens on first use; false (and the sale goes on) when the device is
    // missing, refuses to open or does not take the bytes in time. After a
    // failure the display is left alone for retryDelayMs, so that a silent
    // display does not slow every key press down.
    bool send(const QByteArray &bytes);
    void setRetryDelayMs(int ms) { m_retryDelayMs = ms; }
    QString errorString() const { return m_error; }

    static SerialSettings settingsFor(int port);

private:
    std::unique_ptr<SerialLine> m_line;
    int m_port = 1;
    QString m_error;
    int m_retryDelayMs = 10000;
    QElapsedTimer m_failedAt; // invalid while the display works
};

// The display text for a ticket total: the business name cut or padded with
// "." to 20 characters, "Your amount = ", the total as "#,0.00;-#,0.00".
QByteArray PoleLineText(const QString &companyName, Currency total);
// The total as the screens' total field shows it: "1,234.50", "-3.00".
QString FormatPoleAmount(Currency total);

// Clears the display (ESC "@") and writes the line for the ticket total.
// Nothing is written when mycom is 0; every failure is swallowed.
void SendPoleLine(PoleDisplay &ccc, int mycom, const QString &companyName, Currency total);

} // namespace pos
