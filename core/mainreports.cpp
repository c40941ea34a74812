/*
 * Puts a password prompt in front of each report and turns exceptions from the report module into
 * a quiet end. The four day reports share one preview path. The ticket reprint has its own, which
 * opens the ticket tables, searches, prints and closes them again.
 */
#include "core/mainreports.h"

#include "core/db/dataset.h"
#include "core/reports/p_repmodule.h"

namespace pos {

bool MainReports::preview(const UserRight &right, const QString &templateFile)
{
    if (!rightPrompt || !rightPrompt(right))
        return false;
    if (!report)
        return false;
    try {
        // A missing template gives an empty preview, as a broken one does.
        report->loadFromFile(templateFile);
        report->showReport();
    } catch (const std::exception &) {
    }
    return true;
}

bool MainReports::PrintZReport1Click() { return preview(rights::posreport, QStringLiteral("zreport.fr3")); }
bool MainReports::PrintDetailReport1Click() { return preview(rights::posreport, QStringLiteral("zdetails.fr3")); }
bool MainReports::PrintOldZReport1Click() { return preview(rights::posoldinvoice, QStringLiteral("oldzreport.fr3")); }
bool MainReports::PrintChefDetail1Click() { return preview(rights::posreport, QStringLiteral("chef.fr3")); }

bool MainReports::PrintInvoiceByNo1Click()
{
    if (!rightPrompt || !rightPrompt(rights::posreport))
        return false;
    // Becomes true only after print returns, so an exception in the search, the loading or the
    // printing leaves it false.
    bool printed = false;
    try {
        if (openTickets)
            openTickets();
        // A cancelled or fruitless search prints nothing: the ticket under
        // the cursor would be a receipt nobody asked for.
        const bool found = searchTicket && searchTicket();
        if (found && report) {
            report->loadFromFile(QStringLiteral("posinv.fr3"));
            report->prepareReport();
            report->setShowPrintDialog(false);
            report->print();
            printed = true;
        }
    } catch (const std::exception &) {
    }
    // This guard is separate so that the tables are closed also after a cancelled search or a
    // failed print.
    try {
        if (closeTickets)
            closeTickets();
    } catch (const std::exception &) {
    }
    return printed;
}

bool locateTicketNumber(db::Dataset &currfac, const QString &typed)
{
    bool ok = false;
    // Blanks around the number are dropped and the rest must be a whole number: " 1024 " looks for
    // 1024, while "12a" is refused before locate could move the row.
    const qint64 number = typed.trimmed().toLongLong(&ok);
    if (!ok)
        return false;
    return currfac.locate(QStringLiteral("AUTONO"), QVariant::fromValue(number));
}

} // namespace pos
