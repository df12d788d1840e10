#pragma once

#include "platform/ThumbnailPort.h"

#include <QThreadPool>

// Thumbnails from the freedesktop thumbnail cache when it holds a current
// one for the file, else read from the file at small size (JPEG and PNG
// decode straight at that size), on two threads of our own. Files are opened
// without blocking and checked by their descriptor: only regular files are
// read, and pictures (cached ones too, which any program may write) that
// would take more pixels to decode than a picture shown may are skipped.
class FreedesktopThumbnails final : public ThumbnailPort {
    Q_OBJECT
public:
    explicit FreedesktopThumbnails(QString cacheFolder = standardCacheFolder(), QObject *parent = nullptr);
    ~FreedesktopThumbnails() override;

    // $XDG_CACHE_HOME/thumbnails
    static QString standardCacheFolder();

    void request(const QString &path, int pixels) override;

    // The cached thumbnail's file name for a file's URI: its MD5 in hex; empty
    // for a path GLib makes no URI of (a relative one).
    static QString cacheName(const QString &path);
    static QImage make(const QString &cacheFolder, const QString &path, int pixels);

private:
    QString m_cacheFolder;
    QThreadPool m_pool;
};
