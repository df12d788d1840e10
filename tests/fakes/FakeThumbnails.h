/*
 * Keeps every requested path but only the latest pixel size. finish() emits thumbnailReady for any
 * path, whether or not it was requested.
 */
#pragma once

#include "platform/ThumbnailPort.h"

#include <QStringList>

// Records requests; the test answers them with finish().
class FakeThumbnails final : public ThumbnailPort {
    Q_OBJECT
public:
    void request(const QString &path, int pixels) override
    {
        requests << path;
        lastPixels = pixels;
    }
    void finish(const QString &path, const QImage &image) { Q_EMIT thumbnailReady(path, image); }

    QStringList requests;
    int lastPixels = 0;
};
