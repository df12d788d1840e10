/*
 * Records every URL it is asked to open and returns succeeds, which starts true.
 */
#pragma once

#include "platform/UrlOpenerPort.h"

#include <QList>

class FakeUrlOpener final : public UrlOpenerPort {
public:
    bool openUrl(const QUrl &url) override
    {
        opened << url;
        return succeeds;
    }

    QList<QUrl> opened;
    bool succeeds = true;
};
