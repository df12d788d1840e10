#pragma once

#include <QUrl>

// Hands addresses to the desktop's default handlers.
class WorkspacePort {
public:
    virtual ~WorkspacePort() = default;

    virtual bool openUrl(const QUrl &url) = 0;
};
