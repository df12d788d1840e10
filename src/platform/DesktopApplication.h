#pragma once

#include <QString>

// An application's desktop entry as the desktop reads it: Name in the user's
// language, and the icon as a theme name or an absolute image path.
struct DesktopApplication {
    QString path;
    QString name;
    QString icon;
};
