#include "features/shelf/ShelfService.h"

#include "platform/DefaultsStorePort.h"
#include "platform/ThumbnailPort.h"

#include <QFileInfo>
#include <QJsonArray>

#include <algorithm>

const QString ShelfService::defaultsKey = QStringLiteral("shelfFilePaths");

namespace {

ShelfItem makeItem(const QUrl &url)
{
    return {QUuid::createUuid(), url};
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

void ShelfService::load()
{
    const QJsonArray stored = m_defaults.value(defaultsKey).value_or(QJsonValue()).toArray();
    // A stored value that is not an array of text counts as empty.
    const bool allText
        = std::all_of(stored.begin(), stored.end(), [](const QJsonValue &entry) { return entry.isString(); });
    QList<ShelfItem> items;
    for (const QJsonValue &entry : allText ? stored : QJsonArray()) {
        // A trailing slash keeps a folder's URL a directory URL.
        const QString path = entry.toString();
        if (!path.isEmpty() && QFileInfo::exists(path))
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
    m_thumbnailCache.removeIf([&kept](const auto &entry) { return !kept.contains(entry.key()); });
}

std::optional<QImage> ShelfService::thumbnail(const QUrl &url)
{
    if (const auto cached = m_thumbnailCache.constFind(url); cached != m_thumbnailCache.cend())
        return *cached;
    if (!m_pendingThumbnails.contains(url)) {
        m_pendingThumbnails.insert(url);
        m_thumbnails.request(url.toLocalFile(), thumbnailPixels);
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
    m_thumbnailCache.insert(url, image);
    Q_EMIT thumbnailChanged(url);
}
