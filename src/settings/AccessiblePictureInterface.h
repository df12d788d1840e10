#pragma once

#include <QAccessibleObject>

class QQuickItem;

// How assistive technology meets an `AccessiblePicture`: a graphic with the
// name and description its `Accessible` gives, and no children.
class AccessiblePictureInterface : public QAccessibleObject {
public:
    explicit AccessiblePictureInterface(QQuickItem *picture);

    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QAccessible::State state() const override;

private:
    QQuickItem *item() const;
};
