/*
 * Replaces a serial device in tests: a line must be opened before it accepts bytes, and its
 * traffic goes to a log supplied by the test.
 */
#pragma once

#include "core/devices/serialline.h"

#include <QByteArray>
#include <QList>

namespace pos::test {

// A serial line that records what was written, or fails on demand.
class FakeSerialLine : public SerialLine
{
public:
    struct Log
    {
        QByteArray written;
        QList<SerialSettings> opens;
        int closes = 0;
    };

    // The log is not owned and must outlive the line; it stays readable after the line is
    // destroyed.
    explicit FakeSerialLine(Log *log) : m_log(log) {}

    bool failOpen = false;
    bool failWrite = false;

    bool open(const SerialSettings &settings) override
    {
        if (m_open)
            return true;
        // Logged before failOpen is checked, so failed attempts count too, while opening an open
        // line adds nothing.
        m_log->opens.append(settings);
        if (failOpen)
            return false;
        m_open = true;
        return true;
    }
    bool isOpen() const override { return m_open; }
    void close() override
    {
        if (m_open)
            ++m_log->closes;
        m_open = false;
    }
    bool write(const QByteArray &bytes, int) override
    {
        if (!m_open || failWrite)
            return false;
        m_log->written += bytes;
        return true;
    }
    QString errorString() const override { return QStringLiteral("fake failure"); }

private:
    Log *m_log;
    bool m_open = false;
};

} // namespace pos::test
