#pragma once

#include "core/settings.h"

#include <QByteArray>
#include <QString>

namespace pos {

namespace settings {
// How long a write to a device may take before it gives up.
inline const Setting<int> deviceWriteTimeoutMs{"devices/writetimeoutms", 500};
} // namespace settings

// Writes raw bytes to the printer device ("prn"): the device is opened for
// writing (a plain file standing for it is replaced), written and closed.
// Never waits longer than the timeout for a printer that is off or missing.
class RawPrinterPort
{
public:
    virtual ~RawPrinterPort() = default;
    // false with errorString() when the device cannot be opened or written.
    virtual bool write(const QByteArray &bytes);
    virtual QString errorString() const { return m_error; }

    // The device written: paths::printerDevice() unless set.
    void setDevice(const QString &path) { m_device = path; }
    QString device() const;
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

private:
    QString m_device;
    int m_timeoutMs = -1;
    QString m_error;
};

} // namespace pos
