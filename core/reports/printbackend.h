#pragma once

#include "core/reports/preparedreport.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace pos::reports {

struct PrintJob
{
    QString templateName;     // "touchinv.fr3"
    QString printerName;      // "Default" is the system's default printer
    int copies = 1;
    // The filters set on the template's datasets for this print, by
    // dataset name ("BDEtable1" -> "myprn='BAR'").
    QMap<QString, QString> filters = {};
};

// Where printed pages go. The real printers (CUPS through Qt Print Support)
// live with the screens; the folder output below needs no widgets.
class PrintBackend
{
public:
    virtual ~PrintBackend() = default;
    // Throws ReportError when the job cannot be printed.
    virtual void print(const PreparedReport &report, const PrintJob &job) = 0;
};

// POS_PRINT_TO=DIR: each job becomes "NNNN-template-printer.pdf" and a
// ".txt" dump beside it, numbered on from the highest job already there.
class DirectoryPrintBackend : public PrintBackend
{
public:
    explicit DirectoryPrintBackend(QString dir);
    void print(const PreparedReport &report, const PrintJob &job) override;
    // Base names (without extension) of the jobs written by this backend.
    QStringList writtenJobs() const { return m_written; }

    // The folder of POS_PRINT_TO, or empty when printing goes to printers.
    static QString configuredFolder();

private:
    QString m_dir;
    QStringList m_written;
};

// A name made safe to be part of a file name.
QString fileNamePart(const QString &text);

} // namespace pos::reports
