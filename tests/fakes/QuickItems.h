#pragma once

#include <QQuickItem>

// Tests look views up by object name, depth first, where production code never does.
inline QQuickItem *findItem(QQuickItem *root, const QString &name, bool visibleOnly = false)
{
    if (root->objectName() == name && (!visibleOnly || root->isVisible()))
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, name, visibleOnly))
            return found;
    }
    return nullptr;
}

inline QQuickItem *findVisibleItem(QQuickItem *root, const QString &name)
{
    return findItem(root, name, true);
}
