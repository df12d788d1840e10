/*
 * Moves files to a new name without ever replacing an existing file, and answers two questions
 * about folders.
 */
#include "platform/linux/NoReplaceConversionFiles.h"

#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

bool NoReplaceConversionFiles::isWritableFolder(const QString &folder) const
{
    // Creating an entry in a folder needs both write and search permission on it.
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

QString NoReplaceConversionFiles::downloadsFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

ConversionFilesPort::Move NoReplaceConversionFiles::moveWithoutReplacing(
    const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return Move::Done;
    // EEXIST from RENAME_NOREPLACE means that the target name is taken and nothing moved.
    if (errno == EEXIST)
        return Move::NameTaken;
    // EINVAL (a file system without the flag) and ENOSYS (a kernel without the call) lead to the
    // fallback; every other error is a failure.
    if (errno != EINVAL && errno != ENOSYS)
        return Move::Failed;
    // link refuses an existing name. After it, both names refer to the file, and removing the old
    // one completes the move.
    if (::link(source.constData(), target.constData()) != 0)
        return errno == EEXIST ? Move::NameTaken : Move::Failed;
    ::unlink(source.constData());
    return Move::Done;
}
