/*
 * Fills the main window's entries with lambdas that start the day close, transfer, id repair,
 * clean-up, refreshes and reports. The lambdas hold plain pointers to the modules and prompts and
 * own nothing. Only dayClose uses the parent it is given; the other entries ignore it.
 */
#include "core/ui/daycloseentries.h"

#include "core/daycloseprogram.h"
#include "core/ui/mainscreens.h"

#include <QWidget>

namespace pos {

void registerDayCloseEntries(MainWindowScreens &screens, Tposmodule &data, Trepmodule &report, Prompts &prompts)
{
    Tposmodule *d = &data;
    Trepmodule *r = &report;
    Prompts *p = &prompts;
    // The inner callback closes the top-level window that holds parent; without a parent nothing
    // is closed.
    screens.dayClose = [d, r, p](QWidget *parent) {
        // A posted day ends the program: the main window closes.
        runDayClose(*d, r, *p, [parent] {
            if (parent && parent->window())
                parent->window()->close();
        });
    };
    screens.transferToServer = [d, p](QWidget *) { runTransfer(*d, *p); };
    screens.maintenance = [d, p](QWidget *) { runIdRepair(*d, *p); };
    screens.emptyPosData = [d, p](QWidget *) { runEmptyPosData(*d, *p); };
    screens.stockRefresh = [d](QWidget *) { runStockRefresh(*d); };
    screens.fullRefresh = [d, p](QWidget *) { runFullRefresh(*d, *p); };
    // mainReports is called each time a report entry is chosen, not at registration.
    screens.printZReport = [d, r, p](QWidget *) { mainReports(*d, r, *p).PrintZReport1Click(); };
    screens.printDetailReport = [d, r, p](QWidget *) { mainReports(*d, r, *p).PrintDetailReport1Click(); };
    screens.printOldZReport = [d, r, p](QWidget *) { mainReports(*d, r, *p).PrintOldZReport1Click(); };
    screens.printChefDetail = [d, r, p](QWidget *) { mainReports(*d, r, *p).PrintChefDetail1Click(); };
    screens.printInvoiceByNo = [d, r, p](QWidget *) { mainReports(*d, r, *p).PrintInvoiceByNo1Click(); };
}

} // namespace pos
