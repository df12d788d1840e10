#pragma once

#include "platform/UrlOpenerPort.h"

// The desktop's URL handlers through QDesktopServices (xdg-open or the portal).
class DesktopUrlOpener final : public UrlOpenerPort {
public:
    bool openUrl(const QUrl &url) override;
};
