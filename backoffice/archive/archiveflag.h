#pragma once

#include <QString>

// The archive attribute of a file, which incremental backups read and clear.
// Linux files have no such bit; it is kept as the extended attribute
// "user.pos.archived" holding the modification time at the last backup, so
// that a file written since then (or never archived) counts as set.
namespace pos {

bool hasArchiveFlag(const QString &path);
// False when the attribute cannot be stored (a file system without user
// extended attributes).
bool clearArchiveFlag(const QString &path);

} // namespace pos
