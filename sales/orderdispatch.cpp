/*
 * Prints the paper that belongs to the current ticket: chef slips, one slip per preparation
 * section, and the bill. SendOrder runs a whole send, in which the failures collected while
 * printing decide which lines MarkLinesSent may mark, so marking comes last. The functions share
 * one report module and change its template, printer and dialog settings, so the order of loading,
 * choosing a printer and printing matters. Print errors are caught per slip and returned as
 * PrintFailure values, so one bad printer does not hold up the rest.
 */
#include "sales/orderdispatch.h"

#include "core/datamodule/p_posmodule.h"
#include "core/db/dataset.h"
#include "core/prompts.h"
#include "core/reports/p_repmodule.h"
#include "core/reports/reporterror.h"
#include "sales/linestate.h"

#include <exception>

#include <QCoreApplication>

namespace pos {

using db::Dataset;

namespace {

QString S(const char *text)
{
    return QString::fromLatin1(text);
}

const QString kSlipDataset = QStringLiteral("BDEtable1");

QString configText(Tposmodule &dm, const char *column)
{
    return dm.CONFIGS.field(S(column)).asString();
}

// Report and database errors carry a message of their own; other exceptions offer only the bytes
// of what(), read in the local encoding.
QString reasonOf(const std::exception &e)
{
    if (auto *r = dynamic_cast<const reports::ReportError *>(&e))
        return r->message();
    if (auto *d = dynamic_cast<const db::DbError *>(&e))
        return d->message();
    return QString::fromLocal8Bit(e.what());
}

// Filters the template's slip dataset, prepares and prints when the
// dataset holds a line. Throws on a failure.
void printSlip(Trepmodule &rep, const QString &filter)
{
    reports::TemplateDataset *lines = rep.findDataset(kSlipDataset);
    if (!lines)
        throw reports::ReportError(QCoreApplication::translate("OrderDispatch", "The template %1 has no dataset %2").arg(rep.templateName(), kSlipDataset));
    // A null filter leaves the template's dataset as it was designed; the chef slips use this.
    if (!filter.isNull())
        lines->setFilter(filter);
    rep.prepareReport();
    lines->open();
    // No lines means no paper and no error, so an empty section does not count as failed.
    if (!lines->isEmpty())
        rep.print();
}

// Whether the ticket has a line for the section that a slip would carry.
bool hasUnsentLines(Tposmodule &dm, const QString &section)
{
    // Reads rows by number instead of walking with first() and next(), so the ticket's current
    // line can stay where it is. The test for held and sent lines has to match the one in
    // MarkLinesSent.
    Dataset &items = dm.items;
    if (!items.isOpen())
        return false;
    const int prn = items.fieldIndex(S("PRN"));
    const int myprn = items.fieldIndex(S("MYPRN"));
    for (int row = 0; row < items.recordCount(); ++row) {
        const QString state = items.valueAt(row, prn).toString();
        if (items.valueAt(row, myprn).toString() == section && state != LineState::Held && state != LineState::Sent)
            return true;
    }
    return false;
}

} // namespace

QStringList DispatchResult::failedSections() const
{
    QStringList out;
    // Failures of chef slips carry a template name ending in ".fr3" and are left out, so a chef
    // slip that fails does not keep any line unsent.
    for (const PrintFailure &f : failures)
        if (!f.what.endsWith(QLatin1String(".fr3")))
            out << f.what;
    return out;
}

// Passes the addresses of the data module's own datasets, not copies. None of the print functions
// below calls this, so it is up to their caller.
void ExposeTicketDatasets(Trepmodule &rep, Tposmodule &dm)
{
    rep.setExposedDataset(S("frxcurrfac"), &dm.CURRFAC);
    rep.setExposedDataset(S("frxitems"), &dm.items);
    rep.setExposedDataset(S("frxinv"), &dm.invoice);
    rep.setExposedDataset(S("frxuser_"), &dm.touser);
    rep.setExposedDataset(S("frxconfigs"), &dm.CONFIGS);
    rep.setTemplateDatabase(dm.pos());
}

DispatchResult DispatchOrderSlips(Trepmodule &rep, Tposmodule &dm)
{
    DispatchResult result;
    const QString previousPrinter = rep.printerName();
    const QString slip = S("touchorder.fr3");
    // A load error is kept instead of returned, so that the loop can report it for each section
    // concerned.
    QString loadError;
    try {
        if (!rep.loadFromFile(slip))
            loadError = QCoreApplication::translate("OrderDispatch", "the template %1 is missing").arg(slip);
    } catch (const std::exception &e) {
        loadError = reasonOf(e);
    }
    rep.setShowPrintDialog(false);
    rep.setShowProgress(false);

    for (const SectionPrinter &section : SectionPrinters) {
        const QString name = S(section.section);
        const QString printer = configText(dm, section.printerColumn).trimmed();
        // A section without a printer is skipped and not listed as failed, so SendOrder marks its
        // lines as sent.
        if (printer.isEmpty())
            continue;
        if (!loadError.isEmpty()) {
            // Without the slip template no section gets its order: every
            // section that has lines to send has failed.
            if (hasUnsentLines(dm, name))
                result.failures.push_back({name, printer, loadError});
            continue;
        }
        try {
            rep.setPrinterName(printer);
            printSlip(rep, S(section.filter));
        } catch (const std::exception &e) {
            // The name must be the section, not the printer column, because MarkLinesSent compares
            // it with MYPRN: "FAST FOOD" there, but "FASTFOOD" as the column.
            result.failures.push_back({name, printer, reasonOf(e)});
        }
    }
    rep.setPrinterName(previousPrinter);
    return result;
}

// Leaves the report on the last printer used; SendOrder sets the old one back.
std::vector<PrintFailure> PrintChefSlips(Trepmodule &rep, Tposmodule &dm, ChefSlipForm form)
{
    std::vector<PrintFailure> failures;
    const QString chefPrinter = configText(dm, "ORDERCHEF");
    const QStringList templates = form == ChefSlipForm::TakeAway
        ? QStringList{S("orderchef.fr3")}
        : QStringList{S("orderchef.fr3"), S("orderchef2.fr3"), S("orderchef3.fr3")};
    if (form == ChefSlipForm::TakeAway && chefPrinter.trimmed().isEmpty())
        return failures;
    for (const QString &name : templates) {
        try {
            if (!rep.loadFromFile(name))
                continue; // no such slip in this program folder
            // Only the table form gets here with a blank ORDERCHEF, and it then prints on the
            // printer the report already has.
            if (!chefPrinter.trimmed().isEmpty())
                rep.setPrinterName(chefPrinter);
            rep.setShowPrintDialog(false);
            rep.setShowProgress(false);
            printSlip(rep, QString());
        } catch (const std::exception &e) {
            failures.push_back({name, rep.printerName(), reasonOf(e)});
        }
    }
    return failures;
}

// Lines of a failed section keep their state and are picked up by the next send. If KITCHEN failed
// and BAR printed, the BAR lines become "True" and the KITCHEN lines stay as they are.
std::optional<QString> MarkLinesSent(Tposmodule &dm, const QStringList &unsentSections)
{
    Dataset &items = dm.items;
    if (!items.isOpen())
        return std::nullopt;
    std::optional<QString> error;
    items.disableControls();
    try {
        items.first();
        while (!items.eof()) {
            const QString state = items.field(S("PRN")).asString();
            if (state != LineState::Held && state != LineState::Sent
                && !unsentSections.contains(items.field(S("MYPRN")).asString())) {
                items.edit();
                items.field(S("PRN")).setString(LineState::Sent);
                items.post();
            }
            items.next();
        }
    } catch (const std::exception &e) {
        // The error may strike between edit() and post(), and the open edit is then undone. Rows
        // posted before it stay marked as sent.
        if (items.state() != Dataset::State::Browse)
            items.cancel();
        error = reasonOf(e);
    }
    // Reached after an error too, since the handler above does not rethrow; it pairs with
    // disableControls().
    items.enableControls();
    return error;
}

DispatchResult SendOrder(Trepmodule &rep, Tposmodule &dm, Prompts &prompts, std::optional<ChefSlipForm> chefSlips)
{
    DispatchResult result;
    const QString previousPrinter = rep.printerName();
    if (chefSlips)
        result.failures = PrintChefSlips(rep, dm, *chefSlips);
    // Has to come before DispatchOrderSlips, which remembers the printer it finds and returns to
    // it; otherwise the chef printer would remain set.
    rep.setPrinterName(previousPrinter);
    DispatchResult sections = DispatchOrderSlips(rep, dm);
    result.failures.insert(result.failures.end(), sections.failures.begin(), sections.failures.end());
    // Needs the complete list of failures, so nothing is marked before all slips have been tried.
    const std::optional<QString> markError = MarkLinesSent(dm, result.failedSections());

    QStringList lines;
    for (const PrintFailure &f : result.failures) {
        if (f.what.endsWith(QLatin1String(".fr3")))
            lines << QCoreApplication::translate("OrderDispatch", "The chef slip %1 did not print on %2: %3").arg(f.what, f.printer, f.reason);
        else
            lines << QCoreApplication::translate("OrderDispatch", "The %1 order did not print on %2: %3. Its lines stay unsent; send the order again.")
                         .arg(f.what, f.printer, f.reason);
    }
    if (markError)
        lines << QCoreApplication::translate("OrderDispatch", "The lines could not all be marked as sent: %1").arg(*markError);
    if (!lines.isEmpty())
        prompts.showMessage(lines.join(QLatin1Char('\n')), Prompts::MessageKind::Warning);
    return result;
}

std::optional<PrintFailure> PrintTicketBill(Trepmodule &rep, Tposmodule &dm, BillForm form)
{
    const QString bill = S("touchinv.fr3");
    const bool payment = form == BillForm::CashPayment || form == BillForm::CardPayment;
    QString printer;
    try {
        if (!rep.loadFromFile(bill))
            return PrintFailure{bill, rep.printerName(), QCoreApplication::translate("OrderDispatch", "the template %1 is missing").arg(bill)};
        if (form == BillForm::CardPayment) {
            // A card payment ignores PINVOICE. In the other forms a blank PINVOICE keeps the
            // printer the report has after loading.
            rep.setPrinterName(S("Default"));
        } else {
            const QString invoicePrinter = configText(dm, "PINVOICE").trimmed();
            if (!invoicePrinter.isEmpty())
                rep.setPrinterName(invoicePrinter);
        }
        printer = rep.printerName();
        rep.setShowPrintDialog(false);
        rep.setShowProgress(false);
        const QString sid = dm.CURRFAC.field(S("SID")).asString();
        // SID "412" gives 2 copies and "12" gives 1. A blank SID also gives 1, except from the
        // take-away button.
        if (!(form == BillForm::TakeAwayPrintButton && sid.trimmed().isEmpty()))
            rep.setCopies(sid.startsWith(QLatin1Char('4')) ? 2 : 1);
        // Checked after loading, so a missing template is reported even when payments print no
        // bill.
        if (payment && configText(dm, "MYPRN") == QLatin1String("OFF"))
            return std::nullopt;
        rep.prepareReport();
        rep.print();
    } catch (const std::exception &e) {
        // An empty printer means the failure came before the name was read, so the report is asked
        // for it now.
        return PrintFailure{bill, printer.isEmpty() ? rep.printerName() : printer, reasonOf(e)};
    }
    return std::nullopt;
}

} // namespace pos
