#pragma once

#include <QFile>
#include <memory>
#include <optional>
#include <sys/stat.h>

// Opens a file for reading only when it is a regular file. The open never
// waits (a plain open of a named pipe blocks until a writer comes) and the
// check is made on the descriptor, so a pipe, device or folder swapped in
// after a look at the path is neither read nor waited on.
namespace RegularFile {

struct Opened {
    std::unique_ptr<QFile> file;
    struct stat info;
};

std::optional<Opened> open(const QString &path);

}
