#pragma once

#include "core/reports/exportfilters.h"
#include "core/reports/mailexport.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class ReportPageView;

namespace pos {
class Trepmodule;
}

// The preview window: the prepared pages of the report module with page
// navigation, zoom, print (on the report's printer, no dialog) and export
// (PDF, HTML, Excel, XML, rich text, pictures, text, CSV, e-mail, text to
// the printer, dot-matrix).
class ReportPreview : public QDialog
{
    Q_OBJECT
public:
    explicit ReportPreview(pos::Trepmodule &module, QWidget *parent = nullptr);

    ReportPageView *view() const { return m_view; }
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    void zoomIn();
    void zoomOut();
    // Prints through the report module; a failure is shown, not thrown.
    bool printReport();
    // Writes the pages to path; a failure is shown, not thrown.
    bool exportPdf(const QString &path);
    // Writes the pages to path in a file format; an existing file is
    // replaced without asking. A failure is shown, not thrown.
    bool exportReport(pos::reports::ExportFormat format, const QString &path);
    // Sends the report as a PDF attachment; a failure is shown.
    bool mailReport(const pos::reports::MailSettings &settings);
    // The report as plain text, to the report's printer; a failure is shown.
    bool printText();
    // The report as plain text, to the raw printer device; a failure is shown.
    bool printDotMatrix();

private:
    void updateState();
    void exportClicked();
    template <typename F>
    bool withProgress(const QString &title, F &&work);

    pos::Trepmodule &m_module;
    ReportPageView *m_view;
    QLabel *m_pageLabel;
    QComboBox *m_zoomBox;
    QAction *m_first, *m_prior, *m_next, *m_last;
};
