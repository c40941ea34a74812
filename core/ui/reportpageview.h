#pragma once

#include "core/reports/preparedreport.h"

#include <QScrollArea>

class QLabel;

// Shows one page of a prepared report at a zoom factor (1 = actual size on
// a 96 dpi screen). Used by the preview window and the designer.
class ReportPageView : public QScrollArea
{
    Q_OBJECT
public:
    explicit ReportPageView(QWidget *parent = nullptr);

    void setReport(const pos::reports::PreparedReport &report);
    const pos::reports::PreparedReport &report() const { return m_report; }

    int pageCount() const { return int(m_report.pages.size()); }
    int page() const { return m_page; }
    void setPage(int index);
    qreal zoom() const { return m_zoom; }
    void setZoom(qreal zoom);
    // Zoom so that the page's width fills the view.
    void fitWidth();
    // Zoom so that the whole page shows.
    void fitPage();
    // The current page as drawn on screen.
    QImage pageImage() const;

signals:
    void pageChanged(int index);
    void zoomChanged(qreal zoom);

private:
    void redraw();

    pos::reports::PreparedReport m_report;
    QLabel *m_label = nullptr;
    int m_page = 0;
    qreal m_zoom = 1.0;
};
