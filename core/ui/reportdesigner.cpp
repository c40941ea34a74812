/*
 * Edits a report template as text beside the pages it gives. A text change restarts a single-shot
 * timer, and when it fires refresh() parses the text, hands the template to the report module,
 * prepares it and shows the pages. Opening and saving set m_path and then refresh at once, so the
 * title and the module follow the file. The pages are made from the text in the editor, not from
 * what is on disk.
 */
#include "core/ui/reportdesigner.h"

#include "core/paths.h"
#include "core/reports/p_repmodule.h"
#include "core/reports/reporterror.h"
#include "core/reports/reporttemplate.h"
#include "core/ui/p_msgdlg.h"
#include "core/ui/reportpageview.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using pos::reports::ReportError;

ReportDesigner::ReportDesigner(pos::Trepmodule &module, QWidget *parent)
    : QDialog(parent), m_module(module), m_editor(new QPlainTextEdit), m_view(new ReportPageView),
      m_status(new QLabel), m_timer(new QTimer(this))
{
    resize(1200, 800);
    auto *bar = new QToolBar;
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // New only forgets the path and changes the text; the pages follow when the timer started by
    // textChanged runs out.
    bar->addAction(tr("New"), this, [this] {
        m_path.clear();
        m_editor->setPlainText(newTemplateText());
        updateTitle();
    });
    bar->addAction(tr("Open..."), this, &ReportDesigner::openClicked)->setShortcut(QKeySequence::Open);
    bar->addAction(tr("Save"), this, &ReportDesigner::saveClicked)->setShortcut(QKeySequence::Save);
    bar->addAction(tr("Save As..."), this, &ReportDesigner::saveAsClicked);
    bar->addSeparator();
    auto *insert = new QMenu(tr("Insert"), this);
    const struct
    {
        const char *caption;
        const char *snippet;
    } snippets[] = {
        {"Text", "<text x=\"0\" y=\"0\" w=\"40\" h=\"5\">[frxcurrfac.\"TOTAL\"]</text>"},
        {"Number", "<text x=\"0\" y=\"0\" w=\"30\" h=\"5\" align=\"right\" format=\"#,0.00;-#,0.00\">[frxcurrfac.\"TOTAL\"]</text>"},
        {"Line", "<line x=\"0\" y=\"0\" w=\"70\" h=\"0\" width=\"0.3\"/>"},
        {"Rectangle", "<rect x=\"0\" y=\"0\" w=\"70\" h=\"8\" width=\"0.3\"/>"},
        {"Picture", "<picture x=\"0\" y=\"0\" w=\"30\" h=\"20\" file=\"logo.png\"/>"},
        {"Barcode", "<barcode x=\"0\" y=\"0\" w=\"50\" h=\"10\">[frxcurrfac.\"AUTONO\"]</barcode>"},
        {"Band", "<band height=\"6\">\n</band>"},
        {"Data band", "<data dataset=\"frxitems\">\n  <row height=\"5\">\n    <text x=\"0\" y=\"0\" w=\"40\" h=\"5\">[frxitems.\"DESCR\"]</text>\n  </row>\n</data>"},
        {"Dataset", "<dataset name=\"BDEtable1\">\n  <sql>select * from ITEMS where CURRFAC = :TICKET</sql>\n  <param name=\"TICKET\">frxcurrfac.\"ID\"</param>\n</dataset>"},
    };
    for (const auto &s : snippets) {
        // The lambda keeps its own copy, since the snippets array is gone once the constructor
        // returns.
        const QString snippet = QString::fromUtf8(s.snippet);
        insert->addAction(tr(s.caption), this, [this, snippet] { m_editor->insertPlainText(snippet); });
    }
    auto *insertButton = new QToolButton;
    insertButton->setText(tr("Insert"));
    insertButton->setMenu(insert);
    insertButton->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(insertButton);
    bar->addAction(tr("Refresh"), this, &ReportDesigner::refresh)->setShortcut(QKeySequence(Qt::Key_F5));
    bar->addAction(tr("<"), this, [this] { m_view->setPage(m_view->page() - 1); })->setToolTip(tr("Previous page"));
    bar->addAction(tr(">"), this, [this] { m_view->setPage(m_view->page() + 1); })->setToolTip(tr("Next page"));
    bar->addAction(tr("-"), this, [this] { m_view->setZoom(m_view->zoom() / 1.25); })->setToolTip(tr("Zoom out"));
    bar->addAction(tr("+"), this, [this] { m_view->setZoom(m_view->zoom() * 1.25); })->setToolTip(tr("Zoom in"));
    bar->addSeparator();
    bar->addAction(tr("Close"), this, &QDialog::accept);

    m_editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *split = new QSplitter;
    split->addWidget(m_editor);
    split->addWidget(m_view);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    split->setSizes({660, 540});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(bar);
    layout->addWidget(split, 1);
    layout->addWidget(m_status);

    m_timer->setSingleShot(true);
    m_timer->setInterval(400);
    connect(m_timer, &QTimer::timeout, this, &ReportDesigner::refresh);
    // Starting a running timer sets it back to its full 400 ms, so steady typing prepares nothing
    // until 400 ms after the last change.
    connect(m_editor, &QPlainTextEdit::textChanged, m_timer, qOverload<>(&QTimer::start));

    // The designer opens on what the report holds: the last template loaded.
    m_path = module.fileName();
    QString text;
    // The file's own text comes first. If it cannot be read or is empty, the module's template
    // written back as text is used, and failing that the sample from newTemplateText().
    if (!m_path.isEmpty()) {
        QFile f(m_path);
        if (f.open(QIODevice::ReadOnly))
            text = QString::fromUtf8(f.readAll());
    }
    if (text.isEmpty() && !module.isEmpty())
        text = QString::fromUtf8(pos::reports::writeTemplate(module.reportTemplate()));
    m_editor->setPlainText(text.isEmpty() ? newTemplateText() : text);
    // setPlainText() has started the timer through textChanged; it is stopped because refresh() is
    // called directly below.
    m_timer->stop();
    updateTitle();
    refresh();
}

// The title text is 190 wide: the page's 210 less the margin of 10 on both sides.
QString ReportDesigner::newTemplateText()
{
    return QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<report name=\"New report\">\n"
        "  <page width=\"210\" height=\"297\" margins=\"10\" font=\"DejaVu Sans\" size=\"10\"/>\n"
        "  <printer name=\"Default\" copies=\"1\"/>\n"
        "  <title height=\"12\">\n"
        "    <text x=\"0\" y=\"0\" w=\"190\" h=\"10\" align=\"center\" size=\"16\" bold=\"true\">New report</text>\n"
        "  </title>\n"
        "</report>\n");
}

// Stops the timer first, so that a pending run does not repeat the same work. Parsing comes before
// setTemplate(), so text that does not parse leaves the module's template as it was; an error from
// prepareReport() comes after the module was given the new one. Either error goes to m_problem and
// the status line, and stays there until a run succeeds.
void ReportDesigner::refresh()
{
    m_timer->stop();
    try {
        const pos::reports::ReportTemplate tpl =
            pos::reports::parseTemplate(m_editor->toPlainText().toUtf8(), m_path.isEmpty() ? tr("(new)") : QFileInfo(m_path).fileName());
        m_module.setTemplate(tpl, m_path);
        m_module.prepareReport();
        m_view->setReport(m_module.preparedReport());
        m_problem.clear();
        m_status->setStyleSheet(QString());
        m_status->setText(tr("%n page(s)", nullptr, int(m_module.preparedReport().pages.size())));
    } catch (const ReportError &e) {
        // The last good result stays on the right while the text is fixed.
        m_problem = e.message();
        m_status->setStyleSheet(QStringLiteral("color: #b00020;"));
        m_status->setText(e.message());
    }
}

// Returns false, with path, text and pages unchanged, when the file cannot be opened. A file that
// opens but holds a faulty template still gives true; its error shows in the status line.
bool ReportDesigner::openFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        Tf_msgdlg::showMessage(tr("Cannot open %1: %2").arg(path, f.errorString()), this);
        return false;
    }
    m_path = path;
    m_editor->setPlainText(QString::fromUtf8(f.readAll()));
    updateTitle();
    refresh();
    return true;
}

bool ReportDesigner::saveTo(const QString &path)
{
    // QSaveFile writes to a temporary file and replaces the old one in commit(), so a failed save
    // leaves the old template whole. A failed write() makes commit() fail too, so one test covers
    // both.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        Tf_msgdlg::showMessage(tr("Cannot save %1: %2").arg(path, f.errorString()), this);
        return false;
    }
    f.write(m_editor->toPlainText().toUtf8());
    if (!f.commit()) {
        Tf_msgdlg::showMessage(tr("Cannot save %1: %2").arg(path, f.errorString()), this);
        return false;
    }
    // The path changes only once the file is written, so a failed Save As keeps the designer on
    // the earlier file.
    m_path = path;
    updateTitle();
    refresh();
    return true;
}

void ReportDesigner::openClicked()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Open template"), pos::paths::programFolder(),
                                                      tr("Templates (*.fr3);;All files (*)"));
    if (!path.isEmpty())
        openFile(path);
}

void ReportDesigner::saveClicked()
{
    if (m_path.isEmpty())
        saveAsClicked();
    else
        saveTo(m_path);
}

void ReportDesigner::saveAsClicked()
{
    const QString start = m_path.isEmpty() ? pos::paths::programFolder() : m_path;
    QString path = QFileDialog::getSaveFileName(this, tr("Save template"), start, tr("Templates (*.fr3)"));
    if (path.isEmpty())
        return;
    // A name typed without a suffix gets one: bill becomes bill.fr3, while bill.txt stays as it
    // is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".fr3");
    saveTo(path);
}

void ReportDesigner::updateTitle()
{
    setWindowTitle(tr("Report designer - %1").arg(m_path.isEmpty() ? tr("(new)") : QFileInfo(m_path).fileName()));
}
