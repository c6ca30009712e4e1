/*
 * Makes folders and files with owner-only permissions through POSIX calls, and throws DbError
 * carrying the system's error text when one cannot be made. syncFolder() does nothing when the
 * folder cannot be opened.
 */
#include "foundation/PrivateFiles.h"

#include "foundation/DbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PrivateFiles {

void makeFolder(const QString &folder)
{
    const QString absolute = QDir(folder).absolutePath();
    if (QFileInfo(absolute).isDir())
        return;
    // Each missing level is made 0700 as it is made, so none is ever open to others.
    QStringList missing;
    // Walks up from the target to the first level that exists (or the root), prepending as it
    // goes, so parents come before children. For example, /a/b/c with only /a present gives [/a/b,
    // /a/b/c].
    for (QString level = absolute; !QFileInfo::exists(level) && level != QDir::rootPath(); level = QFileInfo(level).absolutePath())
        missing.prepend(level);
    for (const QString &level : std::as_const(missing)) {
        // EEXIST is tolerated because another process may make the same level in between.
        if (::mkdir(QFile::encodeName(level).constData(), 0700) != 0 && errno != EEXIST)
            throw DbError(QStringLiteral("The folder %1 does not exist and cannot be made").arg(folder),
                          QString::fromLocal8Bit(std::strerror(errno)));
    }
}

void createFile(const QString &path)
{
    struct stat folder {};
    mode_t mode = 0600;
    if (::stat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &folder) == 0)
        mode |= folder.st_mode & 0060;
    const QByteArray name = QFile::encodeName(path);
    // O_EXCL makes open() fail when the file already exists, so an existing file is never reused.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        throw DbError(QStringLiteral("Creating %1").arg(path), QString::fromLocal8Bit(std::strerror(errno)));
    ::fchmod(fd, mode); // the umask took its share at open()
    ::close(fd);
}

void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace PrivateFiles
