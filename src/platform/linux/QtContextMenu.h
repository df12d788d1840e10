#pragma once

#include "platform/ContextMenuPort.h"

#include <QPointer>

class QMenu;

// A Qt Widgets popup menu at the pointer; one at a time, a new one replaces it.
class QtContextMenu final : public ContextMenuPort {
    Q_OBJECT
public:
    using ContextMenuPort::ContextMenuPort;
    ~QtContextMenu() override;

    void popup(const QList<Action> &actions) override;

private:
    QPointer<QMenu> m_menu;
};
