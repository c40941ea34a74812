/*
 * Turns a print job into pages on a printer the system knows: the job's printer name is matched to
 * a printer, a QPrinter is opened on it and the report renderer draws the pages. Failures found on
 * the way leave as a ReportError with a message for the user.
 */
#include "core/ui/qtprintbackend.h"

#include "core/reports/reporterror.h"
#include "core/reports/reportrenderer.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QPrinterInfo>

using pos::reports::ReportError;

void QtPrintBackend::print(const pos::reports::PreparedReport &report, const pos::reports::PrintJob &job)
{
    // Trimmed first, so that a name of blanks, like "default" in another letter case, picks the
    // default printer.
    const QString name = job.printerName.trimmed();
    QPrinterInfo info;
    if (name.isEmpty() || name.compare(QLatin1String("Default"), Qt::CaseInsensitive) == 0) {
        info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            throw ReportError(QCoreApplication::translate("QtPrintBackend", "No default printer is set up on this computer"));
    } else {
        info = QPrinterInfo::printerInfo(name);
        if (info.isNull()) {
            // Names typed in the settings may differ in letter case.
            const QStringList names = QPrinterInfo::availablePrinterNames();
            // On a match the lookup is repeated with the system's own spelling; without one info
            // stays null and the test below throws.
            for (const QString &n : names) {
                if (n.compare(name, Qt::CaseInsensitive) == 0)
                    info = QPrinterInfo::printerInfo(n);
            }
        }
        if (info.isNull())
            throw ReportError(QStringLiteral("The printer \"%1\" is not set up on this computer").arg(name));
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(job.templateName);
    printer.setFullPage(true);
    // Copies are drawn as pages: receipt printers' drivers often ignore the
    // copy count.
    printer.setCopyCount(1);
    pos::reports::renderToDevice(report, printer, job.copies);
    if (printer.printerState() == QPrinter::Error)
        throw ReportError(QStringLiteral("The printer \"%1\" reported an error").arg(info.printerName()));
}
