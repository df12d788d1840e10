/*
 * Backs one Shelf tab over the shared ShelfService. Property reads go straight to the service,
 * actions look the item up by its string id, and menus are built as action lists handed to the
 * context-menu port. Item changes become itemsChanged only while the tab is on screen; otherwise
 * they are noted and signalled once it shows. Two flags tell menus this tab opened apart from
 * other openings on the same port, so menuOpened and menuClosed pair up.
 */
#include "features/shelf/ShelfViewModel.h"

#include "features/shelf/FileConverter.h"
#include "features/shelf/ShelfService.h"
#include "platform/FileSharePort.h"
#include "platform/SoundPort.h"
#include "shared/Symbols.h"

#include <QPointer>

namespace {

QUuid idOf(const QString &itemId)
{
    // An unparsable id gives the null UUID, which matches no item made by createUuid, so actions
    // on it do nothing.
    return QUuid::fromString(itemId);
}

}

ShelfViewModel::ShelfViewModel(Services services, QObject *parent)
    : QObject(parent), m_services(services), m_items(new ShelfItemsModel(services.shelf, this))
{
    connect(&services.shelf, &ShelfService::itemsChanged, this, &ShelfViewModel::serviceItemsChanged);
    connect(&services.menu, &ContextMenuPort::opened, this, [this] {
        // An opened signal counts only while this tab's popup call runs, and m_menuIsOurs keeps a
        // second one from emitting again.
        if (std::exchange(m_openingMenu, false) && !std::exchange(m_menuIsOurs, true))
            Q_EMIT menuOpened();
    });
    connect(&services.menu, &ContextMenuPort::closed, this, [this] {
        // Only a menu this tab marked as its own emits menuClosed, and it does so once.
        if (std::exchange(m_menuIsOurs, false))
            Q_EMIT menuClosed();
    });
}

void ShelfViewModel::setOnScreen(bool onScreen)
{
    m_items->setShown(onScreen);
    // Changes missed while the tab was hidden are signalled once, when it shows.
    if (onScreen && std::exchange(m_itemsChangedWhileHidden, false))
        Q_EMIT itemsChanged();
}

// A hidden tab's counts are read again only once it shows.
void ShelfViewModel::serviceItemsChanged()
{
    if (isOnScreen())
        Q_EMIT itemsChanged();
    else
        m_itemsChangedWhileHidden = true;
}

int ShelfViewModel::count() const
{
    return int(m_services.shelf.items().size());
}

qreal ShelfViewModel::pixelRatio() const
{
    return m_services.shelf.pixelRatio();
}

void ShelfViewModel::setPixelRatio(qreal ratio)
{
    m_services.shelf.setPixelRatio(ratio);
}

QList<QUrl> ShelfViewModel::urls() const
{
    return m_services.shelf.urls();
}

void ShelfViewModel::open(const QString &itemId)
{
    if (const std::optional<ShelfItem> item = m_services.shelf.item(idOf(itemId)))
        m_services.workspace.openFile(item->url);
}

void ShelfViewModel::remove(const QString &itemId)
{
    m_services.shelf.remove(idOf(itemId));
}

void ShelfViewModel::clear()
{
    m_services.shelf.clear();
}

QList<ContextMenuPort::Action> ShelfViewModel::menuActions(const QString &itemId)
{
    const std::optional<ShelfItem> item = m_services.shelf.item(idOf(itemId));
    if (!item)
        return {};
    QList<ContextMenuPort::Action> actions;
    // A menu action may run after this view model is gone; the guard then drops it.
    QPointer<ShelfViewModel> self(this);
    for (FileConversion conversion : FileConversions::available(item->url)) {
        actions << ContextMenuPort::Action {FileConversions::title(conversion),
            Symbols::icon(FileConversions::systemImage(conversion)), [self, itemId, conversion] {
                if (self)
                    self->convert(itemId, conversion);
            }};
    }
    return actions;
}

QList<ContextMenuPort::Action> ShelfViewModel::shareActions()
{
    const QList<QUrl> files = urls();
    if (files.isEmpty())
        return {};
    FileSharePort &workspace = m_services.workspace;
    QList<ContextMenuPort::Action> actions {{tr("Copy"), Symbols::icon(QStringLiteral("doc.on.doc")),
        [&workspace, files] { workspace.copyFiles(files); }}};
    if (workspace.canShowInFileManager())
        actions.append({tr("Show in Folder"), Symbols::icon(QStringLiteral("folder")),
            [&workspace, files] { workspace.showInFileManager(files); }});
    if (workspace.canEmail())
        actions.append({tr("Email…"), Symbols::icon(QStringLiteral("envelope")),
            [&workspace, files] { workspace.emailFiles(files); }});
    return actions;
}

void ShelfViewModel::showMenu(const QString &itemId)
{
    popup(menuActions(itemId));
}

void ShelfViewModel::showShareMenu()
{
    popup(shareActions());
}

void ShelfViewModel::popup(const QList<ContextMenuPort::Action> &actions)
{
    // With no actions, no menu opens and neither flag changes.
    if (actions.isEmpty())
        return;
    m_openingMenu = true;
    m_services.menu.popup(actions);
    // m_openingMenu is set only for the duration of the popup call.
    m_openingMenu = false;
}

// The conversion outlives the tab: its result reaches the shelf even when the
// island closed meanwhile, and a failure still beeps.
void ShelfViewModel::convert(const QString &itemId, FileConversion conversion)
{
    const std::optional<ShelfItem> item = m_services.shelf.item(idOf(itemId));
    if (!item)
        return;
    ShelfService &shelf = m_services.shelf;
    SoundPort &sound = m_services.sound;
    m_services.converter.convert(
        item->url, conversion, &shelf, [&shelf, &sound](const FileConverter::Outcome &outcome) {
            if (outcome.error)
                sound.play(QStringLiteral("bell"), 1.0);
            else
                shelf.add({QUrl::fromLocalFile(outcome.path)});
        });
}
