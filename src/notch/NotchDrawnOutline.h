#pragma once

#include "notch/NotchShape.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The island's outline as the current frame draws it, partway through an
// animated change. The views write it; the panel cuts its window to it while
// no compositor makes the rest of the window transparent.
class NotchDrawnOutline : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made with its island's panel")
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY changed)
    Q_PROPERTY(double height READ height WRITE setHeight NOTIFY changed)
    Q_PROPERTY(double topCornerRadius READ topCornerRadius WRITE setTopCornerRadius NOTIFY changed)
    Q_PROPERTY(double bottomCornerRadius READ bottomCornerRadius WRITE setBottomCornerRadius NOTIFY changed)

public:
    using QObject::QObject;

    const NotchShape &shape() const { return m_shape; }
    double width() const { return m_shape.width; }
    double height() const { return m_shape.height; }
    double topCornerRadius() const { return m_shape.topCornerRadius; }
    double bottomCornerRadius() const { return m_shape.bottomCornerRadius; }
    void setWidth(double value) { assign(m_shape.width, value); }
    void setHeight(double value) { assign(m_shape.height, value); }
    void setTopCornerRadius(double value) { assign(m_shape.topCornerRadius, value); }
    void setBottomCornerRadius(double value) { assign(m_shape.bottomCornerRadius, value); }

Q_SIGNALS:
    void changed();

private:
    void assign(double &field, double value)
    {
        if (field == value)
            return;
        field = value;
        Q_EMIT changed();
    }

    NotchShape m_shape;
};
