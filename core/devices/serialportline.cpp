/*
 * Implements the write-only serial line on a QSerialPort. open() sets the port up and leaves it
 * open between writes; write() queues the bytes in Qt's buffer and drives them out itself, so it
 * needs no event loop. A failed setup closes the port again, while a write that fails on an open
 * port discards the pending output and leaves the port open.
 */
#include "core/devices/serialline.h"

#include <QElapsedTimer>
#include <QSerialPort>

namespace pos {

namespace {

class SerialPortLine : public SerialLine
{
public:
    bool open(const SerialSettings &settings) override
    {
        if (m_port.isOpen() && m_device == settings.device)
            return true;
        m_port.close();
        m_device = settings.device;
        m_port.setPortName(settings.device);
        if (!m_port.open(QIODevice::WriteOnly)) {
            m_error = QStringLiteral("Cannot open the serial device %1: %2")
                          .arg(settings.device, m_port.errorString());
            return false;
        }
        // The port is already open, so each setter acts on the device and can fail here. The chain
        // stops at the first refusal, which keeps errorString() on the setting that failed.
        const bool ok = m_port.setBaudRate(settings.baudRate)
            && m_port.setDataBits(QSerialPort::DataBits(settings.dataBits))
            && m_port.setParity(settings.parity ? QSerialPort::EvenParity : QSerialPort::NoParity)
            && m_port.setStopBits(settings.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop)
            && m_port.setFlowControl(settings.hardwareFlow ? QSerialPort::HardwareControl
                                                           : QSerialPort::NoFlowControl);
        if (!ok) {
            m_error = QStringLiteral("Cannot set up the serial device %1: %2")
                          .arg(settings.device, m_port.errorString());
            // Without this close, the next open() for the device would return true early on a
            // half-configured line.
            m_port.close();
            return false;
        }
        if (settings.hardwareFlow)
            m_port.setDataTerminalReady(true); // some lines do not carry DTR
        return true;
    }

    bool isOpen() const override { return m_port.isOpen(); }
    void close() override { m_port.close(); }

    bool write(const QByteArray &bytes, int timeoutMs) override
    {
        if (!m_port.isOpen()) {
            m_error = QStringLiteral("The serial device is not open");
            return false;
        }
        if (m_port.write(bytes) != bytes.size()) {
            m_error = m_port.errorString();
            m_port.clear(QSerialPort::Output);
            return false;
        }
        QElapsedTimer clock;
        clock.start();
        // One wait may send only part of the data, so the time left is worked out again each
        // round: 200 ms allowed and 150 used leaves 50.
        while (m_port.bytesToWrite() > 0) {
            const int left = timeoutMs - int(clock.elapsed());
            if (left <= 0 || !m_port.waitForBytesWritten(left)) {
                // A silent device (no CTS) would keep the bytes forever.
                m_error = QStringLiteral("The serial device %1 did not take the data").arg(m_device);
                // Bytes left in the buffer would otherwise go out ahead of the next write.
                m_port.clear(QSerialPort::Output);
                return false;
            }
        }
        return true;
    }

    QString errorString() const override { return m_error; }

private:
    QSerialPort m_port;
    QString m_device;
    QString m_error;
};

} // namespace

std::unique_ptr<SerialLine> makeSerialPortLine()
{
    return std::make_unique<SerialPortLine>();
}

} // namespace pos
