#include "sales/cashdrawer.h"

namespace pos {

QByteArray DrawerKickBytes()
{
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

} // namespace pos
