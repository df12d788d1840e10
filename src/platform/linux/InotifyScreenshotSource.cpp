/*
 * Turns inotify events on the Pictures folder and its Screenshots subfolder into batches of newly
 * completed regular files. start opens a non-blocking inotify descriptor and a socket notifier
 * that calls readEvents whenever the descriptor is readable. readEvents drains every queued event,
 * passes each to handle, and emits the files handle collected as one list. m_watches maps each
 * watch descriptor to its folder, and m_beingWritten tracks files that were created but not yet
 * closed. While Pictures is missing, a single watch on an ancestor (m_way) waits for the next path
 * component; stop clears all of this state.
 */
#include "platform/linux/InotifyScreenshotSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Both folders use this mask. Create and close-after-write track a file's progress, a move in
// counts as complete at once, and delete or move out forget a pending file. Create and move in
// with IN_ISDIR also reveal a new Screenshots folder.
constexpr uint32_t fileEvents = IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM;
// Beyond this, files that were created and never closed with content are forgotten.
constexpr qsizetype maxBeingWritten = 1024;

}

InotifyScreenshotSource::InotifyScreenshotSource(QString picturesFolder, QObject *parent)
    : ScreenshotSourcePort(parent), m_pictures(std::move(picturesFolder))
{
}

InotifyScreenshotSource::~InotifyScreenshotSource()
{
    stop();
}

QString InotifyScreenshotSource::standardPicturesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

void InotifyScreenshotSource::start()
{
    if (isRunning())
        return;
    // IN_NONBLOCK lets readEvents read until the queue is empty. On failure m_fd stays negative,
    // so the source counts as not running and start may be called again.
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &InotifyScreenshotSource::readEvents);
    // watchPictures needs m_fd, so it runs last.
    watchPictures();
}

void InotifyScreenshotSource::stop()
{
    if (!isRunning())
        return;
    m_notifier.reset();
    ::close(m_fd);
    // isRunning reads m_fd, so this marks the source stopped. Closing the descriptor already
    // removed every kernel watch, so the tables only need clearing.
    m_fd = -1;
    m_watches.clear();
    m_beingWritten.clear();
    m_way = -1;
}

void InotifyScreenshotSource::watchPictures()
{
    // With no folder name nothing is watched, yet the source still counts as running.
    if (m_pictures.isEmpty())
        return;
    // errno still holds the failure of inotify_add_watch inside watch. Only a missing folder is
    // waited for; any other error leaves Pictures unwatched.
    if (!watch(m_pictures, Folder::Pictures)) {
        if (errno == ENOENT)
            waitForPictures();
        return;
    }
    // A missing Screenshots folder is not an error, because handle adds this watch once the folder
    // is created or moved into Pictures.
    watch(m_pictures + QLatin1Char('/') + QLatin1String(screenshotsFolder), Folder::Screenshots);
}

bool InotifyScreenshotSource::watch(const QString &folder, Folder kind)
{
    const QByteArray path = QFile::encodeName(folder);
    // With IN_ONLYDIR and IN_DONT_FOLLOW, a file or a symbolic link in the folder's place fails
    // instead of being watched.
    const int wd = inotify_add_watch(m_fd, path.constData(), fileEvents | IN_ONLYDIR | IN_DONT_FOLLOW);
    if (wd >= 0)
        m_watches.insert(wd, {folder, kind});
    return wd >= 0;
}

// Watches the nearest existing parent of the Pictures folder for the next
// folder on the way there; each step down repeats this until it exists.
void InotifyScreenshotSource::waitForPictures()
{
    // Example: for /home/u/Pictures with /home/u present, the first pass watches /home/u and waits
    // for the name Pictures. If /home/u is missing too, the next pass watches /home and waits for
    // u.
    QString missing = QDir::cleanPath(QDir(m_pictures).absolutePath());
    // The loop stops once the parent of the root comes back as the root itself.
    for (QString parent = QFileInfo(missing).absolutePath(); parent != missing;
         missing = parent, parent = QFileInfo(missing).absolutePath()) {
        const int wd = inotify_add_watch(
            m_fd, QFile::encodeName(parent).constData(), IN_CREATE | IN_MOVED_TO | IN_ONLYDIR);
        if (wd >= 0) {
            m_way = wd;
            m_wayName = QFile::encodeName(QFileInfo(missing).fileName());
            return;
        }
        // Any error other than a missing folder ends the search with nothing waiting.
        if (errno != ENOENT)
            return;
    }
}

void InotifyScreenshotSource::readEvents()
{
    // The alignment lets records be read in place. The kernel writes only whole events, so a read
    // never splits a record.
    alignas(inotify_event) char buffer[16 * 1024];
    QList<File> found;
    for (;;) {
        // The loop reads until the descriptor has nothing left (-1 with EAGAIN), so all queued
        // events are handled and their files are emitted in one signal.
        const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
        if (length <= 0)
            break;
        for (ssize_t offset = 0; offset < length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + offset);
            // len counts NUL padding after the name, and qstrnlen stops at the first NUL. Events
            // about a watched folder itself have len 0, which gives an empty name.
            const QByteArray name(event->name, qsizetype(qstrnlen(event->name, event->len)));
            handle(event->wd, event->mask, name, found);
            offset += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    if (!found.isEmpty())
        Q_EMIT filesAppeared(found);
}

void InotifyScreenshotSource::handle(int wd, uint32_t mask, const QByteArray &name, QList<File> &found)
{
    // When the awaited component appears as a folder, or the ancestor's watch is dropped
    // (IN_IGNORED), watchPictures starts over. It then either watches Pictures or waits one level
    // deeper.
    if (wd == m_way) {
        if ((mask & IN_IGNORED) || ((mask & IN_ISDIR) && name == m_wayName)) {
            // m_way is cleared before watchPictures runs, because that call may set it again.
            inotify_rm_watch(m_fd, std::exchange(m_way, -1));
            watchPictures();
        }
        return;
    }
    // The kernel sends IN_IGNORED after a watch ends, for example when its folder is deleted. The
    // descriptor number may be reused later, so the entry must go.
    if (mask & IN_IGNORED) {
        const auto gone = m_watches.constFind(wd);
        const bool picturesGone = gone != m_watches.cend() && gone->kind == Folder::Pictures;
        m_watches.remove(wd);
        // The Pictures folder went away: wait for it to come back.
        if (picturesGone)
            watchPictures();
        return;
    }
    const auto watched = m_watches.constFind(wd);
    // Nameless events concern the watched folder itself.
    if (watched == m_watches.cend() || name.isEmpty())
        return;
    // This is a copy, because watch() below can insert into m_watches and invalidate the iterator.
    const Watch where = *watched;
    if (mask & IN_ISDIR) {
        // Only a folder named exactly Screenshots inside Pictures gets a watch. Other subfolders
        // are ignored, and nothing is watched recursively.
        if (where.kind == Folder::Pictures && (mask & (IN_CREATE | IN_MOVED_TO)) && name == screenshotsFolder)
            watch(where.folder + QLatin1Char('/') + QLatin1String(screenshotsFolder), Folder::Screenshots);
        return;
    }
    const QPair<int, QByteArray> key(wd, name);
    if (mask & (IN_DELETE | IN_MOVED_FROM)) {
        m_beingWritten.remove(key);
        return;
    }
    // Creation alone reports nothing; the file waits for IN_CLOSE_WRITE. Once 1024 names are
    // tracked, further creations are not remembered, so their closes are ignored.
    if (mask & IN_CREATE) {
        if (m_beingWritten.size() < maxBeingWritten)
            m_beingWritten.insert(key);
        return;
    }
    // A close after writing counts only for a file seen created since start, so a file rewritten
    // in place is not reported. A file moved in always counts.
    const bool closed = (mask & IN_MOVED_TO) || ((mask & IN_CLOSE_WRITE) && m_beingWritten.contains(key));
    // A name that is not valid in the file-name encoding could not be opened again.
    const QString decoded = QFile::decodeName(name);
    if (!closed || QFile::encodeName(decoded) != name) {
        m_beingWritten.remove(key);
        return;
    }
    const QString path = where.folder + QLatin1Char('/') + decoded;
    // A new file closed while still empty is written later by some tools.
    if (!isCompleteFile(path))
        return;
    // The name is dropped before reporting, so a later close of the same file is reported again
    // only if the file is created anew.
    m_beingWritten.remove(key);
    found << File {path, where.kind};
}

bool InotifyScreenshotSource::isCompleteFile(const QString &path) const
{
    struct stat info { };
    // lstat does not follow links, so a link is never reported. An empty file keeps its place in
    // m_beingWritten, so a later close can still report it.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode)
        && info.st_size > 0;
}
