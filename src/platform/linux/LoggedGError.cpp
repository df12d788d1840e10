// GLib before Qt: Qt's keyword macros clash with GLib's headers.
#include <gio/gio.h>

#include "platform/linux/LoggedGError.h"

#include "LayerLog.h"

LoggedGError::~LoggedGError()
{
    if (!m_error)
        return;
    if (!g_error_matches(m_error, G_IO_ERROR, G_IO_ERROR_CANCELLED))
        qCWarning(layerLog, "%s failed: %s", m_what, m_error->message);
    g_error_free(m_error);
}
