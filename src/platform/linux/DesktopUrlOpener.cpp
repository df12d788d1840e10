/*
 * Hands each URL to QDesktopServices and reports whether it opened.
 */
#include "platform/linux/DesktopUrlOpener.h"

#include <QDesktopServices>

bool DesktopUrlOpener::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}
