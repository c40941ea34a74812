#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QTimer;
class ReportPageView;

namespace pos {
class Trepmodule;
}

// The template designer: the template's text on the left, the report it
// gives on the right, refreshed as the text changes. Opens and saves
// templates; what it opens or saves becomes the report module's template.
class ReportDesigner : public QDialog
{
    Q_OBJECT
public:
    explicit ReportDesigner(pos::Trepmodule &module, QWidget *parent = nullptr);

    QPlainTextEdit *editor() const { return m_editor; }
    ReportPageView *view() const { return m_view; }
    QString fileName() const { return m_path; }
    // The last error of the template, empty when it prepares.
    QString problem() const { return m_problem; }

    bool openFile(const QString &path);
    bool saveTo(const QString &path);
    // Parses and prepares the current text now.
    void refresh();

    static QString newTemplateText();

private:
    void openClicked();
    void saveClicked();
    void saveAsClicked();
    void updateTitle();

    pos::Trepmodule &m_module;
    QPlainTextEdit *m_editor;
    ReportPageView *m_view;
    QLabel *m_status;
    QTimer *m_timer;
    QString m_path;
    QString m_problem;
};
