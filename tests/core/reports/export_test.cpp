/*
 * Runs one small two-page bill through the exporters and reads each result back. The text formats
 * are checked in memory, while pictures and the workbook go through files in a temporary folder.
 * Printer output goes to a plain file or to a capturing backend, and mail is tested both as a bare
 * message and over a local SMTP connection. bill() is the shared input and its contents are
 * repeated as literals and counts in the expectations, so a new item or a moved column there means
 * going through the tests below. Tests that need Python start it as a child process.
 */
#include "core/devices/rawprinterport.h"
#include "core/reports/documentexport.h"
#include "core/reports/exportfilters.h"
#include "core/reports/htmlexport.h"
#include "core/reports/imageexport.h"
#include "core/reports/mailexport.h"
#include "core/reports/p_repmodule.h"
#include "core/reports/reporterror.h"
#include "core/reports/textexport.h"

#include "core/reports/reportfixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QXmlStreamReader>

using namespace pos;
using namespace pos::reports;
using namespace pos::reports::testing;

namespace {

// Positions are in millimetres, as the HTML test shows with its left:58.00mm. The height is fixed
// at 5, so lines placed 6 apart on the bill do not overlap.
PreparedItem text(qreal x, qreal y, qreal w, const QString &s, Qt::Alignment align = Qt::AlignLeft, bool bold = false)
{
    PreparedItem it;
    it.kind = PreparedItem::Text;
    it.rect = QRectF(x, y, w, 5);
    it.text = s;
    // Callers pass the horizontal part alone; the vertical part is the same for all texts.
    it.align = align | Qt::AlignTop;
    it.font = QFont(QStringLiteral("DejaVu Sans"));
    it.font.setPointSizeF(9);
    it.font.setBold(bold);
    return it;
}

// A rule is an item with a zero-height rectangle. It runs from 2 to 78, the same edges as a
// full-width text (2 + 76).
PreparedItem rule(qreal y)
{
    PreparedItem it;
    it.kind = PreparedItem::Line;
    it.rect = QRectF(2, y, 76, 0);
    return it;
}

// A two-page bill on an 80 mm roll: the second page holds an Arabic name and
// a barcode.
PreparedReport bill()
{
    PreparedReport r;
    r.name = QStringLiteral("touchinv.fr3");
    PreparedPage p1;
    p1.size = QSizeF(80, 60);
    // Texts with the same y belong to one printed line. The amounts start at 58 and are 20 wide,
    // so their right edge is at 78 in all three lines. The descriptions carry characters that some
    // format has to escape: & < > for HTML and XML, the semicolon and quotes for CSV.
    p1.items << text(2, 2, 76, QStringLiteral("CAFE LUNA"), Qt::AlignHCenter, true)
             << rule(9)
             << text(2, 12, 50, QStringLiteral("Fish & Chips <large>")) << text(58, 12, 20, QStringLiteral("12.50"), Qt::AlignRight)
             << text(2, 18, 50, QStringLiteral("Wine; \"house\" red")) << text(58, 18, 20, QStringLiteral("1,234.00"), Qt::AlignRight)
             << rule(25)
             << text(2, 27, 50, QStringLiteral("TOTAL"), Qt::AlignLeft, true) << text(58, 27, 20, QStringLiteral("1,246.50"), Qt::AlignRight, true);
    PreparedPage p2;
    p2.size = QSizeF(80, 40);
    PreparedItem arabic = text(2, 2, 76, QStringLiteral("شاي بالنعناع"), Qt::AlignRight);
    arabic.rightToLeft = true;
    PreparedItem code;
    code.kind = PreparedItem::Barcode;
    code.rect = QRectF(10, 10, 60, 15);
    // The leading zeros would be lost if an exporter took the code for a number.
    code.text = QStringLiteral("000123");
    code.font = arabic.font;
    // Braces and the backslash are the characters that RTF must escape.
    p2.items << arabic << code << text(2, 30, 40, QStringLiteral("Thank you {come again}\\"));
    r.pages << p1 << p2;
    return r;
}

// Reads CSV back into rows and fields, with a semicolon as separator and quotes around fields that
// need them. The flag "quoted" decides whether a semicolon or line break is data or structure, so
// the quoted case has to be tested first.
QList<QStringList> parseCsv(QByteArray bytes)
{
    // The UTF-8 byte order mark is three bytes long, which is why three are removed before
    // decoding. If they stayed, the first field would not equal CAFE LUNA.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    bytes.remove(0, 3);
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    const QString s = QString::fromUtf8(bytes);
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one. In "Wine; ""house"" red" the first
            // pair adds a single quote to the field and skips the second character; the lone quote
            // at the end falls to the next branch and closes the field.
            if (c == QLatin1Char('"') && i + 1 < s.size() && s[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(';')) {
            row << field;
            field.clear();
        } else if (c == QLatin1Char('\r')) {
        } else if (c == QLatin1Char('\n')) {
            // A row is stored when its line feed arrives. Text after the last line feed is
            // dropped, so an export that leaves its last line open comes out one row short.
            row << field;
            rows << row;
            row.clear();
            field.clear();
        } else {
            field += c;
        }
    }
    return rows;
}

// Takes the interpreter at its usual system path if there is one, and otherwise leaves the search
// to PATH.
QString python()
{
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
}

} // namespace

TEST(ReportExport, CsvHasOneRowPerLineSeparatedBySemicolons)
{
    const QList<QStringList> rows = parseCsv(csvText(bill()));
    // Page one has six printed lines, two of them rules that give no row, which leaves four. The
    // Arabic name, the barcode and the thanks on page two make seven; the page break adds no row.
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[0], QStringList{QStringLiteral("CAFE LUNA")});
    EXPECT_EQ(rows[1], (QStringList{QStringLiteral("Fish & Chips <large>"), QStringLiteral("12.50")}));
    EXPECT_EQ(rows[2], (QStringList{QStringLiteral("Wine; \"house\" red"), QStringLiteral("1,234.00")}));
    EXPECT_EQ(rows[3], (QStringList{QStringLiteral("TOTAL"), QStringLiteral("1,246.50")}));
    EXPECT_EQ(rows[4], QStringList{QStringLiteral("شاي بالنعناع")});
    EXPECT_EQ(rows[5], QStringList{QStringLiteral("000123")});
    EXPECT_EQ(rows[6], QStringList{QStringLiteral("Thank you {come again}\\")});
}

TEST(ReportExport, PlainTextKeepsColumnsAndBreaksPages)
{
    const QString out = plainText(bill());
    const QStringList pages = out.split(QLatin1Char('\f'));
    // The form feed stands between the pages. One after the last page as well would make split()
    // return a third, empty part.
    ASSERT_EQ(pages.size(), 2);
    const QStringList lines = pages[0].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Four text lines and two rules, with blank lines skipped. The indexes used below are 0 title,
    // 1 rule, 2 fish, 3 wine, 4 rule, 5 total.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0].trimmed(), QStringLiteral("CAFE LUNA"));
    EXPECT_GT(lines[0].indexOf(QLatin1Char('C')), 10); // centred
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("-----")));
    // Right-aligned amounts end in the same column.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral(" Fish & Chips <large>  ")));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("12.50")));
    // With the amount last on the line, equal length means an equal right edge, although 12.50 is
    // three characters shorter than 1,234.00.
    EXPECT_EQ(lines[2].size(), lines[3].size());
    EXPECT_EQ(lines[3].size(), lines[5].size());
    EXPECT_TRUE(pages[1].contains(QStringLiteral("000123")));
}

TEST(ReportExport, HtmlPlacesEscapedTextOnEveryPage)
{
    const QString html = QString::fromUtf8(htmlDocument(bill()));
    EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_EQ(html.count(QStringLiteral("class=\"page\"")), 2);
    EXPECT_TRUE(html.contains(QStringLiteral("Fish &amp; Chips &lt;large&gt;")));
    EXPECT_FALSE(html.contains(QStringLiteral("<large>")));
    // This is the item text(58, 12, 20, "12.50"): its rectangle is written in millimetres with two
    // decimals.
    EXPECT_TRUE(html.contains(QStringLiteral("left:58.00mm;top:12.00mm;width:20.00mm")));
    EXPECT_TRUE(html.contains(QStringLiteral("dir=\"rtl\"")));
    EXPECT_TRUE(html.contains(QStringLiteral("شاي بالنعناع")));
    // Picture data sits in the document itself as a data URI, not as a reference to a second file.
    EXPECT_TRUE(html.contains(QStringLiteral("data:image/png;base64,")));
}

TEST(ReportExport, XmlIsWellFormedAndHoldsEveryItem)
{
    PreparedReport r = bill();
    // XML 1.0 does not allow the character U+0007, not even as a reference, so the export has to
    // drop it. The blank after \x07 matters in the literal: a hex escape takes in as many hex
    // digits as follow, and the "a" of "and" is one.
    r.pages[0].items << text(2, 40, 40, QStringLiteral("bell\x07 and <tag>"));
    QXmlStreamReader xml(xmlDocument(r));
    int pages = 0, texts = 0, barcodes = 0;
    QStringList strings;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page"))
            ++pages;
        else if (xml.name() == QLatin1String("barcode"))
            ++barcodes;
        else if (xml.name() == QLatin1String("text")) {
            ++texts;
            // readElementText() moves the reader on to the closing tag and reports an error if it
            // meets a child element, so a text element must hold nothing but characters.
            strings << xml.readElementText();
        }
    }
    // A parse error makes atEnd() true as well and ends the loop early. It is checked before the
    // counts, which would otherwise fail without giving the reason.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(barcodes, 1);
    // Seven texts on page one, two on page two and the one added above. The rules and the barcode
    // are not among them.
    EXPECT_EQ(texts, 10);
    EXPECT_TRUE(strings.contains(QStringLiteral("bell and <tag>")));
    EXPECT_TRUE(strings.contains(QStringLiteral("Wine; \"house\" red")));
}

TEST(ReportExport, RtfIsBalancedAndEscaped)
{
    const QByteArray rtf = rtfDocument(bill());
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    int depth = 0;
    bool closedEarly = false;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i; // an escaped brace or backslash is text
            continue;
        }
        if (rtf[i] == '{')
            ++depth;
        // The decrement runs for a closing brace alone, because && stops before it otherwise.
        // Depth 0 with an opening brace still to come means that the outer group ended too soon,
        // and an RTF reader would ignore the rest.
        if (rtf[i] == '}' && --depth == 0 && rtf.indexOf('{', i) >= 0)
            closedEarly = true;
    }
    EXPECT_EQ(depth, 0);
    EXPECT_FALSE(closedEarly);
    EXPECT_TRUE(rtf.contains("Thank you \\{come again\\}\\\\"));
    // The letter is U+0634, which is 1588 in decimal. The question mark is what a reader without
    // Unicode support shows instead.
    EXPECT_TRUE(rtf.contains("\\u1588?")); // Arabic letter sheen
    EXPECT_TRUE(rtf.contains("\\page"));
    // The right tab stands at the right edge of the amounts, 58 + 20 = 78 mm. RTF counts in twips,
    // 1440 to the inch, so 78 * 1440 / 25.4 gives 4422.
    EXPECT_TRUE(rtf.contains("\\tqr\\tx" + QByteArray::number(qRound(78 * 1440 / 25.4))));
    // The whole file has to be 7-bit. Where char is signed, a byte from 0x80 up is negative and
    // would pass the comparison without the cast.
    for (char c : rtf)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80);
}

struct ImageCase
{
    // The format and the extension belong together: the extension, written without its dot, goes
    // into the file name that the test builds.
    ExportFormat format;
    const char *ext;
};

// Carries the format as the test parameter, so the same checks run once for each picture format
// listed below.
class ImageExport : public ::testing::TestWithParam<ImageCase>
{};

TEST_P(ImageExport, WritesEveryPageAtItsSize)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("bill.") + QLatin1String(GetParam().ext));
    // A file of that name exists beforehand, so the export has to replace it and not stop at it or
    // append to it.
    writeFile(path, "old contents");
    const QStringList files = exportToFile(bill(), GetParam().format, path);
    // Here a picture file holds one page. The first keeps the name asked for, and the second gets
    // its page number before the extension, as in bill_2.bmp.
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[0], path);
    EXPECT_EQ(QFileInfo(files[1]).fileName(), QStringLiteral("bill_2.") + QLatin1String(GetParam().ext));
    const QImage first(files[0]);
    // A null image can mean a bad file, but also that Qt has no reader plugin for the format on
    // this machine.
    ASSERT_FALSE(first.isNull()) << files[0].toStdString();
    // The pages are drawn at 150 dots per inch. 80 mm gives 80 * 150 / 25.4 = 472.4 pixels and 60
    // mm gives 354.3; the tolerance of one pixel leaves the rounding open.
    EXPECT_NEAR(first.width(), 80 * 150 / 25.4, 1);
    EXPECT_NEAR(first.height(), 60 * 150 / 25.4, 1);
    const QImage second(files[1]);
    ASSERT_FALSE(second.isNull());
    EXPECT_NEAR(second.height(), 40 * 150 / 25.4, 1);
    // The title is printed near the top centre: some pixel there is dark.
    bool dark = false;
    // The title's rectangle reaches from 2 to 7 mm, which is pixel rows 11 to 40. The search stops
    // at the first dark pixel, since the exact shape depends on the font.
    for (int y = int(2 * 150 / 25.4); y < int(7 * 150 / 25.4) && !dark; ++y)
        for (int x = 0; x < first.width() && !dark; ++x)
            dark = qGray(first.pixel(x, y)) < 100;
    EXPECT_TRUE(dark);
    // This spot is near the lower edge, well below the last item, which ends at 32 of 60 mm. The
    // limit is 200 and not 255 because JPEG does not keep colours exactly.
    EXPECT_GT(qGray(first.pixel(2, first.height() - 3)), 200); // paper stays white
}

INSTANTIATE_TEST_SUITE_P(Formats, ImageExport,
                         ::testing::Values(ImageCase{ExportFormat::Bmp, "bmp"}, ImageCase{ExportFormat::Jpeg, "jpg"},
                                           ImageCase{ExportFormat::Tiff, "tif"}, ImageCase{ExportFormat::Gif, "gif"}));

TEST(ReportExport, ExcelWorkbookHoldsTextAndNumbers)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("bill.xlsx"));
    exportToFile(bill(), ExportFormat::Excel, path);
    // An xlsx workbook is a ZIP archive, and those begin with the letters PK.
    ASSERT_TRUE(readFile(path).startsWith("PK"));
    QProcess unzip;
    // Python's zipfile unpacks the shared strings and the first sheet. Both go out in one stream
    // with a line of # between them, so they can be split apart again below.
    unzip.start(python(), {QStringLiteral("-c"),
                           QStringLiteral("import sys,zipfile\nz=zipfile.ZipFile(sys.argv[1])\n"
                                          "sys.stdout.write(z.read('xl/sharedStrings.xml').decode()+'\\n#####\\n'+z.read('xl/worksheets/sheet1.xml').decode())"),
                           path});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    ASSERT_EQ(unzip.exitCode(), 0) << unzip.readAllStandardError().toStdString();
    const QStringList parts = QString::fromUtf8(unzip.readAllStandardOutput()).split(QStringLiteral("#####"));
    ASSERT_EQ(parts.size(), 2);
    EXPECT_TRUE(parts[0].contains(QStringLiteral("Fish &amp; Chips &lt;large&gt;")));
    EXPECT_TRUE(parts[0].contains(QStringLiteral("شاي بالنعناع")));
    EXPECT_TRUE(parts[0].contains(QStringLiteral("000123"))); // a code stays text
    // 1,246.50 is stored as a number, so the thousands separator and the last zero are gone. A
    // text cell would point into the shared strings instead.
    EXPECT_TRUE(parts[1].contains(QStringLiteral("<v>1246.5</v>")));
    EXPECT_TRUE(parts[1].contains(QStringLiteral("<v>12.5</v>")));
    // The amounts share one column.
    const QRegularExpression amountCell(QStringLiteral("<c r=\"([A-Z]+)\\d+\"[^>]*><v>1246.5</v>"));
    const QRegularExpression priceCell(QStringLiteral("<c r=\"([A-Z]+)\\d+\"[^>]*><v>12.5</v>"));
    // The captured group holds the column letters without the row digits, so cells in different
    // rows can be compared: E4 and E9 would both give E.
    EXPECT_EQ(amountCell.match(parts[1]).captured(1), priceCell.match(parts[1]).captured(1));
}

TEST(ReportExport, EveryFileFilterReportsProgressPerPageAndReplacesTheFile)
{
    QTemporaryDir dir;
    for (const ExportFormatInfo &info : exportFormats()) {
        // Formats without a file extension are left out, since the path below is built from it.
        if (info.extension.isEmpty())
            continue;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("r.") + info.extension);
        writeFile(path, "stale");
        QList<int> seen;
        // The callback fills a local list by reference, which works because the list is read after
        // the export has returned.
        exportToFile(bill(), info.format, path, [&](int page, int count) {
            EXPECT_EQ(count, 2);
            seen << page;
        });
        EXPECT_FALSE(seen.isEmpty()) << info.caption.toStdString();
        // Pages are counted from 1, so the last call for a two-page report names page 2. The list
        // may hold more than one entry for a page.
        EXPECT_EQ(seen.last(), 2) << info.caption.toStdString();
        // For the picture formats this path is the file of the first page.
        EXPECT_NE(readFile(path), QByteArray("stale")) << info.caption.toStdString();
    }
}

TEST(ReportExport, UnwritableFileIsAClearError)
{
    for (ExportFormat format : {ExportFormat::Html, ExportFormat::Excel, ExportFormat::Jpeg, ExportFormat::Gif, ExportFormat::Csv}) {
        try {
            // The folder is missing, so creating the file fails whatever rights the test runs
            // with.
            exportToFile(bill(), format, QStringLiteral("/nonexistent-folder/r.out"));
            // ADD_FAILURE notes the failure and goes on, so the remaining formats are still tried.
            ADD_FAILURE() << "no error for " << exportFormatInfo(format).caption.toStdString();
        } catch (const ReportError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("/nonexistent-folder/r.out"))) << e.message().toStdString();
        }
    }
    // Mail has no target file; asking for it here is an error and not a silent success.
    EXPECT_THROW(exportToFile(bill(), ExportFormat::Email, QStringLiteral("x")), ReportError);
}

TEST(ReportExport, DotMatrixGoesToThePrinterDevice)
{
    QTemporaryDir dir;
    RawPrinterPort port;
    port.setDevice(QDir(dir.path()).filePath(QStringLiteral("lp0")));
    writeFile(port.device(), QByteArray()); // stands for the device node
    printDotMatrix(bill(), port);
    const QByteArray bytes = readFile(port.device());
    EXPECT_TRUE(bytes.contains("Fish & Chips <large>"));
    EXPECT_TRUE(bytes.contains("12.50\r\n"));
    // The printer gets a form feed after each page, the last one included, so the paper is thrown
    // out. plainText() differs: it puts one between the pages.
    EXPECT_EQ(bytes.count('\f'), 2);
    EXPECT_TRUE(bytes.endsWith('\f'));
    EXPECT_TRUE(bytes.contains("????")); // Arabic cannot go on the line
    // A printer in raw mode takes a line feed as a move down alone. Without the carriage return,
    // each line would start where the one before it ended.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n')
            EXPECT_EQ(bytes[i - 1], '\r');

    // The folder "missing" is never created, so the device cannot be opened.
    port.setDevice(QDir(dir.path()).filePath(QStringLiteral("missing/lp0")));
    EXPECT_THROW(printDotMatrix(bill(), port), ReportError);
}

namespace {
// Keeps what the module would have printed. The two lists grow together, so reports[i] is the
// document that went with jobs[i].
class CapturingBackend : public PrintBackend
{
public:
    void print(const PreparedReport &report, const PrintJob &job) override
    {
        reports << report;
        jobs << job;
    }
    QList<PreparedReport> reports;
    QList<PrintJob> jobs;
};
} // namespace

TEST(ReportExport, PrinterTextGoesToTheReportsPrinter)
{
    Trepmodule module;
    auto backend = std::make_unique<CapturingBackend>();
    // The module takes ownership in the next call, so the plain pointer has to be fetched first.
    // It stays valid as long as the module keeps this backend.
    CapturingBackend *sent = backend.get();
    module.setPrintBackend(std::move(backend));
    module.setPrinterName(QStringLiteral("BAR"));
    module.setCopies(2);
    module.printPages(textAsReport(bill()));
    ASSERT_EQ(sent->jobs.size(), 1);
    EXPECT_EQ(sent->jobs[0].printerName, QStringLiteral("BAR"));
    EXPECT_EQ(sent->jobs[0].copies, 2);
    const PreparedReport &pages = sent->reports[0];
    ASSERT_EQ(pages.pages.size(), 2);
    EXPECT_EQ(pages.pages[0].size.width(), 80);
    QStringList lines;
    for (const PreparedItem &it : pages.pages[0].items) {
        // QFontInfo describes the font that Qt really found, not the one asked for. The columns
        // are made of blanks, so they line up in a fixed-pitch font and in no other.
        EXPECT_TRUE(QFontInfo(it.font).fixedPitch());
        lines << it.text;
    }
    // There is one item per line of text. Joined with line feeds, plus one at the end, they must
    // equal the part of plainText() before the first form feed.
    EXPECT_EQ(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'), plainText(bill()).split(QLatin1Char('\f'))[0]);

    module.printPages(PreparedReport{});
    EXPECT_EQ(sent->jobs.size(), 1); // nothing to print, nothing sent
}

TEST(ReportExport, MailSettingsAreChecked)
{
    struct Case
    {
        const char *server, *sender, *recipient;
        const char *problem; // empty: fine
    };
    // A server is a host name with an optional port, and 99999 does not fit into the 16 bits of a
    // port number. Addresses go into header lines and SMTP commands, so a line break or an extra
    // pair of angle brackets would change the structure of the message.
    const Case cases[] = {
        {"mail.cafe-luna.test", "owner@cafe-luna.test", "accounts@example.test", ""},
        {"127.0.0.1:2525", "a@b", "c@d", ""},
        {"", "a@b", "c@d", "Enter the mail server"},
        {"smtp://host/x", "a@b", "c@d", "is not a host name"},
        {"host:99999", "a@b", "c@d", "is not a host name"},
        {"user@host", "a@b", "c@d", "is not a host name"},
        {"host", "owner", "c@d", "The sender"},
        {"host", "a@b\r\nBcc: x@y", "c@d", "The sender"},
        {"host", "a@b", "c@d>, <e@f", "The recipient"},
    };
    for (const Case &c : cases) {
        MailSettings s;
        s.server = QString::fromUtf8(c.server);
        s.sender = QString::fromUtf8(c.sender);
        s.recipient = QString::fromUtf8(c.recipient);
        const QString problem = checkMailSettings(s);
        if (!*c.problem)
            EXPECT_TRUE(problem.isEmpty()) << c.server << ": " << problem.toStdString();
        else
            EXPECT_TRUE(problem.contains(QString::fromUtf8(c.problem))) << c.server << ": " << problem.toStdString();
    }
}

TEST(ReportExport, MailMessageAttachesThePdf)
{
    MailSettings s;
    s.server = QStringLiteral("localhost");
    s.sender = QStringLiteral("owner@cafe-luna.test");
    s.recipient = QStringLiteral("accounts@example.test");
    // The line break in the subject would start a header of its own. Its two characters are
    // expected to become two blanks.
    s.subject = QStringLiteral("Z report\r\nBcc: someone@else.test");
    QByteArray pdf = "%PDF-1.4 ";
    // 500 steps pass through all 256 byte values, among them zero, CR and LF, so an attachment
    // treated as text would not survive.
    for (int i = 0; i < 500; ++i)
        pdf += char(i);
    // A fixed time with a fixed offset of 3600 seconds makes the Date header the same on any
    // machine: +0100, whatever its time zone.
    const QByteArray m = mailMessage(s, QStringLiteral("The report is attached."), pdf, QStringLiteral("zreport.pdf"),
                                     QDateTime(QDate(2026, 3, 14), QTime(21, 5), Qt::OffsetFromUTC, 3600));
    // The cut comes before the blank line and takes the last header's own line end with it. The
    // headers looked for below with \r\n therefore have to be followed by another one.
    const QByteArray head = m.left(m.indexOf("\r\n\r\n"));
    EXPECT_TRUE(head.contains("Date: Sat, 14 Mar 2026 21:05:00 +0100\r\n"));
    EXPECT_TRUE(head.contains("From: <owner@cafe-luna.test>\r\n"));
    EXPECT_TRUE(head.contains("To: <accounts@example.test>\r\n"));
    EXPECT_TRUE(head.contains("Subject: Z report  Bcc: someone@else.test\r\n")); // one header line, not two
    EXPECT_FALSE(m.contains("\r\nBcc:"));
    EXPECT_TRUE(m.contains("Content-Disposition: attachment; filename=\"zreport.pdf\""));
    // The attachment decodes back to the PDF.
    const qsizetype start = m.indexOf("\r\n\r\n", m.indexOf("Content-Disposition: attachment")) + 4;
    // The body of the attachment ends at the line break before the next boundary, which starts
    // with two hyphens.
    const qsizetype end = m.indexOf("\r\n--", start);
    QByteArray base64 = m.mid(start, end - start);
    // MIME limits base64 lines to 76 characters; trimmed() takes off the CR that splitting at the
    // LF leaves behind.
    for (const QByteArray &line : base64.split('\n'))
        EXPECT_LE(line.trimmed().size(), 76);
    base64.replace("\r\n", "");
    EXPECT_EQ(QByteArray::fromBase64(base64), pdf);
    // The closing boundary has two more hyphens at its end; without it the message would look cut
    // off.
    EXPECT_TRUE(m.endsWith("--\r\n"));
}

namespace {

// A local SMTP server (aiosmtpd) that saves what it receives.
class SmtpPeer
{
public:
    // Finds a free port by letting the system choose one for a probe socket, closes the probe and
    // gives the number to the Python process. If the port is taken in between, or the aiosmtpd
    // module is not installed, "ready" does not appear and the result is false.
    bool start(const QString &folder)
    {
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost))
            return false;
        port = probe.serverPort();
        probe.close();
        // With -c, sys.argv[0] is "-c" itself, so the port is argv[1] and the folder argv[2]. The
        // controller serves from its own thread while the main thread sleeps, which also ends the
        // process after two minutes if nobody kills it.
        const QString script = QStringLiteral(
            "import sys, time, json\n"
            "from aiosmtpd.controller import Controller\n"
            "class H:\n"
            "    async def handle_DATA(self, server, session, envelope):\n"
            "        open(sys.argv[2] + '/mail.eml', 'wb').write(envelope.content)\n"
            "        open(sys.argv[2] + '/envelope.json', 'w').write(json.dumps([envelope.mail_from, envelope.rcpt_tos]))\n"
            "        return '250 OK'\n"
            "c = Controller(H(), hostname='127.0.0.1', port=int(sys.argv[1]))\n"
            "c.start()\n"
            "print('ready', flush=True)\n"
            "time.sleep(120)\n");
        process.start(python(), {QStringLiteral("-c"), script, QString::number(port), folder});
        if (!process.waitForStarted(10000))
            return false;
        // The script prints "ready" after the controller has started, so a mail can be sent at
        // once when this returns true. It flushes the line because output to a pipe is buffered.
        return process.waitForReadyRead(20000) && process.readAllStandardOutput().contains("ready");
    }
    ~SmtpPeer()
    {
        process.kill();
        process.waitForFinished(5000);
    }
    QProcess process;
    quint16 port = 0;
};

} // namespace

TEST(ReportExport, MailReachesTheSmtpServerWithThePdf)
{
    QTemporaryDir dir;
    SmtpPeer peer;
    // A machine without the Python module skips this test and does not fail it.
    if (!peer.start(dir.path()))
        GTEST_SKIP() << "no local SMTP server (python3-aiosmtpd): " << peer.process.readAllStandardError().toStdString();
    MailSettings s;
    s.server = QStringLiteral("127.0.0.1:%1").arg(peer.port);
    s.sender = QStringLiteral("owner@cafe-luna.test");
    s.recipient = QStringLiteral("accounts@example.test");
    exportMail(bill(), s);
    // The handler writes both files before it answers 250, so they are complete once the server
    // has accepted the mail.
    const QByteArray mail = readFile(QDir(dir.path()).filePath(QStringLiteral("mail.eml")));
    // No subject was set. It comes from the report's name without the extension, touchinv.fr3 to
    // touchinv, and so does the name of the attachment.
    EXPECT_TRUE(mail.contains("Subject: touchinv"));
    EXPECT_TRUE(mail.contains("filename=\"touchinv.pdf\""));
    const QByteArray envelope = readFile(QDir(dir.path()).filePath(QStringLiteral("envelope.json")));
    EXPECT_EQ(envelope, QByteArray("[\"owner@cafe-luna.test\", [\"accounts@example.test\"]]"));
    const qsizetype start = mail.indexOf("\r\n\r\n", mail.indexOf("Content-Disposition: attachment")) + 4;
    const QByteArray pdf = QByteArray::fromBase64(mail.mid(start, mail.indexOf("\r\n--", start) - start).replace("\r\n", ""));
    EXPECT_TRUE(pdf.startsWith("%PDF"));

    // Nobody listening: the failure says so.
    peer.process.kill();
    // kill() does not wait. Once the process has ended, its listening socket is closed too, and
    // the second mail finds no server at the same port.
    peer.process.waitForFinished(5000);
    QThread::msleep(200);
    try {
        exportMail(bill(), s);
        ADD_FAILURE() << "no error without a server";
    } catch (const ReportError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("was not sent"))) << e.message().toStdString();
    }
}
