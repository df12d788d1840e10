#pragma once

#include "platform/WorkspacePort.h"

// The desktop's default handlers, through xdg-open or the portal as Qt picks.
class DesktopWorkspace final : public WorkspacePort {
public:
    bool openUrl(const QUrl &url) override;
};
