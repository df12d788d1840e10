#include "app/InstanceLock.h"

#include "LayerLog.h"

#include "core/AppIdentity.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString lockName()
{
    return QString::fromLatin1(AppIdentity::id) + QStringLiteral(".lock");
}

// Made with mode 0700 when missing. Anything else in its place (a link, a file,
// a folder of another user or one others may enter) is refused: whoever can
// write there could hold the lock and keep the app from starting.
bool isPrivateFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info { };
    return ::lstat(native.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid()
        && (info.st_mode & 077) == 0;
}

}

InstanceLock::InstanceLock(const QString &path) : m_file(path)
{
    // A lock left by a dead process is taken over at once, never waited out.
    m_file.setStaleLockTime(0);
}

bool InstanceLock::acquire()
{
    return m_file.tryLock(0);
}

void InstanceLock::release()
{
    m_file.unlock();
}

// The runtime folder is the user's alone. Without one, the shared temp folder
// holds a folder of the user's own; when that name is taken by someone else,
// the user's cache folder holds the lock instead.
QString InstanceLock::standardPath()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime + '/' + lockName();
    const QString own = QDir::tempPath() + '/' + AppIdentity::id + '-' + QString::number(::geteuid());
    if (isPrivateFolder(own))
        return own + '/' + lockName();
    const QString cache
        = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + '/' + AppIdentity::id;
    qCWarning(layerLog, "%s is not a folder of this user's alone: keeping the instance lock in %s",
        qPrintable(own), qPrintable(cache));
    QDir().mkpath(cache);
    return cache + '/' + lockName();
}
