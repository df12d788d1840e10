#pragma once

#include "platform/ProcessLauncherPort.h"

// QProcess::startDetached with an argument list: the program gets its argv as
// given, no shell ever sees it.
class DetachedProcessLauncher final : public ProcessLauncherPort {
public:
    bool startDetached(
        const QString &program, const QStringList &arguments, const QString &workingDirectory) override;
};
