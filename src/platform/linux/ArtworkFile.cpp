/*
 * Opens a path only as a regular file of at most maxBytes and stamps it by device, inode, size and
 * modification time in nanoseconds.
 */
#include "platform/linux/ArtworkFile.h"

#include "core/RegularFile.h"

std::optional<ArtworkFile> ArtworkFile::open(const QString &path, qint64 maxBytes)
{
    auto opened = RegularFile::open(path);
    if (!opened || opened->info.st_size > maxBytes)
        return std::nullopt;
    const struct stat &info = opened->info;
    const Stamp stamp {quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
        qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
    return ArtworkFile(std::move(opened->file), stamp);
}
