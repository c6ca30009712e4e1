#pragma once

#include <QString>

// The books and the users' password hashes are their owner's alone: folders the program makes are
// 0700 and database files 0600. A folder its owner shares with a group on purpose (group bits set on the
// folder, usually with the set-group-ID bit) hands the same group bits on to the files made in it.
namespace PrivateFiles {

// Makes the folder (and missing parents) readable by its owner only; an existing folder is left as it
// is. Throws DbError naming the folder when it cannot be made.
void makeFolder(const QString &folder);
// Creates the new, empty file `path` (it must not exist) with the permissions above.
void createFile(const QString &path);
// Flushes a folder's entries (a file just renamed into it) to the disk.
void syncFolder(const QString &folder);

} // namespace PrivateFiles
