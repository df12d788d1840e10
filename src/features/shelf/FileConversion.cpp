/*
 * Decides which conversions the shelf offers for a file, judging from the name's extension through
 * Qt's MIME database, and gives each conversion its menu title and icon name. kindOf classifies
 * the name. PNG and JPEG are offered only for readable pictures not already of that type, half
 * size for any readable picture, and ZIP for everything.
 */
#include "features/shelf/FileConversion.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QMimeDatabase>

namespace {

struct ImageKind {
    bool image = false;
    bool png = false;
    bool jpeg = false;
};

ImageKind kindOf(const QUrl &url)
{
    // Only the last path segment counts. A name without a dot gets no kind, so only ZIP is offered
    // for it.
    const QString name = url.path().section(QLatin1Char('/'), -1);
    if (!name.contains(QLatin1Char('.')))
        return {};
    // MatchExtension never reads the file's content. An unknown extension gives the default type,
    // which is treated as no picture.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    if (type.isDefault())
        return {};
    // Pictures Qt cannot read (HEIC, AVIF without a plugin) would always fail.
    const bool image = type.name().startsWith(QLatin1String("image/"))
        && QImageReader::supportedMimeTypes().contains(type.name().toLatin1());
    // For example, a ".jpg" name that Qt can read gives image and jpeg, so PNG and half size are
    // offered but not JPEG.
    return {image, image && type.inherits(QStringLiteral("image/png")),
        image && type.inherits(QStringLiteral("image/jpeg"))};
}

}

namespace FileConversions {

QList<FileConversion> all()
{
    return {FileConversion::Png, FileConversion::Jpeg, FileConversion::HalfSize, FileConversion::Zip};
}

bool isAvailable(FileConversion conversion, const QUrl &url)
{
    const ImageKind kind = kindOf(url);
    switch (conversion) {
    case FileConversion::Png:
        return kind.image && !kind.png;
    case FileConversion::Jpeg:
        return kind.image && !kind.jpeg;
    case FileConversion::HalfSize:
        return kind.image;
    case FileConversion::Zip:
        return true;
    }
    // Reached only with a value outside the enum.
    return false;
}

QList<FileConversion> available(const QUrl &url)
{
    QList<FileConversion> offered;
    // Offered conversions keep the menu order of all().
    for (FileConversion conversion : all()) {
        if (isAvailable(conversion, url))
            offered << conversion;
    }
    return offered;
}

QString title(FileConversion conversion)
{
    switch (conversion) {
    case FileConversion::Png:
        return QCoreApplication::translate("ShelfView", "Convert to PNG");
    case FileConversion::Jpeg:
        return QCoreApplication::translate("ShelfView", "Convert to JPEG");
    case FileConversion::HalfSize:
        return QCoreApplication::translate("ShelfView", "Resize to 50%");
    case FileConversion::Zip:
        return QCoreApplication::translate("ShelfView", "Compress (ZIP)");
    }
    return {};
}

QString systemImage(FileConversion conversion)
{
    switch (conversion) {
    case FileConversion::Png:
    case FileConversion::Jpeg:
        return QStringLiteral("photo");
    case FileConversion::HalfSize:
        return QStringLiteral("arrow.down.right.and.arrow.up.left");
    case FileConversion::Zip:
        return QStringLiteral("doc.zipper");
    }
    return {};
}

}
