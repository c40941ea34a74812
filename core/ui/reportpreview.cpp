/*
 * Shows the report module's prepared pages and sends them on: to the printer, to a file, by mail
 * or as plain text. Paging and zooming only ask the page view, whose signals come back to
 * updateState() for the label and the buttons. Exports, mail and text printing run through
 * withProgress(), which shows the progress and turns a ReportError into a message and a false
 * result. Nothing here prepares the report, so that must be done before the window is made.
 */
#include "core/ui/reportpreview.h"

#include "core/devices/rawprinterport.h"
#include "core/paths.h"
#include "core/reports/textexport.h"
#include "core/ui/reportexportdialog.h"
#include "core/reports/p_repmodule.h"
#include "core/reports/reporterror.h"
#include "core/ui/p_msgdlg.h"
#include "core/ui/reportpageview.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QProgressDialog>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

ReportPreview::ReportPreview(pos::Trepmodule &module, QWidget *parent)
    : QDialog(parent), m_module(module), m_view(new ReportPageView), m_pageLabel(new QLabel), m_zoomBox(new QComboBox)
{
    setWindowTitle(tr("Preview - %1").arg(module.templateName().isEmpty() ? tr("(empty report)") : module.templateName()));
    resize(900, 760);
    auto *bar = new QToolBar;
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction *print = bar->addAction(tr("Print"), this, [this] { printReport(); });
    print->setShortcut(QKeySequence::Print);
    bar->addAction(tr("Export..."), this, &ReportPreview::exportClicked);
    bar->addSeparator();
    m_first = bar->addAction(tr("|<"), this, &ReportPreview::firstPage);
    m_prior = bar->addAction(tr("<"), this, &ReportPreview::priorPage);
    bar->addWidget(m_pageLabel);
    m_next = bar->addAction(tr(">"), this, &ReportPreview::nextPage);
    m_last = bar->addAction(tr(">|"), this, &ReportPreview::lastPage);
    m_first->setToolTip(tr("First page"));
    m_prior->setToolTip(tr("Previous page"));
    m_next->setToolTip(tr("Next page"));
    m_last->setToolTip(tr("Last page"));
    m_prior->setShortcut(QKeySequence(Qt::Key_PageUp));
    m_next->setShortcut(QKeySequence(Qt::Key_PageDown));
    bar->addSeparator();
    bar->addAction(tr("-"), this, &ReportPreview::zoomOut)->setToolTip(tr("Zoom out"));
    // The item data carries the choice: a factor above zero is a fixed zoom, 0.0 fits the width
    // and -1.0 fits the page.
    for (int percent : {50, 75, 100, 125, 150, 200, 300})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    m_zoomBox->addItem(tr("Page width"), 0.0);
    m_zoomBox->addItem(tr("Whole page"), -1.0);
    // Index 2 is 100%, the zoom a new page view starts with.
    m_zoomBox->setCurrentIndex(2);
    bar->addWidget(m_zoomBox);
    bar->addAction(tr("+"), this, &ReportPreview::zoomIn)->setToolTip(tr("Zoom in"));
    bar->addSeparator();
    bar->addAction(tr("Close"), this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(m_view, 1);

    // activated is sent when the user picks an item, even the same one again, so "Page width" can
    // be applied anew after the window was resized.
    connect(m_zoomBox, &QComboBox::activated, this, [this](int index) {
        const qreal z = m_zoomBox->itemData(index).toReal();
        if (z > 0)
            m_view->setZoom(z);
        else if (z == 0)
            m_view->fitWidth();
        else
            m_view->fitPage();
    });
    connect(m_view, &ReportPageView::pageChanged, this, &ReportPreview::updateState);
    connect(m_view, &ReportPageView::zoomChanged, this, &ReportPreview::updateState);
    m_view->setReport(module.preparedReport());
    updateState();
}

// setPage() and setZoom() clamp what they are given, so these steps need no test of their own:
// before page 0 comes -1, which becomes 0 again, and lastPage() of an empty report also asks for
// -1.
void ReportPreview::firstPage() { m_view->setPage(0); }
void ReportPreview::priorPage() { m_view->setPage(m_view->page() - 1); }
void ReportPreview::nextPage() { m_view->setPage(m_view->page() + 1); }
void ReportPreview::lastPage() { m_view->setPage(m_view->pageCount() - 1); }
void ReportPreview::zoomIn() { m_view->setZoom(m_view->zoom() * 1.25); }
void ReportPreview::zoomOut() { m_view->setZoom(m_view->zoom() / 1.25); }

void ReportPreview::updateState()
{
    const int count = m_view->pageCount();
    const int page = m_view->page();
    m_pageLabel->setText(count ? tr(" Page %1 of %2 ").arg(page + 1).arg(count) : tr(" No pages "));
    // Pages count from 0 here and from 1 on the label. Without pages both tests fail, as 0 > 0 and
    // 1 < 0 are false, so the four buttons are off.
    m_first->setEnabled(page > 0);
    m_prior->setEnabled(page > 0);
    m_next->setEnabled(page + 1 < count);
    m_last->setEnabled(page + 1 < count);
    m_zoomBox->setEditText(QStringLiteral("%1%").arg(qRound(m_view->zoom() * 100)));
}

bool ReportPreview::printReport()
{
    try {
        m_module.print();
        return true;
    } catch (const pos::reports::ReportError &e) {
        Tf_msgdlg::showMessage(e.message(), this);
    }
    return false;
}

bool ReportPreview::exportPdf(const QString &path)
{
    return exportReport(pos::reports::ExportFormat::Pdf, path);
}

// Calls work(report, tick) and returns true when it ends without a ReportError; other exceptions
// pass on to the caller. The work must be done with tick when it returns, since tick refers to the
// local progress dialog.
template <typename F>
bool ReportPreview::withProgress(const QString &title, F &&work)
{
    const auto &report = m_module.preparedReport();
    // Progress only where there is something to follow.
    std::unique_ptr<QProgressDialog> progress;
    if (report.pages.size() > 1) {
        // The empty QString leaves out the cancel button, as nothing here could pass a cancel on
        // to the work. A minimum duration of 0 shows the dialog without Qt's usual delay.
        progress = std::make_unique<QProgressDialog>(title, QString(), 0, int(report.pages.size()), this);
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(0);
        progress->setValue(0);
    }
    // With a single page progress stays null and tick does nothing. The work's own count replaces
    // the maximum set above.
    const pos::reports::ExportProgress tick = [&](int page, int count) {
        if (progress) {
            progress->setMaximum(count);
            progress->setValue(page);
        }
    };
    try {
        work(report, tick);
        return true;
    } catch (const pos::reports::ReportError &e) {
        // Closed first, so that the progress dialog does not stay up behind the message.
        progress.reset();
        Tf_msgdlg::showMessage(e.message(), this);
    }
    return false;
}

bool ReportPreview::exportReport(pos::reports::ExportFormat format, const QString &path)
{
    return withProgress(tr("Exporting..."), [&](const pos::reports::PreparedReport &report, const pos::reports::ExportProgress &tick) {
        pos::reports::exportToFile(report, format, path, tick);
    });
}

bool ReportPreview::mailReport(const pos::reports::MailSettings &settings)
{
    return withProgress(tr("Sending..."), [&](const pos::reports::PreparedReport &report, const pos::reports::ExportProgress &tick) {
        pos::reports::exportMail(report, settings, tick);
    });
}

bool ReportPreview::printText()
{
    return withProgress(tr("Printing..."), [&](const pos::reports::PreparedReport &report, const pos::reports::ExportProgress &tick) {
        // The prepared pages are turned into a report of plain text, and that one goes to the
        // module for printing.
        m_module.printPages(pos::reports::textAsReport(report, tick));
    });
}

bool ReportPreview::printDotMatrix()
{
    return withProgress(tr("Printing..."), [&](const pos::reports::PreparedReport &report, const pos::reports::ExportProgress &tick) {
        pos::RawPrinterPort port;
        pos::reports::printDotMatrix(report, port, tick);
    });
}

void ReportPreview::exportClicked()
{
    using pos::reports::ExportFormat;
    ReportExportDialog choice(this);
    if (choice.exec() != QDialog::Accepted)
        return;
    const ExportFormat format = choice.format();
    // Mail, printer text and dot-matrix need no file, so they return before a file name is asked
    // for.
    switch (format) {
    case ExportFormat::Email: {
        MailExportDialog mail(this);
        if (mail.exec() == QDialog::Accepted)
            mailReport(mail.settings());
        return;
    }
    case ExportFormat::PrinterText:
        printText();
        return;
    case ExportFormat::DotMatrix:
        printDotMatrix();
        return;
    default:
        break;
    }
    const pos::reports::ExportFormatInfo info = pos::reports::exportFormatInfo(format);
    // A template named bill.fr3 and the extension pdf give bill.pdf in the working folder; without
    // a template name it is report.pdf.
    const QString base = QFileInfo(m_module.templateName()).completeBaseName();
    const QString suggested = QDir(pos::paths::workingFolder())
                                  .filePath((base.isEmpty() ? QStringLiteral("report") : base) + QLatin1Char('.') + info.extension);
    // The caption is translated in the context of ReportExportDialog, whose list shows the same
    // text. DontConfirmOverwrite keeps the file dialog to exportReport()'s rule of replacing
    // without asking.
    const QString path = QFileDialog::getSaveFileName(this, tr("Export"), suggested,
                                                      QStringLiteral("%1 (*.%2)").arg(QCoreApplication::translate("ReportExportDialog", info.caption.toUtf8().constData()), info.extension),
                                                      nullptr, QFileDialog::DontConfirmOverwrite);
    if (!path.isEmpty())
        exportReport(format, path);
}
