/*
 * Manages the app's XDG autostart entry. status() reads the user's entry and the first system
 * entry found, and asks AutostartEntry whether together they start m_program. setEnabled() writes
 * an enabling or hiding entry to the user folder, or removes the user's entry. A
 * QFileSystemWatcher emits changed() when any watched folder changes, and the watched set is
 * recomputed then, since folders may appear or vanish.
 */
#include "platform/linux/XdgAutostartLoginItem.h"

#include "core/AppIdentity.h"
#include "core/AutostartEntry.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Built once from AppIdentity::id: an id of "app" gives "app.desktop".
const QString entryName = QStringLiteral("%1.desktop").arg(QLatin1String(AppIdentity::id));

QString configHome()
{
    const QString set = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An empty or relative XDG_CONFIG_HOME is ignored in favour of $HOME/.config.
    return QDir::isAbsolutePath(set) ? set : QDir::homePath() + QStringLiteral("/.config");
}

// A bare name is looked up on PATH; links resolve to the file they name.
QString resolveProgram(const QString &program)
{
    // A name containing a slash is used as given; otherwise findExecutable searches PATH.
    const QString found
        = program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
    const QString canonical = QFileInfo(found).canonicalFilePath();
    // canonicalFilePath is empty when the file does not exist, so an unresolvable program falls
    // back to the text it came as.
    return canonical.isEmpty() ? program : canonical;
}

}

XdgAutostartLoginItem::XdgAutostartLoginItem(
    const QString &userFolder, const QStringList &systemFolders, const QString &program, QObject *parent)
    : LoginItemPort(parent), m_userFolder(userFolder), m_systemFolders(systemFolders), m_program(program)
{
    // Folders are re-watched before changed() is emitted, so a user folder that was just created
    // is itself watched from now on.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] {
        watchFolders();
        Q_EMIT changed();
    });
    watchFolders();
}

QString XdgAutostartLoginItem::standardUserFolder()
{
    return configHome() + QStringLiteral("/autostart");
}

QStringList XdgAutostartLoginItem::standardSystemFolders()
{
    QStringList folders;
    // Defaults to /etc/xdg when unset; empty parts such as the middle of "a::b" are skipped, and
    // relative ones are dropped below.
    const QStringList dirs = qEnvironmentVariable("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"))
                                 .split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &dir : dirs) {
        if (QDir::isAbsolutePath(dir))
            folders << dir + QStringLiteral("/autostart");
    }
    return folders;
}

QString XdgAutostartLoginItem::userEntryPath() const
{
    return m_userFolder + QLatin1Char('/') + entryName;
}

// The first system folder that holds the entry wins.
QString XdgAutostartLoginItem::systemEntryPath() const
{
    for (const QString &folder : m_systemFolders) {
        const QString path = folder + QLatin1Char('/') + entryName;
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

LoginItemPort::Status XdgAutostartLoginItem::status() const
{
    const QString system = systemEntryPath();
    // With no system entry, std::nullopt is passed instead of reading a file.
    const bool starts = AutostartEntry::startsProgram(AutostartEntry::read(userEntryPath()),
        system.isEmpty() ? std::nullopt : AutostartEntry::read(system), m_program, resolveProgram);
    return starts ? Status::enabled : Status::notRegistered;
}

bool XdgAutostartLoginItem::setEnabled(bool enabled)
{
    if (enabled)
        return write(AutostartEntry::enabling(
            m_program, QLatin1String(AppIdentity::name), QLatin1String(AppIdentity::id)));
    // While a system entry exists, deleting the user's copy would leave the system one in force,
    // so a hiding entry overrides it instead.
    if (!systemEntryPath().isEmpty())
        return write(AutostartEntry::hiding());
    // A user entry that does not exist counts as already removed.
    return !QFileInfo::exists(userEntryPath()) || QFile::remove(userEntryPath());
}

// Written whole or not at all. Qt's commit misses a failed buffered write, so
// the buffer is flushed and checked first.
bool XdgAutostartLoginItem::write(const QByteArray &text) const
{
    if (!QDir().mkpath(m_userFolder))
        return false;
    QSaveFile file(userEntryPath());
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.flush()) {
        // Cancelling means nothing is committed, so any existing entry is left as it was.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// The user's folder, or the nearest folder above it that exists, so that its
// creation is seen too; and the system's folders that exist.
void XdgAutostartLoginItem::watchFolders()
{
    QString nearest = m_userFolder;
    // Climbs parents until one is a directory or the root is reached, where path() returns the
    // path itself. For example, with ~/.config/autostart missing and ~/.config present, ~/.config
    // is watched.
    while (!QFileInfo(nearest).isDir() && nearest != QFileInfo(nearest).path())
        nearest = QFileInfo(nearest).path();
    QStringList wanted = {nearest};
    for (const QString &folder : m_systemFolders) {
        if (QFileInfo(folder).isDir())
            wanted << folder;
    }
    // Only the difference is applied, so paths already watched are not added twice and stale ones
    // are dropped.
    const QStringList watched = m_watcher.directories();
    for (const QString &folder : watched) {
        if (!wanted.contains(folder))
            m_watcher.removePath(folder);
    }
    for (const QString &folder : wanted) {
        if (!watched.contains(folder))
            m_watcher.addPath(folder);
    }
}
