#pragma once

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
// to PDF.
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

private:
    void updateState();
    void exportClicked();

    pos::Trepmodule &m_module;
    ReportPageView *m_view;
    QLabel *m_pageLabel;
    QComboBox *m_zoomBox;
    QAction *m_first, *m_prior, *m_next, *m_last;
};
