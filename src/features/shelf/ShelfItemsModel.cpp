#include "features/shelf/ShelfItemsModel.h"

#include "core/FileDisplayName.h"
#include "features/shelf/ShelfFileIcon.h"
#include "features/shelf/ShelfService.h"

ShelfItemsModel::ShelfItemsModel(ShelfService &service, QObject *parent)
    : QAbstractListModel(parent), m_service(service), m_items(service.items())
{
    connect(&service, &ShelfService::itemsChanged, this, &ShelfItemsModel::reload);
    connect(&service, &ShelfService::thumbnailChanged, this, &ShelfItemsModel::onThumbnailChanged);
}

int ShelfItemsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant ShelfItemsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const ShelfItem &item = m_items.at(index.row());
    switch (role) {
    case ItemIdRole:
        return item.id.toString(QUuid::WithoutBraces);
    case NameRole:
        return fileDisplayName(item.url);
    case UrlRole:
        return item.url;
    case PictureRole: {
        const std::optional<QImage> thumbnail = m_service.thumbnail(item.url);
        if (thumbnail && !thumbnail->isNull())
            return *thumbnail;
        return ShelfFileIcon::forFile(item.url, ShelfService::thumbnailPixels);
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> ShelfItemsModel::roleNames() const
{
    return {{ItemIdRole, "itemId"}, {NameRole, "name"}, {UrlRole, "url"}, {PictureRole, "picture"}};
}

void ShelfItemsModel::reload()
{
    beginResetModel();
    m_items = m_service.items();
    endResetModel();
}

void ShelfItemsModel::onThumbnailChanged(const QUrl &url)
{
    for (int row = 0; row < m_items.size(); ++row) {
        if (m_items.at(row).url == url)
            Q_EMIT dataChanged(index(row), index(row), {PictureRole});
    }
}
