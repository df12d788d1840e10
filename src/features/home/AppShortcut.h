#pragma once

#include <QString>

// One stored application of the shortcuts row. `path` is the text stored in
// the settings, so removal finds it whatever form it was stored in. A missing
// shortcut's entry is gone or no longer an application: it is not launched,
// only shown (in the editor) so that it can be removed.
struct AppShortcut {
    QString path;
    QString name;
    QString icon;
    bool isMissing = false;
};
