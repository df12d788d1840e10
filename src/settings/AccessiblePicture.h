#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// An item that assistive technology meets as one picture: a graphic with the
// name its `Accessible` gives, and nothing drawn inside it is listed, however
// many controls or texts its children hold. Give it an `Accessible.name`,
// which also puts it in the tree.
class AccessiblePicture : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit AccessiblePicture(QQuickItem *parent = nullptr);
};
