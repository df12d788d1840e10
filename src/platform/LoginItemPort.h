#pragma once

#include <QObject>

// Whether the app starts when the user logs in. status() is read from what is
// on disk every time, so the form always shows the real state; setEnabled()
// says whether the change was made.
class LoginItemPort : public QObject {
    Q_OBJECT
public:
    enum class Status { enabled, requiresApproval, notRegistered, notFound };
    Q_ENUM(Status)

    using QObject::QObject;

    virtual Status status() const = 0;
    virtual bool setEnabled(bool enabled) = 0;

Q_SIGNALS:
    // Something outside the app may have changed the state.
    void changed();
};
