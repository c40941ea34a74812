#pragma once

#include <QString>

// Where the program's files live on Linux. The program was laid out for a
// Windows PC: a program folder, a working folder, and a few files on drives
// ("C:\maint.txt", "d:\data"). Every such path goes through here.
namespace pos::paths {

// The folder of the executable, or --program-folder DIR / POS_PROGRAM_DIR.
QString programFolder();
void setProgramFolder(const QString &dir);

// The current directory: the local tables live there.
QString workingFolder();

// A file in the program folder ("ip.txt", "zed.fr3").
QString programFile(const QString &name);
// A file in the working folder ("stock.db", "inv.txt").
QString workingFile(const QString &name);

// Maps a Windows path to this machine: "C:\maint.txt" becomes maint.txt under
// POS_DRIVE_C (default: the working folder), "d:\data" becomes data under
// POS_DRIVE_D. Paths without a drive letter come back with '/' separators.
QString mapWindowsPath(const QString &path);

// Serial port n: /dev/ttyS<n-1> unless POS_COM<n> names another device.
QString serialDevice(int port);

// The printer device "prn": POS_PRN_DEVICE, default /dev/usb/lp0.
QString printerDevice();

// Windows file masks ("*.fr3", "PACK??.zsz") match case-insensitively.
bool matchesMask(const QString &fileName, const QString &mask);

// First line of a text file, trimmed of the line end; empty when the file
// is missing. ok (when given) tells whether the file could be read.
QString firstLine(const QString &path, bool *ok = nullptr);

} // namespace pos::paths
