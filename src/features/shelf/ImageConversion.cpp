/*
 * Reads a source picture from a regular file, turned upright and optionally at half size, then
 * writes it through QImageWriter into an output file the caller has already opened. The format is
 * the one the conversion names, or else the lowercased extension of the target name. write returns
 * no error on success. It returns UnreadableImage when any read step fails, and WriteFailed when
 * Qt has no writer for the format or when writing or flushing fails.
 */
#include "features/shelf/ImageConversion.h"

#include "core/ScaledImage.h"

#include <QImageReader>
#include <QImageWriter>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Error = FileConverter::Error;

// Only a regular file is read: a pipe named like a picture would block for ever.
std::optional<QImage> readImage(const QString &source, bool half)
{
    // O_NONBLOCK stops the open call itself from waiting on a FIFO before fstat can reject it.
    const int fd
        = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat info { };
    QFile file;
    // The descriptor is closed by hand on this path because QFile has not taken ownership of it
    // yet.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    // A stored size that is invalid or empty means the header could not be read, so no decoding is
    // tried.
    if (!stored.isValid() || stored.isEmpty())
        return std::nullopt;
    // The half size is worked out from the stored size; the other conversions pass an empty QSize.
    QImage image = ScaledImage::read(reader, half ? FileConverter::halfSize(stored) : QSize());
    if (image.isNull())
        return std::nullopt;
    return image;
}

QByteArray formatOf(const QString &source, FileConversion conversion)
{
    switch (conversion) {
    case FileConversion::Png:
        return "png";
    case FileConversion::Jpeg:
        return "jpeg";
    default:
        break;
    }
    // Other conversions take the target name's extension, lowercased, so an extension "JPG" gives
    // the format "jpg".
    const QString extension = FileConverter::targetName(source, conversion).extension.toLower();
    return extension.toLatin1();
}

}

namespace ImageConversion {

std::optional<FileConverter::Error> write(const QString &source, FileConversion conversion, QFile &output)
{
    const std::optional<QImage> image = readImage(source, conversion == FileConversion::HalfSize);
    if (!image)
        return Error::UnreadableImage;
    const QByteArray format = formatOf(source, conversion);
    // The format is checked before anything is written, so an unsupported format fails without
    // touching the output.
    if (!QImageWriter::supportedImageFormats().contains(format))
        return Error::WriteFailed;
    QImageWriter writer(&output, format);
    writer.setQuality(format == "png" ? FileConverter::pngQuality : FileConverter::jpegQuality);
    if (!writer.write(*image) || !output.flush())
        return Error::WriteFailed;
    return std::nullopt;
}

}
