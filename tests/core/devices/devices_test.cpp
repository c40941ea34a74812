#include "core/devices/rawprinterport.h"
#include "core/devices/serialline.h"

#include "support/pseudoterminal.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace pos;

namespace {
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

TEST(RawPrinterPort, ReplacesWhatAFileStandingForTheDeviceHeld)
{
    QTemporaryDir dir;
    const QString dev = dir.filePath("lp0");
    // Longer than the three bytes written next, so leftovers of the old contents would show.
    writeAll(dev, "old contents that are longer");
    RawPrinterPort port;
    port.setDevice(dev);
    // The length is given because the zero byte in the middle would end a plain C string.
    ASSERT_TRUE(port.write(QByteArray("\x01\x00\x02", 3))) << qPrintable(port.errorString());
    EXPECT_EQ(readAll(dev), QByteArray("\x01\x00\x02", 3));
}

TEST(RawPrinterPort, FollowsThePrinterDeviceSetting)
{
    QTemporaryDir dir;
    const QString dev = dir.filePath("prn");
    writeAll(dev, {});
    qputenv("POS_PRN_DEVICE", dev.toLocal8Bit());
    RawPrinterPort port;
    EXPECT_EQ(port.device(), dev);
    EXPECT_TRUE(port.write("x"));
    qunsetenv("POS_PRN_DEVICE");
    EXPECT_EQ(readAll(dev), "x");
}

TEST(RawPrinterPort, MissingDeviceFailsWithAMessageAndCreatesNothing)
{
    QTemporaryDir dir;
    const QString dev = dir.filePath("usb/lp0");
    RawPrinterPort port;
    port.setDevice(dev);
    EXPECT_FALSE(port.write("x"));
    EXPECT_TRUE(port.errorString().contains(dev));
    EXPECT_FALSE(QFile::exists(dev));
}

TEST(RawPrinterPort, DeviceThatTakesNothingGivesUpWithinTheTimeout)
{
    // A pipe nobody reads stands for a printer that is switched off.
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A nonblocking writer can open a pipe only while a reader has it open, and O_NONBLOCK lets
    // this open return before there is a writer. The reader takes nothing, and one mebibyte is
    // more than a pipe's default capacity on Linux, so the write below cannot finish.
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    RawPrinterPort port;
    port.setDevice(fifo);
    port.setTimeoutMs(100);
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(port.write(QByteArray(1 << 20, 'x')));
    EXPECT_LT(t.elapsed(), 5000); // bounded, not hanging
    ::close(reader);
}

TEST(SerialPortLine, WritesThroughARealPseudoTerminal)
{
    test::PseudoTerminal pty;
    ASSERT_TRUE(pty.isValid());
    auto line = makeSerialPortLine();
    SerialSettings s;
    s.device = pty.slavePath();
    ASSERT_TRUE(line->open(s)) << qPrintable(line->errorString());
    // Seven bytes, counted so that the closing zero is included. Carriage return and line feed
    // must come out unchanged, which rules out newline translation on the way.
    ASSERT_TRUE(line->write(QByteArray("\x1b@\r\nab\x00", 7), 1000)) << qPrintable(line->errorString());
    EXPECT_EQ(pty.read(7), QByteArray("\x1b@\r\nab\x00", 7));
}

TEST(SerialPortLine, MissingDeviceRefusesToOpen)
{
    auto line = makeSerialPortLine();
    SerialSettings s;
    s.device = QStringLiteral("/nonexistent/ttyS9");
    EXPECT_FALSE(line->open(s));
    EXPECT_FALSE(line->errorString().isEmpty());
    EXPECT_FALSE(line->write("x", 100));
}
