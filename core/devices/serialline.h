#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace pos {

// How a serial line is set up. The defaults are those of the pole display.
struct SerialSettings
{
    QString device;           // "/dev/ttyS0", from paths::serialDevice()
    int baudRate = 9600;
    int dataBits = 8;
    bool parity = false;      // none
    int stopBits = 1;
    bool hardwareFlow = true; // RTS/CTS, DTR raised
};

// A serial line that is only written. Writes give up after a short time so
// that a missing or silent device never holds up the caller.
class SerialLine
{
public:
    virtual ~SerialLine() = default;
    // Opens with the given settings; reopening with other settings closes
    // the old device first. false with errorString() on failure.
    virtual bool open(const SerialSettings &settings) = 0;
    virtual bool isOpen() const = 0;
    virtual void close() = 0;
    // Writes all bytes within timeoutMs, or fails (the rest is dropped).
    virtual bool write(const QByteArray &bytes, int timeoutMs) = 0;
    virtual QString errorString() const = 0;
};

// The real line, over Qt Serial Port.
std::unique_ptr<SerialLine> makeSerialPortLine();

} // namespace pos
