#pragma once

#include <QProcess>
#include <QStringList>

// Runs the XTest driver; it returns once the server has processed the input.
inline bool xtestInput(const QStringList &commands)
{
    return QProcess::execute(qEnvironmentVariable("VANTO_XTEST_INPUT"), commands) == 0;
}
