/*
 * Checks the report preview, the designer and the export dialogs on a small three-page template,
 * together with the files they write. The fixture exposes sample data to a report module, loads
 * the template from a temporary folder and prepares it. The preview shows those prepared pages,
 * while the designer reruns its own text on refresh(). Both work on the shared module, so saving
 * or opening in the designer changes the module's file name too. Print jobs are steered into a
 * folder through POS_PRINT_TO, which is process-wide and is removed again after use.
 */
#include "core/reports/p_repmodule.h"
#include "core/ui/reportdesigner.h"
#include "core/ui/reportexportdialog.h"
#include "core/ui/reportpageview.h"
#include "core/ui/reportpreview.h"

#include "core/reports/reportfixture.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

using namespace pos;
using namespace pos::reports;
using namespace pos::reports::testing;

namespace {

// The sizes force one item per page: 60 high less two margins of 5 leaves 50, the header takes 6,
// and of the remaining 44 a second row of 30 would need 60.
const QByteArray kThreePages = R"(<report name="List">
  <page width="100" height="60" margins="5"/>
  <pageheader height="6"><text x="0" y="0" w="90" h="5">Page [Page] of [TotalPages]</text></pageheader>
  <data dataset="frxitems"><row height="30"><text x="0" y="0" w="90" h="5">[frxitems."DESCR"]</text></row></data>
</report>)";

class ReportWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The data has to be known to the module before prepareReport() runs the band over
        // frxitems.
        data.exposeTo(module);
        path = QDir(dir.path()).filePath(QStringLiteral("list.fr3"));
        writeFile(path, kThreePages);
        ASSERT_TRUE(module.loadFromFile(path));
        module.prepareReport();
    }
    QTemporaryDir dir;
    // Declared before the module, so it is destroyed after it and the module never outlives the
    // data exposed to it.
    ExposedData data;
    Trepmodule module;
    QString path;
};

TEST_F(ReportWindows, PreviewPagesThroughAndZooms)
{
    ASSERT_EQ(module.preparedReport().pages.size(), 3);
    ReportPreview preview(module);
    EXPECT_EQ(preview.view()->page(), 0);
    preview.nextPage();
    preview.nextPage();
    // From page 0 of 3 two steps reach the last page, index 2; the third must stay there.
    preview.nextPage();
    EXPECT_EQ(preview.view()->page(), 2);
    preview.firstPage();
    EXPECT_EQ(preview.view()->page(), 0);
    preview.lastPage();
    EXPECT_EQ(preview.view()->page(), 2);
    const QSize before = preview.view()->pageImage().size();
    preview.zoomIn();
    EXPECT_GT(preview.view()->pageImage().width(), before.width());
}

TEST_F(ReportWindows, PreviewPrintsAndExports)
{
    QTemporaryDir out;
    qputenv("POS_PRINT_TO", out.path().toUtf8());
    ReportPreview preview(module);
    EXPECT_TRUE(preview.printReport());
    qunsetenv("POS_PRINT_TO");
    const QStringList jobs = QDir(out.path()).entryList({QStringLiteral("*.txt")});
    // One job holds the whole report. The assertion also guards jobs[0] below.
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_TRUE(QString::fromUtf8(readFile(QDir(out.path()).filePath(jobs[0]))).contains(QStringLiteral("Page 3 of 3")));
    const QString pdf = QDir(out.path()).filePath(QStringLiteral("export.pdf"));
    EXPECT_TRUE(preview.exportPdf(pdf));
    EXPECT_TRUE(readFile(pdf).startsWith("%PDF"));
}

TEST_F(ReportWindows, PreviewExportsInTheChosenFormat)
{
    ReportPreview preview(module);
    const QString csv = QDir(dir.path()).filePath(QStringLiteral("list.csv"));
    // A file is already there, so the export has to replace it and not refuse or stop.
    writeFile(csv, "old");
    EXPECT_TRUE(preview.exportReport(ExportFormat::Csv, csv));
    EXPECT_TRUE(QString::fromUtf8(readFile(csv)).contains(QStringLiteral("Page 3 of 3")));
    const QString html = QDir(dir.path()).filePath(QStringLiteral("list.html"));
    EXPECT_TRUE(preview.exportReport(ExportFormat::Html, html));
    // Each prepared page becomes one element of this class, hence 3.
    EXPECT_EQ(QString::fromUtf8(readFile(html)).count(QStringLiteral("class=\"page\"")), 3);

    QTemporaryDir out;
    qputenv("POS_PRINT_TO", out.path().toUtf8());
    EXPECT_TRUE(preview.printText());
    qunsetenv("POS_PRINT_TO");
    const QStringList jobs = QDir(out.path()).entryList({QStringLiteral("*.txt")});
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_TRUE(QString::fromUtf8(readFile(QDir(out.path()).filePath(jobs[0]))).contains(QStringLiteral("Page 2 of 3")));
}

TEST(ReportExportDialogs, FormatChoiceAndMailQuestions)
{
    ReportExportDialog choice;
    EXPECT_EQ(choice.findChild<QComboBox *>()->count(), exportFormats().size());
    choice.setFormat(ExportFormat::Tiff);
    EXPECT_EQ(choice.format(), ExportFormat::Tiff);

    MailExportDialog mail;
    mail.serverEdit()->setText(QStringLiteral("mail.cafe-luna.test"));
    mail.senderEdit()->setText(QStringLiteral("owner"));
    mail.recipientEdit()->setText(QStringLiteral("accounts@example.test"));
    // Shown before accept(), because a dialog that was never shown would be invisible whether or
    // not it refused the sender.
    mail.show();
    mail.accept();
    EXPECT_TRUE(mail.isVisible()); // a bad sender keeps the dialog open
    mail.senderEdit()->setText(QStringLiteral("owner@cafe-luna.test"));
    mail.accept();
    EXPECT_EQ(mail.result(), QDialog::Accepted);
    EXPECT_EQ(mail.settings().sender, QStringLiteral("owner@cafe-luna.test"));
    // This is a new dialog, so the server name must have been kept outside the accepted one.
    EXPECT_EQ(MailExportDialog().settings().server, QStringLiteral("mail.cafe-luna.test")); // offered again
}

TEST_F(ReportWindows, DesignerShowsTheResultAsTheTextChanges)
{
    ReportDesigner designer(module);
    EXPECT_EQ(designer.fileName(), path);
    EXPECT_EQ(designer.view()->pageCount(), 3);
    QString text = designer.editor()->toPlainText();
    // The closing quote matters: the page header has height="6" and the row height="30", so only
    // the page tag matches. Height 0 means a page without a fixed end, and three pages become one.
    text.replace(QStringLiteral("height=\"60\""), QStringLiteral("height=\"0\""));
    designer.editor()->setPlainText(text);
    designer.refresh();
    EXPECT_TRUE(designer.problem().isEmpty()) << designer.problem().toStdString();
    EXPECT_EQ(designer.view()->pageCount(), 1); // a roll holds every line

    designer.editor()->setPlainText(QStringLiteral("<report><title height=\"x\"/></report>"));
    // The update is asked for directly, so the test does not depend on when an edit would trigger
    // it.
    designer.refresh();
    EXPECT_TRUE(designer.problem().contains(QStringLiteral("line 1"))) << designer.problem().toStdString();
    EXPECT_EQ(designer.view()->pageCount(), 1); // the last good result stays
}

TEST_F(ReportWindows, DesignerSavesAndOpensTemplates)
{
    ReportDesigner designer(module);
    QString text = designer.editor()->toPlainText();
    text.replace(QStringLiteral("Page [Page]"), QStringLiteral("Sheet [Page]"));
    designer.editor()->setPlainText(text);
    const QString copy = QDir(dir.path()).filePath(QStringLiteral("copy.fr3"));
    // No refresh() comes first; the text in the editor is what gets written, not the last result
    // shown.
    ASSERT_TRUE(designer.saveTo(copy));
    EXPECT_TRUE(QString::fromUtf8(readFile(copy)).contains(QStringLiteral("Sheet [Page]")));
    EXPECT_EQ(module.fileName(), copy);

    // Going back to the first file shows that saving under another name left it unchanged.
    ASSERT_TRUE(designer.openFile(path));
    EXPECT_TRUE(designer.editor()->toPlainText().contains(QStringLiteral("Page [Page]")));
    EXPECT_EQ(module.fileName(), path);
}

TEST(ReportDesignerEmpty, OpensOnANewTemplateWhenNothingIsLoaded)
{
    Trepmodule module;
    ReportDesigner designer(module);
    EXPECT_TRUE(designer.fileName().isEmpty());
    // With nothing loaded the editor still gets a starting template, and it has to run without a
    // problem.
    EXPECT_TRUE(designer.editor()->toPlainText().contains(QStringLiteral("<report")));
    EXPECT_TRUE(designer.problem().isEmpty()) << designer.problem().toStdString();
}

} // namespace

#include "core/reports/reporterror.h"
#include "core/ui/qtprintbackend.h"

namespace {
TEST(SystemPrinters, APrinterNameThatIsNotSetUpIsAnError)
{
    pos::reports::PreparedReport report;
    // One blank page, so that an empty report cannot be the reason for the refusal.
    report.pages.append(pos::reports::PreparedPage{QSizeF(80, 40), {}});
    QtPrintBackend printers;
    try {
        printers.print(report, {QStringLiteral("touchinv.fr3"), QStringLiteral("NO-SUCH-PRINTER-7f3a"), 1});
        // Reached only when print() returns normally. An exception of another type is not caught
        // here and fails the test as well.
        FAIL() << "printed on a printer that does not exist";
    } catch (const pos::reports::ReportError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("\"NO-SUCH-PRINTER-7f3a\" is not set up"))) << e.message().toStdString();
    }
}
} // namespace

namespace {
// Writes pictures of the windows when POS_WINDOW_LOOK names a folder.
TEST_F(ReportWindows, PicturesOfTheWindows)
{
    const QString look = qEnvironmentVariable("POS_WINDOW_LOOK");
    if (look.isEmpty())
        GTEST_SKIP() << "set POS_WINDOW_LOOK to a folder to get pictures of the windows";
    ASSERT_TRUE(module.loadFromFile(QStringLiteral(POS_SOURCE_DIR "/templates/touchinv.fr3")));
    // SetUp has prepared the three-page list; the newly loaded template must be prepared again
    // before the preview shows it.
    module.prepareReport();
    ReportPreview preview(module);
    preview.resize(700, 800);
    preview.show();
    preview.grab().save(QDir(look).filePath(QStringLiteral("preview.png")));
    ReportDesigner designer(module);
    designer.resize(1300, 800);
    designer.show();
    designer.grab().save(QDir(look).filePath(QStringLiteral("designer.png")));
}
} // namespace
