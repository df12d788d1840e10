#pragma once

#include "notch/NotchShadow.h"
#include "notch/NotchShapeItem.h"

// The island's shadow: while expanded, the themed shadow of the outline,
// offset downwards; while closed, none.
class NotchShadowItem : public NotchShapeItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(NotchShadow)
    Q_PROPERTY(bool isExpanded READ isExpanded WRITE setExpanded NOTIFY isExpandedChanged)

public:
    explicit NotchShadowItem(QQuickItem *parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void isExpandedChanged();

private:
    bool m_expanded = false;
    NotchShadow m_cachedShadow;
    NotchShape m_cachedShape;
    QImage m_cachedImage;
};
