#pragma once

#include <QImage>
#include <QObject>
#include <QString>

// Makes small pictures of files off the main thread. Each request ends with
// exactly one thumbnailReady for its path, on the main thread; the image is
// null when no picture of the file could be made.
class ThumbnailPort : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // pixels: the longer side wanted; a larger ready-made picture may come.
    virtual void request(const QString &path, int pixels) = 0;

Q_SIGNALS:
    void thumbnailReady(const QString &path, const QImage &image);
};
