#pragma once

#include "core/launchers.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace pos {

// The screens the main window opens that live in other parts of the program
// (sale screens, settings, control, exchange, maintenance, reports). Each
// part registers its entry at start; an empty entry is a screen this build
// does not have yet, and the window says so instead of opening anything.
// Each entry creates its screen owned by parent, shows it modally and frees
// it; the window does the preparation and tidying around it.
struct MainWindowScreens
{
    using Open = std::function<void(QWidget *parent)>;

    // The sale screens, created owned by parent; the launchers show them.
    std::function<std::unique_ptr<launchers::CashTillScreen>(QWidget *parent)> cashTill;      // Tf_cashinv
    std::function<std::unique_ptr<launchers::TakeAwayScreen>(QWidget *parent, bool multiPrice)>
        takeAway;                                                                              // Tf_touchcash2/3
    std::function<std::unique_ptr<launchers::FloorScreen>(QWidget *parent)> restaurantFloor; // Tf_mytoush

    Open settings;          // Tf_config
    Open control;           // Tf_control, over the whole stock list
    Open dayClose;          // the day close, after its own checks
    Open externalCompanies; // Tf_extcomp over EXTCOMP
    Open posList;           // Tf_ips over the terminal list
    Open importExport;      // Tf_impexp
    Open ftp;               // Tf_ftp
    Open databaseMaintenance; // Tf_validate; the program ends afterwards

    // Entries of the menus whose work is done elsewhere.
    Open maintenance;        // id repair and local clean-up
    Open transferToServer;
    Open printZReport;
    Open printDetailReport;
    Open printOldZReport;
    Open printChefDetail;
    Open printInvoiceByNo;
    Open emptyPosData;
    Open stockRefresh;       // F10
    Open fullRefresh;        // the hidden refresh button
};

// The program's registry.
MainWindowScreens &mainWindowScreens();

} // namespace pos
