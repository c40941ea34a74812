/*
 * Opens the cash drawer, either with raw bytes written to the printer port or by printing a report
 * template.
 */
#include "sales/cashdrawer.h"

#include "core/reports/p_repmodule.h"

namespace pos {

QByteArray DrawerKickBytes()
{
    // The explicit length keeps the bytes after the first zero.
    return QByteArray("\x07\x50\x00\r\n\x1b\x70\x00\r\n", 10);
}

bool KickDrawer(RawPrinterPort &port)
{
    return port.write(DrawerKickBytes());
}

bool KickDrawer()
{
    RawPrinterPort port;
    return KickDrawer(port);
}

bool PrintDrawerTicket(Trepmodule &module)
{
    if (!module.loadFromFile(QStringLiteral("drawer.fr3")))
        return false;
    module.prepareReport();
    module.setShowPrintDialog(false);
    module.setShowProgress(false);
    module.print();
    return true;
}

} // namespace pos
