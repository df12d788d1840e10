#pragma once

#include <QString>

struct xcb_connection_t;

// The island's shape, pointer watch, hot key and drag watch are X11
// facilities, so Qt must run on its xcb platform, on an X display that
// answers: XWayland's counts. Asked before the application object exists,
// since Qt ends the process when the platform it picked cannot start. The
// check's connection stays open while it lives: an X server that loses its
// last client resets, and refuses new ones meanwhile, Qt's included.
class XcbDisplayCheck {
public:
    XcbDisplayCheck();
    ~XcbDisplayCheck();
    XcbDisplayCheck(const XcbDisplayCheck &) = delete;
    XcbDisplayCheck &operator=(const XcbDisplayCheck &) = delete;

    // Empty when the display DISPLAY names answers; else why Vanto cannot run.
    QString problem() const { return m_problem; }

private:
    xcb_connection_t *m_connection = nullptr;
    QString m_problem;
};
