#include "app/InstanceLock.h"

#include "core/AppIdentity.h"

#include <QDir>
#include <QStandardPaths>

#include <unistd.h>

InstanceLock::InstanceLock(const QString &path) : m_file(path)
{
    // A lock left by a dead process is taken over at once, never waited out.
    m_file.setStaleLockTime(0);
}

bool InstanceLock::acquire()
{
    return m_file.tryLock(0);
}

// The temp folder is shared between users, so the fallback name carries the user id.
QString InstanceLock::standardPath()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime + '/' + AppIdentity::id + ".lock";
    return QDir::tempPath() + '/' + AppIdentity::id + '-' + QString::number(getuid()) + ".lock";
}
