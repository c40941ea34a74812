#pragma once

#include <QDate>
#include <QString>

class QWidget;

// The two exchanges the day close hands the posted day to, built by the
// exchange screens. Each registers its implementation at start; until then
// the day close says that the step is not available and keeps the day on
// the terminal, where the next exchange finds it.
namespace pos {

// The package export of an external terminal: writes the package of the
// days fromDate..todate (texts in the short date format) and ends the
// program.
class PackageExporter
{
public:
    virtual ~PackageExporter() = default;
    virtual void exportDays(QWidget *owner, const QString &fromDate, const QString &toDate) = 0;
};

// The FTP exchange with the back office, shown modally.
class FtpExchange
{
public:
    virtual ~FtpExchange() = default;
    virtual void showModal(QWidget *owner) = 0;
};

// The registered implementations; nullptr while none is. Not owned.
PackageExporter *packageExporter();
void setPackageExporter(PackageExporter *exporter);
FtpExchange *ftpExchange();
void setFtpExchange(FtpExchange *exchange);

} // namespace pos
