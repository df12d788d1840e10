#pragma once

#include <QObject>

// The desktop's accessibility request to reduce motion. Read at the moment an
// animation starts; changed() lets views that show a standing animation follow.
class ReduceMotionPort : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool reduceMotion() const = 0;

Q_SIGNALS:
    void changed();
};
