#pragma once

#include "features/shelf/FileConversion.h"
#include "features/shelf/FileConverter.h"

#include <QFile>
#include <optional>

// Re-encodes or halves an image into an open output file. The pixels are
// turned upright as the source's orientation tag says (Qt writes no tag), so
// every viewer shows the copy the right way up.
namespace ImageConversion {
std::optional<FileConverter::Error> write(const QString &source, FileConversion conversion, QFile &output);
}
