#pragma once

#include "features/shelf/FileConversion.h"
#include "features/shelf/ShelfItemsModel.h"
#include "platform/ContextMenuPort.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class FileConverter;
class ShelfService;
class SoundPort;
class FileSharePort;

// The Shelf tab: its tiles, opening, removing and clearing files, each
// tile's menu of conversions and the Share menu. A conversion that fails
// beeps; one that succeeds puts its result on the shelf as the newest file.
class ShelfViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by ShelfFeature")
    Q_PROPERTY(ShelfItemsModel *items READ items CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY itemsChanged)
    Q_PROPERTY(QList<QUrl> urls READ urls NOTIFY itemsChanged)
    // Set by the view: while hidden, its list and counts take a new shelf only
    // when it shows.
    Q_PROPERTY(bool onScreen READ isOnScreen WRITE setOnScreen)
    // Set by the view: the pixels per point of its screen, for the thumbnails.
    Q_PROPERTY(qreal pixelRatio READ pixelRatio WRITE setPixelRatio)

public:
    struct Services {
        ShelfService &shelf;
        FileConverter &converter;
        FileSharePort &workspace;
        ContextMenuPort &menu;
        SoundPort &sound;
    };

    explicit ShelfViewModel(Services services, QObject *parent = nullptr);

    ShelfItemsModel *items() const { return m_items; }
    bool isOnScreen() const { return m_items->isShown(); }
    void setOnScreen(bool onScreen);
    qreal pixelRatio() const;
    void setPixelRatio(qreal ratio);
    int count() const;
    QList<QUrl> urls() const;

    Q_INVOKABLE void open(const QString &itemId);
    Q_INVOKABLE void remove(const QString &itemId);
    Q_INVOKABLE void clear();
    Q_INVOKABLE void showMenu(const QString &itemId);
    Q_INVOKABLE void showShareMenu();

    QList<ContextMenuPort::Action> menuActions(const QString &itemId);
    QList<ContextMenuPort::Action> shareActions();
    void convert(const QString &itemId, FileConversion conversion);

Q_SIGNALS:
    void itemsChanged();
    // A menu this tab opened is up, and its end.
    void menuOpened();
    void menuClosed();

private:
    void serviceItemsChanged();
    void popup(const QList<ContextMenuPort::Action> &actions);

    Services m_services;
    ShelfItemsModel *m_items;
    bool m_openingMenu = false;
    bool m_menuIsOurs = false;
    bool m_itemsChangedWhileHidden = false;
};
