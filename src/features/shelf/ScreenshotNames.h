#pragma once

#include "platform/ScreenshotSourcePort.h"

#include <QString>

// Which new files are screenshots. The screenshot folder holds only the
// tools' pictures, so any image there counts. In Pictures itself only the
// names the common tools give count: "Screenshot…" (GNOME Screenshot and
// GNOME Shell, Spectacle, xfce4-screenshooter, the usual maim scripts),
// scrot's "<date>-<time>_<w>x<h>_scrot" and Flameshot's "<date>_<hh-mm>".
// Hidden and half-written names never count.
namespace ScreenshotNames {
bool isScreenshot(ScreenshotSourcePort::Folder folder, const QString &fileName);
}
