#pragma once

#include "features/shelf/ShelfItem.h"
#include "shared/KeyedRowsModel.h"

#include <QtQml/qqmlregistration.h>

class ShelfService;

// The shelf's files for the tiles, oldest first: identity, name, URL and
// picture (the thumbnail once made, the type's icon until then or without one).
class ShelfItemsModel final : public KeyedRowsModel<ShelfItem> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by ShelfViewModel")

public:
    enum Role { ItemIdRole = Qt::UserRole + 1, NameRole, UrlRole, PictureRole };

    explicit ShelfItemsModel(ShelfService &service, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void onThumbnailChanged(const QUrl &url);

    ShelfService &m_service;
};
