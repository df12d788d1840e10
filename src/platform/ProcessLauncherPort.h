#pragma once

#include <QString>
#include <QStringList>

// Starts a program detached from us with exactly the arguments given, never
// through a shell. False when it could not be started.
class ProcessLauncherPort {
public:
    virtual ~ProcessLauncherPort() = default;

    virtual bool startDetached(
        const QString &program, const QStringList &arguments, const QString &workingDirectory)
        = 0;
    // The same in a new window of the user's terminal; `arguments` starts with the program.
    virtual bool startInTerminal(const QStringList &arguments, const QString &workingDirectory) = 0;
};
