#pragma once

#include <QObject>

// Whether the desktop has a tray to hold the app's icon. At login the panel
// often starts after the app, so a tray may appear at any time.
class TrayHostPort : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool isPresent() const = 0;

Q_SIGNALS:
    // A tray appeared where there was none.
    void appeared();
};
