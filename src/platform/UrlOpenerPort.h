#pragma once

#include <QUrl>

// Hands an address to the desktop's handler for its scheme (the default
// browser for web addresses). False when no handler could be started.
class UrlOpenerPort {
public:
    virtual ~UrlOpenerPort() = default;

    virtual bool openUrl(const QUrl &url) = 0;
};
