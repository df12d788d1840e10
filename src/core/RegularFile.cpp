/*
 * Opens the path without ever blocking, and keeps it only when the descriptor's own stat reports a
 * regular file.
 */
#include "core/RegularFile.h"

#include <fcntl.h>
#include <unistd.h>

namespace RegularFile {

std::optional<Opened> open(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    Opened opened {std::make_unique<QFile>(), {}};
    // Every failed check closes the descriptor here before giving up; only a successful open
    // leaves it with the QFile.
    if (::fstat(fd, &opened.info) != 0 || !S_ISREG(opened.info.st_mode)
        || !opened.file->open(
            fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    return opened;
}

}
