#pragma once

#include "platform/ProcessLauncherPort.h"

// QProcess::startDetached with an argument list: the program gets its argv as
// given, no shell ever sees it. In a terminal, x-terminal-emulator gets only
// two plain words after -e: the terminal helper program and a private file
// holding the arguments, which the helper starts as they are. Terminals treat
// the words after -e differently (xterm hands a single word to a shell when it
// names no program, others join the words and split them again), and plain
// words mean the same to all of them.
class DetachedProcessLauncher final : public ProcessLauncherPort {
public:
    explicit DetachedProcessLauncher(QString terminalHelper = {});

    bool startDetached(
        const QString &program, const QStringList &arguments, const QString &workingDirectory) override;
    bool startInTerminal(const QStringList &arguments, const QString &workingDirectory) override;

private:
    QString m_terminalHelper;
};
