/*
 * Keeps one row per shelf item. The rows are replaced from the service on each itemsChanged, and
 * only the picture role is refreshed when a thumbnail arrives. Each picture read asks the service
 * for a thumbnail, which starts one when none is cached or pending.
 */
#include "features/shelf/ShelfItemsModel.h"

#include "core/FileDisplayName.h"
#include "features/shelf/ShelfFileIcon.h"
#include "features/shelf/ShelfService.h"

ShelfItemsModel::ShelfItemsModel(ShelfService &service, QObject *parent)
    : KeyedRowsModel(parent), m_service(service)
{
    update(service.items());
    connect(&service, &ShelfService::itemsChanged, this, [this] { update(m_service.items()); });
    connect(&service, &ShelfService::thumbnailChanged, this, &ShelfItemsModel::onThumbnailChanged);
}

QVariant ShelfItemsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const ShelfItem &item = rows().at(index.row());
    switch (role) {
    case ItemIdRole:
        return item.id.toString(QUuid::WithoutBraces);
    case NameRole:
        return fileDisplayName(item.url);
    case UrlRole:
        return item.url;
    case PictureRole: {
        // This read may start a thumbnail request; a null image means the file has no picture, so
        // the type icon shows.
        const std::optional<QImage> thumbnail = m_service.thumbnail(item.url);
        if (thumbnail && !thumbnail->isNull())
            return *thumbnail;
        return ShelfFileIcon::forFile(item.url, m_service.thumbnailPixels());
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> ShelfItemsModel::roleNames() const
{
    return {{ItemIdRole, "itemId"}, {NameRole, "name"}, {UrlRole, "url"}, {PictureRole, "picture"}};
}

void ShelfItemsModel::onThumbnailChanged(const QUrl &url)
{
    // Every row holding that URL gets a picture-only dataChanged; the other roles stay as they
    // are.
    for (int row = 0; row < rowCount(); ++row) {
        if (rows().at(row).url == url)
            Q_EMIT dataChanged(index(row), index(row), {PictureRole});
    }
}
