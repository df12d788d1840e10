/*
 * Opens a connection to the display that DISPLAY names and keeps it for the object's lifetime.
 * When the variable is unset or the display refuses, problem() holds a message explaining why.
 */
#include "platform/linux/XcbDisplayCheck.h"

#include <xcb/xcb.h>

XcbDisplayCheck::XcbDisplayCheck()
{
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty()) {
        // The message tells a Wayland session that lacks XWayland apart from a session with no
        // display at all.
        m_problem = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
            ? QStringLiteral("Vanto needs an X11 display, and DISPLAY is not set.")
            : QStringLiteral("Vanto needs an X11 display: this Wayland session has none (DISPLAY is not "
                             "set; XWayland provides one).");
        return;
    }
    m_connection = xcb_connect(display.constData(), nullptr);
    if (xcb_connection_has_error(m_connection))
        m_problem = QStringLiteral("Vanto needs an X11 display, and the display \"%1\" does not answer.")
                        .arg(QString::fromLocal8Bit(display));
}

XcbDisplayCheck::~XcbDisplayCheck()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}
