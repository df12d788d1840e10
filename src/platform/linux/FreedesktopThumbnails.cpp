// GLib before Qt: Qt's keyword macros clash with GLib's headers.
#include <glib.h>

#include "platform/linux/FreedesktopThumbnails.h"

#include "core/ScaledImage.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QFutureWatcher>
#include <QImageReader>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>
#include <QtEndian>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char *const cacheSizes[] = {"normal", "large", "x-large", "xx-large"};
// The largest cached size is 1024 pixels square; anything far bigger is not one of them.
constexpr qint64 maxCachedBytes = 8 * 1024 * 1024;

// The text of a PNG tEXt chunk. Qt's reader cannot give it: it splits keys
// at the first colon, and the cache's keys are "Thumb::...".
QByteArray pngText(const QByteArray &png, const QByteArray &key)
{
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        const QByteArray type = png.mid(at + 4, 4);
        if (length > quint32(png.size() - at - 12) || type == "IDAT")
            break;
        const QByteArray data = png.mid(at + 8, qsizetype(length));
        if (type == "tEXt" && data.startsWith(key + '\0'))
            return data.mid(key.size() + 1);
        at += 12 + qsizetype(length);
    }
    return {};
}

// A cached thumbnail counts only while it names the file's current change time.
QImage fromCache(const QString &cacheFolder, const QString &path, const struct stat &info, int pixels)
{
    const QString name = FreedesktopThumbnails::cacheName(path);
    if (name.isEmpty())
        return {};
    for (const char *size : cacheSizes) {
        QFile file(cacheFolder + QLatin1Char('/') + QLatin1String(size) + QLatin1Char('/') + name);
        if (file.size() > maxCachedBytes || !file.open(QIODevice::ReadOnly))
            continue;
        QByteArray png = file.readAll();
        if (pngText(png, "Thumb::MTime").toLongLong() != qlonglong(info.st_mtime))
            continue;
        QBuffer buffer(&png);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "PNG");
        const QImage image = ScaledImage::readToShow(reader, QSize(pixels, pixels));
        if (!image.isNull())
            return image;
    }
    return {};
}

QImage fromFile(int fd, int pixels)
{
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return {};
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    return ScaledImage::readToShow(reader, QSize(pixels, pixels));
}

}

FreedesktopThumbnails::FreedesktopThumbnails(QString cacheFolder, QObject *parent)
    : ThumbnailPort(parent), m_cacheFolder(std::move(cacheFolder))
{
    m_pool.setMaxThreadCount(2);
}

FreedesktopThumbnails::~FreedesktopThumbnails()
{
    m_pool.clear();
    m_pool.waitForDone();
}

QString FreedesktopThumbnails::standardCacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
        + QStringLiteral("/thumbnails");
}

// The URI exactly as GLib spells it, since the desktop's thumbnailers name
// their files after it: QUrl leaves "[", "]" and ";" as they are, GLib does not.
QString FreedesktopThumbnails::cacheName(const QString &path)
{
    gchar *uri = g_filename_to_uri(QFile::encodeName(path).constData(), nullptr, nullptr);
    if (!uri)
        return {};
    const QByteArray hash = QCryptographicHash::hash(QByteArrayView(uri), QCryptographicHash::Md5).toHex();
    g_free(uri);
    return QString::fromLatin1(hash) + QStringLiteral(".png");
}

QImage FreedesktopThumbnails::make(const QString &cacheFolder, const QString &path, int pixels)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return {};
    struct stat info { };
    QImage image;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        image = fromCache(cacheFolder, path, info, pixels);
        if (image.isNull())
            image = fromFile(fd, pixels);
    }
    ::close(fd);
    return image;
}

void FreedesktopThumbnails::request(const QString &path, int pixels)
{
    auto *watcher = new QFutureWatcher<QImage>(this);
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher, path] {
        Q_EMIT thumbnailReady(path, watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run(&m_pool, &FreedesktopThumbnails::make, m_cacheFolder, path, pixels));
}
