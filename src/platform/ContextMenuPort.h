#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

// A menu of actions at the pointer, in its own window so the island cannot
// clip it. Choosing an entry runs its action on the main thread after the
// menu closed. opened and closed bracket the time the menu is up.
class ContextMenuPort : public QObject {
    Q_OBJECT
public:
    struct Action {
        QString title;
        QIcon icon;
        std::function<void()> run;
    };

    using QObject::QObject;

    // An empty list shows no menu.
    virtual void popup(const QList<Action> &actions) = 0;

Q_SIGNALS:
    void opened();
    void closed();
};
