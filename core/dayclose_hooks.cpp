/*
 * Holds one global slot for each of the two exchanges; setting a slot again replaces its pointer
 * without deleting the old object.
 */
#include "core/dayclose_hooks.h"

namespace pos {

namespace {
PackageExporter *g_exporter = nullptr;
FtpExchange *g_ftp = nullptr;
} // namespace

PackageExporter *packageExporter() { return g_exporter; }
void setPackageExporter(PackageExporter *exporter) { g_exporter = exporter; }
FtpExchange *ftpExchange() { return g_ftp; }
void setFtpExchange(FtpExchange *exchange) { g_ftp = exchange; }

} // namespace pos
