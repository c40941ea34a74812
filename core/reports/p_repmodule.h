#pragma once

#include "core/reports/datasource.h"
#include "core/reports/preparedreport.h"
#include "core/reports/printbackend.h"
#include "core/reports/reporttemplate.h"
#include "core/reports/templatedataset.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace pos::db {
class Database;
class Dataset;
}

namespace pos {

class Trepmodule;

// The windows of the report module (preview, designer), provided by the
// screens library so that printing itself needs no widgets.
class ReportUi
{
public:
    virtual ~ReportUi() = default;
    virtual void preview(Trepmodule &module) = 0;
    virtual void design(Trepmodule &module) = 0;
};

// The report module: one report for the whole program. Callers load a
// template from the program folder, set the printer and copies for this
// print, optionally filter a template dataset and test it, prepare, then
// print, preview or design. Every receipt, slip and report goes through it.
class Trepmodule : public QObject
{
    Q_OBJECT
public:
    explicit Trepmodule(QObject *parent = nullptr);
    ~Trepmodule() override;

    // The datasets templates read ("frxcurrfac", "frxitems", "frxinv",
    // "frxuser_", "frxconfigs"), handed over by the data module. Not owned;
    // a null source removes the name.
    void setExposedDataset(const QString &name, reports::ReportDataSource *source);
    reports::ReportDataSource *exposedDataset(const QString &name) const;
    // Takes ownership of an adapter (for example over a db::Dataset).
    void setExposedDataset(const QString &name, std::unique_ptr<reports::ReportDataSource> source);

    // Shorthand for a data module dataset.
    void setExposedDataset(const QString &name, db::Dataset *dataset);

    // Where template datasets run their SELECT: the terminal database
    // (Tposmodule.pos), or any function for tests.
    void setTemplateDatabase(db::Database database);
    void setSelectFunction(reports::SelectFunction select);

    // Output of print(): the printers (installed by the screens library).
    // POS_PRINT_TO=DIR sends every job to DIR instead.
    void setPrintBackend(std::unique_ptr<reports::PrintBackend> backend);
    void setUi(ReportUi *ui) { m_ui = ui; }

    // Load: empties the report, then reads the program folder's file (an
    // absolute path is taken as it is). A missing file leaves the report
    // empty and returns false without an error; a broken file throws
    // ReportError. The printer and copies become the template's own.
    bool loadFromFile(const QString &fileName);
    // Takes a template already read (the designer).
    void setTemplate(const reports::ReportTemplate &tpl, const QString &path);
    void clear();
    bool isEmpty() const { return m_template.isEmpty(); }
    QString fileName() const { return m_path; }
    QString templateName() const;
    const reports::ReportTemplate &reportTemplate() const { return m_template; }

    QString printerName() const { return m_printer; }
    void setPrinterName(const QString &name) { m_printer = name; }
    int copies() const { return m_copies; }
    void setCopies(int copies) { m_copies = copies < 1 ? 1 : copies; }
    // Kept for the callers' calling order; the program never shows either.
    bool showPrintDialog() const { return m_showDialog; }
    void setShowPrintDialog(bool on) { m_showDialog = on; }
    bool showProgress() const { return m_showProgress; }
    void setShowProgress(bool on) { m_showProgress = on; }

    // A dataset of the loaded template by name; nullptr when it has none.
    reports::TemplateDataset *findDataset(const QString &name);

    // Builds the pages from the current rows of the exposed datasets (the
    // template datasets are opened again first). True when there are pages.
    // Throws ReportError.
    bool prepareReport();
    const reports::PreparedReport &preparedReport() const { return m_prepared; }
    bool isPrepared() const { return m_isPrepared; }
    // The moment printed for [Date]/[Time]; default: the clock.
    void setReportTime(const QDateTime &now) { m_now = now; }

    // Sends the prepared pages (preparing first when needed) to the printer
    // chosen. An empty report prints nothing. Throws ReportError.
    void print();
    // Sends other pages (the report as text, for instance) the same way:
    // this report's printer, copies and job name.
    void printPages(const reports::PreparedReport &pages);
    void exportToPdf(const QString &path);
    // Prepare and show the preview window modally.
    void showReport();
    // Open the designer modally on the loaded template.
    void design();

private:
    reports::ReportDataSource *lookup(const QString &name);
    class Context;

    reports::ReportTemplate m_template;
    QString m_path;
    QString m_printer = QStringLiteral("Default");
    int m_copies = 1;
    bool m_showDialog = false;
    bool m_showProgress = false;
    QHash<QString, reports::ReportDataSource *> m_exposed; // lower-case names
    std::map<QString, std::unique_ptr<reports::ReportDataSource>> m_owned; // adapters, by lower-case name
    std::vector<std::unique_ptr<reports::TemplateDataset>> m_datasets;
    reports::SelectFunction m_select;
    std::unique_ptr<reports::PrintBackend> m_backend;
    std::unique_ptr<Context> m_context;
    ReportUi *m_ui = nullptr;
    reports::PreparedReport m_prepared;
    bool m_isPrepared = false;
    QDateTime m_now;
};

// The program's one report module, set while it exists.
extern Trepmodule *repmodule;

} // namespace pos
