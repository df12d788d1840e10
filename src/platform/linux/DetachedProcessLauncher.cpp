#include "platform/linux/DetachedProcessLauncher.h"

#include <QProcess>

bool DetachedProcessLauncher::startDetached(
    const QString &program, const QStringList &arguments, const QString &workingDirectory)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingDirectory);
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}
