#include "features/shelf/ShelfService.h"

#include "platform/DefaultsStorePort.h"
#include "platform/ThumbnailPort.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QtMath>

#include <algorithm>

const QString ShelfService::defaultsKey = QStringLiteral("shelfFilePaths");

namespace {

ShelfItem makeItem(const QUrl &url)
{
    return {QUuid::createUuid(), url};
}

// A file or folder that is still there; a pipe, device or socket is no file
// to show, open or convert.
bool isShelvable(const QString &path)
{
    if (!QDir::isAbsolutePath(path))
        return false;
    const QFileInfo info(path);
    return info.isFile() || info.isDir();
}

}

ShelfService::ShelfService(DefaultsStorePort &defaults, ThumbnailPort &thumbnails, QObject *parent)
    : QObject(parent), m_defaults(defaults), m_thumbnails(thumbnails)
{
    connect(&m_thumbnails, &ThumbnailPort::thumbnailReady, this, &ShelfService::onThumbnailReady);
    load();
}

QList<QUrl> ShelfService::urls() const
{
    QList<QUrl> urls;
    urls.reserve(m_items.size());
    for (const ShelfItem &item : m_items)
        urls << item.url;
    return urls;
}

std::optional<ShelfItem> ShelfService::item(const QUuid &id) const
{
    for (const ShelfItem &item : m_items) {
        if (item.id == id)
            return item;
    }
    return std::nullopt;
}

// The stored list is outside input: only its newest entries up to the cap are
// looked at, and one bad entry costs only itself.
void ShelfService::load()
{
    const QJsonArray stored = m_defaults.value(defaultsKey).value_or(QJsonValue()).toArray();
    QList<ShelfItem> items;
    for (qsizetype i = std::max<qsizetype>(0, stored.size() - maxItems); i < stored.size(); ++i) {
        // A trailing slash keeps a folder's URL a directory URL.
        const QString path = stored.at(i).toString();
        if (isShelvable(path))
            items << makeItem(QUrl::fromLocalFile(path));
    }
    assign(std::move(items));
}

void ShelfService::add(const QList<QUrl> &urls)
{
    QSet<QUrl> onShelf;
    for (const ShelfItem &item : m_items)
        onShelf.insert(item.url);
    QList<ShelfItem> added;
    for (const QUrl &url : urls) {
        if (url.isLocalFile() && !onShelf.contains(url))
            added << makeItem(url);
    }
    if (added.isEmpty())
        return;
    QList<ShelfItem> items = m_items + added;
    if (items.size() > maxItems)
        items.remove(0, items.size() - maxItems);
    assign(std::move(items));
}

void ShelfService::remove(const QUuid &id)
{
    QList<ShelfItem> items = m_items;
    items.removeIf([&id](const ShelfItem &item) { return item.id == id; });
    assign(std::move(items));
}

void ShelfService::clear()
{
    assign({});
}

void ShelfService::assign(QList<ShelfItem> items)
{
    const bool changed = items != m_items;
    m_items = std::move(items);
    persist();
    pruneThumbnails();
    if (changed)
        Q_EMIT itemsChanged();
}

void ShelfService::persist()
{
    QJsonArray paths;
    for (const ShelfItem &item : m_items)
        paths.append(item.url.toLocalFile());
    m_defaults.set(defaultsKey, paths);
}

// Thumbnails of files no longer on the shelf would pile up over a long session.
void ShelfService::pruneThumbnails()
{
    const QList<QUrl> shelved = urls();
    const QSet<QUrl> kept(shelved.cbegin(), shelved.cend());
    for (const QUrl &url : m_thumbnailCache.keys()) {
        if (!kept.contains(url))
            m_thumbnailCache.remove(url);
    }
}

int ShelfService::thumbnailPixels() const
{
    return qCeil(thumbnailPoints * m_pixelRatio);
}

void ShelfService::setPixelRatio(qreal ratio)
{
    if (!(ratio > 0) || qFuzzyCompare(ratio, m_pixelRatio))
        return;
    m_pixelRatio = ratio;
    const QList<QUrl> made = m_thumbnailCache.keys();
    m_thumbnailCache.clear();
    m_pendingThumbnails.clear();
    for (const QUrl &url : made)
        Q_EMIT thumbnailChanged(url);
}

std::optional<QImage> ShelfService::thumbnail(const QUrl &url)
{
    if (const QImage *cached = m_thumbnailCache.object(url))
        return *cached;
    if (!m_pendingThumbnails.contains(url)) {
        m_pendingThumbnails.insert(url);
        m_thumbnails.request(url.toLocalFile(), thumbnailPixels());
    }
    return std::nullopt;
}

void ShelfService::onThumbnailReady(const QString &path, const QImage &image)
{
    const QUrl url = QUrl::fromLocalFile(path);
    if (!m_pendingThumbnails.remove(url))
        return;
    // A file that left the shelf while its picture was made keeps no entry.
    if (!urls().contains(url))
        return;
    m_thumbnailCache.insert(url, new QImage(image), std::max<qsizetype>(image.sizeInBytes(), 1));
    Q_EMIT thumbnailChanged(url);
}
