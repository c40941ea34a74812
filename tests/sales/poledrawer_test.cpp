/*
 * Checks the customer display line, the cash drawer kick and the drawer ticket, down to the bytes
 * or files they produce. The display is tested on a pseudo terminal and on a fake serial line that
 * logs its opens and writes, and the kick is written to an ordinary file. Environment variables
 * such as POS_COM3 and POS_PRN_DEVICE redirect the devices; they are shared by the whole process,
 * so the tests unset them again. A common theme is that a missing or silent device must not stop a
 * sale.
 */
#include "sales/cashdrawer.h"
#include "sales/poledisplay.h"

#include "support/fakeserialline.h"
#include "support/pseudoterminal.h"

#include <gtest/gtest.h>

#include "core/paths.h"
#include "core/reports/p_repmodule.h"
#include "core/reports/reporterror.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace pos;

namespace {
// Takes the amount as text, so a case such as 999.995 does not pass through a binary fraction in
// the test.
Currency money(const char *text)
{
    return Currency::fromString(QString::fromLatin1(text));
}
} // namespace

TEST(PoleLine, NameIsCutOrPaddedToTwentyAndTotalFormatted)
{
    struct Case
    {
        const char *name;
        const char *total;
        const char *expected;
    };
    // "Cafe" has 4 characters and gets 16 dots, and 25 letters are cut after T, the 20th. Amounts
    // are rounded to two decimals before the sign is shown, so -0.001 becomes 0.00 without a minus
    // and 999.995 becomes 1,000.00.
    const Case cases[] = {
        {"Cafe", "12.5", "Cafe................Your amount = 12.50"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXY", "1234.5", "ABCDEFGHIJKLMNOPQRSTYour amount = 1,234.50"},
        {"Exactly twenty chars", "0", "Exactly twenty charsYour amount = 0.00"},
        {"", "-3", "....................Your amount = -3.00"},
        {"Bar", "1234567.899", "Bar.................Your amount = 1,234,567.90"},
        {"Bar", "-0.001", "Bar.................Your amount = 0.00"},
        {"Bar", "999.995", "Bar.................Your amount = 1,000.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PoleLineText(QString::fromLatin1(c.name), money(c.total)), QByteArray(c.expected));
    }
}

TEST(PoleLine, BytesArriveOnTheSerialDeviceOfThePortNumber)
{
    test::PseudoTerminal pty;
    ASSERT_TRUE(pty.isValid());
    // Port number 3 is looked up as POS_COM3, so the variable has to be set before the first send
    // opens the port.
    qputenv("POS_COM3", pty.slavePath().toLocal8Bit());
    PoleDisplay ccc;
    ccc.setPort(QVariant(3));
    SendPoleLine(ccc, 3, QStringLiteral("Cafe"), money("12.5"));
    // The escape bytes stand in a literal of their own, because in a single one the C, a, f and e
    // of "Cafe" would be read as further hex digits of \x40.
    const QByteArray expected = QByteArray("\x1b\x40") + "Cafe................Your amount = 12.50";
    EXPECT_EQ(pty.read(expected.size()), expected);
    // A second send goes through the port that is already open.
    SendPoleLine(ccc, 3, QStringLiteral("Cafe"), money("-3"));
    const QByteArray second = QByteArray("\x1b\x40") + "Cafe................Your amount = -3.00";
    EXPECT_EQ(pty.read(second.size()), second);
    qunsetenv("POS_COM3");
}

TEST(PoleLine, PortZeroWritesNothing)
{
    // Declared before the display, because the fake line keeps a pointer to the log and must not
    // outlive it.
    test::FakeSerialLine::Log log;
    PoleDisplay ccc(std::make_unique<test::FakeSerialLine>(&log));
    ccc.setPort(QVariant(0));
    SendPoleLine(ccc, 0, QStringLiteral("Cafe"), money("1"));
    EXPECT_TRUE(log.opens.isEmpty());
    EXPECT_TRUE(log.written.isEmpty());
}

TEST(PoleLine, PortIsSetUpForTheDisplay)
{
    test::FakeSerialLine::Log log;
    qputenv("POS_COM2", "/dev/pole");
    PoleDisplay ccc(std::make_unique<test::FakeSerialLine>(&log));
    ccc.setPort(QVariant(2));
    SendPoleLine(ccc, 2, QStringLiteral("X"), money("1"));
    qunsetenv("POS_COM2");
    ASSERT_EQ(log.opens.size(), 1);
    const SerialSettings &s = log.opens.first();
    EXPECT_EQ(s.device, QStringLiteral("/dev/pole"));
    EXPECT_EQ(s.baudRate, 9600);
    EXPECT_EQ(s.dataBits, 8);
    EXPECT_FALSE(s.parity);
    EXPECT_EQ(s.stopBits, 1);
    EXPECT_TRUE(s.hardwareFlow);
    EXPECT_EQ(log.written, QByteArray("\x1b\x40") + PoleLineText("X", money("1")));
}

TEST(PoleLine, PortNumberThatIsNoNumberKeepsTheDefault)
{
    PoleDisplay ccc(nullptr);
    // "COM" does not convert to a number, so the port stays at its default of 1.
    ccc.setPort(QVariant(QStringLiteral("COM")));
    EXPECT_EQ(ccc.port(), 1);
}

TEST(PoleLine, AbsentOrSilentDisplayLeavesTheSaleGoing)
{
    // Missing device: nothing thrown, nothing written, later sends retry.
    qputenv("POS_COM7", "/nonexistent/ttyS6");
    PoleDisplay real;
    real.setPort(QVariant(7));
    SendPoleLine(real, 7, QStringLiteral("Cafe"), money("1"));
    SendPoleLine(real, 7, QStringLiteral("Cafe"), money("2"));
    EXPECT_FALSE(real.errorString().isEmpty());
    qunsetenv("POS_COM7");

    test::FakeSerialLine::Log log;
    auto fake = std::make_unique<test::FakeSerialLine>(&log);
    // Has to be set before the fake is moved into the display, which owns it from then on.
    fake->failWrite = true;
    PoleDisplay silent(std::move(fake));
    SendPoleLine(silent, 1, QStringLiteral("Cafe"), money("1"));
    // The first send opens the port and fails to write. This one falls within the retry delay and
    // does not open it again, so a dead display does not hold up each sale.
    SendPoleLine(silent, 1, QStringLiteral("Cafe"), money("1"));
    EXPECT_TRUE(log.written.isEmpty());
    EXPECT_EQ(log.opens.size(), 1); // left alone for a while after the failure
    silent.setRetryDelayMs(0);
    SendPoleLine(silent, 1, QStringLiteral("Cafe"), money("1"));
    EXPECT_EQ(log.opens.size(), 2); // then tried again
}

TEST(CashDrawer, KickWritesExactlyTheSequenceToThePrinterDevice)
{
    QTemporaryDir dir;
    const QString dev = dir.filePath("lp0");
    {
        QFile f(dev);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // These 12 bytes are longer than the 10 of the kick, so anything left of the old content
        // would show up in the comparison.
        f.write("previous job");
    }
    qputenv("POS_PRN_DEVICE", dev.toLocal8Bit());
    EXPECT_TRUE(KickDrawer());
    qunsetenv("POS_PRN_DEVICE");
    QFile f(dev);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared as hex because the sequence contains zero bytes, which would end a C string early.
    EXPECT_EQ(f.readAll().toHex(' '), QByteArray("07 50 00 0d 0a 1b 70 00 0d 0a"));
}

TEST(CashDrawer, MissingPrinterDeviceIsSwallowed)
{
    QTemporaryDir dir;
    RawPrinterPort port;
    // The folder "none" does not exist, so the device cannot be opened. The kick reports that with
    // false and does not throw.
    port.setDevice(dir.filePath("none/lp0"));
    EXPECT_FALSE(KickDrawer(port));
}

namespace {
// Prints into a folder through POS_PRINT_TO, with its own program folder.
struct DrawerTicket : ::testing::Test
{
    QTemporaryDir program;
    QTemporaryDir out;
    Trepmodule module;

    void SetUp() override
    {
        // The module member is built before SetUp runs, so the print folder and the program folder
        // set here take effect because they are read when printing.
        qputenv("POS_PRINT_TO", out.path().toUtf8());
        paths::setProgramFolder(program.path());
    }
    void TearDown() override
    {
        paths::setProgramFolder(QString());
        qunsetenv("POS_PRINT_TO");
    }
    // Each printed job is a PDF in the output folder, so counting the files counts the jobs.
    QStringList jobs() const { return QDir(out.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files); }
};
} // namespace

TEST_F(DrawerTicket, PrintsTheShippedTemplateOnItsOwnPrinter)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(POS_SOURCE_DIR "/templates/drawer.fr3"),
                            QDir(program.path()).filePath(QStringLiteral("drawer.fr3"))));
    EXPECT_TRUE(PrintDrawerTicket(module));
    ASSERT_EQ(jobs().size(), 1);
    EXPECT_TRUE(jobs().first().contains(QStringLiteral("drawer")));
    // The ticket has to print without a dialog or progress window.
    EXPECT_FALSE(module.showPrintDialog());
    EXPECT_FALSE(module.showProgress());
}

TEST_F(DrawerTicket, MissingTemplatePrintsNothingSilently)
{
    // No template was copied into the program folder. A missing one only means false here, whereas
    // one that cannot be read throws, as the next test shows.
    EXPECT_FALSE(PrintDrawerTicket(module));
    EXPECT_TRUE(jobs().isEmpty());
}

TEST_F(DrawerTicket, BrokenTemplateIsReported)
{
    QFile f(QDir(program.path()).filePath(QStringLiteral("drawer.fr3")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The XML breaks off inside an attribute, so the file exists but cannot be parsed.
    f.write("<report name=");
    // Closing writes the buffered text to disk before the template is loaded.
    f.close();
    EXPECT_THROW(PrintDrawerTicket(module), reports::ReportError);
    EXPECT_TRUE(jobs().isEmpty());
}
