/*
 * Builds a new popup menu from the given actions each time it is called, closing any menu that is
 * still open first. It emits opened just before the menu shows and closed when it hides, and the
 * menu deletes itself afterwards.
 */
#include "platform/linux/QtContextMenu.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMenu>

QtContextMenu::~QtContextMenu()
{
    delete m_menu;
}

void QtContextMenu::popup(const QList<Action> &actions)
{
    if (actions.isEmpty())
        return;
    // m_menu is a QPointer, so it is already null once an earlier menu has deleted itself.
    if (m_menu)
        m_menu->close();
    auto *menu = new QMenu;
    m_menu = menu;
    for (const Action &action : actions) {
        QAction *item = menu->addAction(action.icon, action.title);
        // Queued: the action may replace the menu or the shelf under it.
        connect(item, &QAction::triggered, this,
            [run = action.run] { QMetaObject::invokeMethod(qApp, run, Qt::QueuedConnection); });
    }
    connect(menu, &QMenu::aboutToHide, this, &ContextMenuPort::closed);
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    Q_EMIT opened();
    menu->popup(QCursor::pos());
}
