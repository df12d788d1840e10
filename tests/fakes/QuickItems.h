#pragma once

#include <QQuickItem>

// The first item of the tree, depth first, with the given object name; tests
// look views up by name where production code never does.
inline QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}
