/*
 * Writes print jobs to a folder, each as a text dump and a PDF sharing one numbered base name.
 * print() finds the next number from the files present, builds the name with fileNamePart() and
 * adds it to m_written once both files are complete.
 */
#include "core/reports/printbackend.h"

#include "core/reports/reporterror.h"
#include "core/reports/reportrenderer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace pos::reports {

// Letters and digits of any script stay; other characters except _ . - become underscores. "../a
// b" turns into ".._a_b" and, without its leading dots, "_a_b". The result has 1 to 60 characters.
QString fileNamePart(const QString &text)
{
    QString out;
    for (QChar c : text.trimmed()) {
        if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.') || c == QLatin1Char('-'))
            out += c;
        else
            out += QLatin1Char('_');
    }
    while (out.startsWith(QLatin1Char('.')))
        out.remove(0, 1);
    if (out.isEmpty())
        out = QStringLiteral("_");
    return out.left(60);
}

DirectoryPrintBackend::DirectoryPrintBackend(QString dir) : m_dir(std::move(dir)) {}

QString DirectoryPrintBackend::configuredFolder()
{
    // Empty when the variable is not set.
    return qEnvironmentVariable("POS_PRINT_TO");
}

void DirectoryPrintBackend::print(const PreparedReport &report, const PrintJob &job)
{
    QDir dir(m_dir);
    if (!dir.exists() && !QDir().mkpath(m_dir))
        throw ReportError(QStringLiteral("Cannot create the print folder %1").arg(m_dir));
    // Continues from the highest number, not the file count, so gaps are not refilled: with 0001
    // and 0007 present the next job is 0008. Four digits are a minimum; 10000 is written in full.
    int last = 0;
    static const QRegularExpression numbered(QStringLiteral("^(\\d+)-"));
    const QStringList existing = dir.entryList(QDir::Files);
    for (const QString &name : existing) {
        const auto m = numbered.match(name);
        if (m.hasMatch())
            last = std::max(last, m.captured(1).toInt());
    }
    const QString base = QStringLiteral("%1-%2-%3")
                             .arg(last + 1, 4, 10, QLatin1Char('0'))
                             .arg(fileNamePart(QFileInfo(job.templateName).completeBaseName()),
                                  fileNamePart(job.printerName.isEmpty() ? QStringLiteral("Default") : job.printerName));
    // The dump first: a PDF without its dump would leave the job half seen.
    QSaveFile txt(dir.filePath(base + QStringLiteral(".txt")));
    if (!txt.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("Cannot write %1: %2").arg(txt.fileName(), txt.errorString()));
    QString dump = QStringLiteral("job %1\ntemplate %2\nprinter %3\ncopies %4\npages %5\n")
                       .arg(last + 1)
                       .arg(job.templateName, job.printerName)
                       .arg(job.copies)
                       .arg(report.pages.size());
    dump += textDump(report);
    // A failed write is remembered by QSaveFile and makes commit() return false, so it is not
    // tested here.
    txt.write(dump.toUtf8());
    // The dump is still a temporary file at this point. If rendering throws, it is discarded;
    // commit() gives it its final name only after the PDF is done.
    renderToPdf(report, dir.filePath(base + QStringLiteral(".pdf")), job.copies, job.templateName);
    if (!txt.commit())
        throw ReportError(QStringLiteral("Cannot write %1: %2").arg(txt.fileName(), txt.errorString()));
    m_written << base;
}

} // namespace pos::reports
