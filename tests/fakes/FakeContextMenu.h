/*
 * Holds the menu shown last and emits opened() and closed() around it. choose() closes the menu
 * before it runs the chosen entry.
 */
#pragma once

#include "platform/ContextMenuPort.h"

// Keeps the menu shown last; choose() runs an entry and closes the menu.
class FakeContextMenu final : public ContextMenuPort {
    Q_OBJECT
public:
    void popup(const QList<Action> &actions) override
    {
        // Showing a new menu while one is open closes the old one first, so closed() comes before
        // the next opened().
        if (isOpen)
            dismiss();
        shown = actions;
        // An empty action list leaves the menu closed and emits no opened().
        isOpen = !actions.isEmpty();
        if (isOpen)
            Q_EMIT opened();
    }
    QStringList titles() const
    {
        QStringList titles;
        for (const Action &action : shown)
            titles << action.title;
        return titles;
    }
    void choose(const QString &title)
    {
        // The list is copied first because an action may pop up another menu and replace `shown`.
        // Every entry with a matching title runs, and an unknown title runs none.
        const QList<Action> actions = shown;
        dismiss();
        for (const Action &action : actions) {
            if (action.title == title)
                action.run();
        }
    }
    void dismiss()
    {
        isOpen = false;
        // closed() is emitted even if no menu was open.
        Q_EMIT closed();
    }

    QList<Action> shown;
    bool isOpen = false;
};
