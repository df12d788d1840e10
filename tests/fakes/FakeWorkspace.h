#pragma once

#include "platform/WorkspacePort.h"

#include <QList>

// Records every address handed to the desktop.
class FakeWorkspace final : public WorkspacePort {
public:
    bool openUrl(const QUrl &url) override
    {
        opened << url;
        return succeeds;
    }

    QList<QUrl> opened;
    bool succeeds = true;
};
