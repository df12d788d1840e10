/*
 * Records each launch and reports success without starting anything.
 */
#pragma once

#include "platform/ProcessLauncherPort.h"

#include <QList>

class FakeProcessLauncher final : public ProcessLauncherPort {
public:
    struct Launch {
        QString program;
        QStringList arguments;
        QString workingDirectory;
        bool inTerminal = false;
    };

    bool startDetached(
        const QString &program, const QStringList &arguments, const QString &workingDirectory) override
    {
        launches.append({program, arguments, workingDirectory});
        return true;
    }
    bool startInTerminal(const QStringList &arguments, const QString &workingDirectory) override
    {
        /* The first argument is taken as the program and the rest as its arguments; e.g. {"vim",
           "a.txt"} records program vim with argument a.txt, and an empty list gives an empty
           program. */
        launches.append({arguments.value(0), arguments.mid(1), workingDirectory, true});
        return true;
    }

    QList<Launch> launches;
};
