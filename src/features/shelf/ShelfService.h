#pragma once

#include "features/shelf/ShelfItem.h"

#include <QCache>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <optional>

class DefaultsStorePort;
class ThumbnailPort;

// The files kept at hand, oldest first, at most 30, persisted as their paths
// under "shelfFilePaths" at every change. Thumbnails are made at the size the
// tile shows on the screen's pixels, kept only while the file is on the shelf
// and within a byte budget, the least recently shown going first.
class ShelfService : public QObject {
    Q_OBJECT
public:
    static constexpr int maxItems = 30;
    // The tile's picture, in points.
    static constexpr int thumbnailPoints = 44;
    static constexpr qsizetype thumbnailCacheBytes = 4 * 1024 * 1024;
    static const QString defaultsKey;

    // Loads the saved shelf: of its newest 30 entries, the paths where a file
    // or folder still exists.
    ShelfService(DefaultsStorePort &defaults, ThumbnailPort &thumbnails, QObject *parent = nullptr);

    QList<ShelfItem> items() const { return m_items; }
    QList<QUrl> urls() const;
    std::optional<ShelfItem> item(const QUuid &id) const;

    // Appends the local files not yet on the shelf, in order, dropping the
    // oldest beyond 30. Writes nothing when no file was new.
    void add(const QList<QUrl> &urls);
    void remove(const QUuid &id);
    void clear();

    // The cached thumbnail of a shelf file, else nothing: a picture is then
    // being made and thumbnailChanged follows. A null image means the file
    // has no picture (the view shows its type's icon).
    std::optional<QImage> thumbnail(const QUrl &url);
    int thumbnailPixels() const;
    // The pixels per point of the screen the tiles show on: pictures made
    // for another ratio are made again.
    void setPixelRatio(qreal ratio);
    qreal pixelRatio() const { return m_pixelRatio; }

Q_SIGNALS:
    void itemsChanged();
    void thumbnailChanged(const QUrl &url);

private:
    void load();
    void assign(QList<ShelfItem> items);
    void persist();
    void pruneThumbnails();
    void onThumbnailReady(const QString &path, const QImage &image);

    DefaultsStorePort &m_defaults;
    ThumbnailPort &m_thumbnails;
    QList<ShelfItem> m_items;
    QCache<QUrl, QImage> m_thumbnailCache {thumbnailCacheBytes};
    qreal m_pixelRatio = 1;
    QSet<QUrl> m_pendingThumbnails;
};
