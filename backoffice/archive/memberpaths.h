#pragma once

#include <QString>

#include <optional>

// Member names travel in the form a Windows back office reads and writes:
// a drive, backslashes ("C:\export\INVOICE.db"). These functions turn local
// paths into that form and stored names back into local destinations, and
// refuse any stored name that would lead a restore out of its folder.
namespace pos {

// The local folder standing for a drive letter: POS_DRIVE_<letter>, by
// default the working folder.
QString driveRoot(QChar letter);

// The stored name of a local file: the drive whose folder holds it (the
// deepest one; C on a tie) and the rest with backslashes. A file under no
// drive's folder keeps its absolute path under C.
QString windowsMemberName(const QString &localPath);

// The text after the last "\", "/" or ":".
QString memberFileName(const QString &storedName);

struct RestoreTarget
{
    QString path;   // local destination; empty when refused
    QString reason; // why it was refused
};

// Where a member goes. With a target folder: the folder and the member's
// file name, or with fullPath the folder and the stored name less its drive
// ("C:\"). Without one: the stored path on its drive's folder. Names that
// climb out ("..", an empty file name, no drive where one is needed, a NUL)
// are refused.
RestoreTarget restoreDestination(const QString &targetFolder, const QString &storedName,
                                 bool fullPath);

// A folder given in either form ("d:\data" or a local path) as a local path.
QString localFolder(const QString &folder);

} // namespace pos
