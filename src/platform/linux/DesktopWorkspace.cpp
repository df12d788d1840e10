/*
 * Opens a URL with the desktop's handler via QDesktopServices, returning its result.
 */
#include "platform/linux/DesktopWorkspace.h"

#include <QDesktopServices>

bool DesktopWorkspace::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}
