#include "platform/linux/InotifyScreenshotSource.h"

#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uint32_t fileEvents = IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM;
// Beyond this, files that were created and never closed are forgotten.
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
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &InotifyScreenshotSource::readEvents);
    watch(m_pictures, Folder::Pictures);
    watch(m_pictures + QLatin1Char('/') + QLatin1String(screenshotsFolder), Folder::Screenshots);
}

void InotifyScreenshotSource::stop()
{
    if (!isRunning())
        return;
    m_notifier.reset();
    ::close(m_fd);
    m_fd = -1;
    m_watches.clear();
    m_beingWritten.clear();
}

void InotifyScreenshotSource::watch(const QString &folder, Folder kind)
{
    if (folder.isEmpty())
        return;
    const QByteArray path = QFile::encodeName(folder);
    const int wd = inotify_add_watch(m_fd, path.constData(), fileEvents | IN_ONLYDIR | IN_DONT_FOLLOW);
    if (wd >= 0)
        m_watches.insert(wd, {folder, kind});
}

void InotifyScreenshotSource::readEvents()
{
    alignas(inotify_event) char buffer[16 * 1024];
    QList<File> found;
    for (;;) {
        const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
        if (length <= 0)
            break;
        for (ssize_t offset = 0; offset < length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + offset);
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
    if (mask & IN_IGNORED) {
        m_watches.remove(wd);
        return;
    }
    const auto watched = m_watches.constFind(wd);
    if (watched == m_watches.cend() || name.isEmpty())
        return;
    const Watch where = *watched;
    if (mask & IN_ISDIR) {
        if (where.kind == Folder::Pictures && (mask & (IN_CREATE | IN_MOVED_TO)) && name == screenshotsFolder)
            watch(where.folder + QLatin1Char('/') + QLatin1String(screenshotsFolder), Folder::Screenshots);
        return;
    }
    const QPair<int, QByteArray> key(wd, name);
    if (mask & (IN_DELETE | IN_MOVED_FROM)) {
        m_beingWritten.remove(key);
        return;
    }
    if (mask & IN_CREATE) {
        if (m_beingWritten.size() < maxBeingWritten)
            m_beingWritten.insert(key);
        return;
    }
    const bool complete = (mask & IN_MOVED_TO) || ((mask & IN_CLOSE_WRITE) && m_beingWritten.remove(key));
    // A name that is not valid in the file-name encoding could not be opened again.
    const QString decoded = QFile::decodeName(name);
    if (!complete || QFile::encodeName(decoded) != name)
        return;
    const QString path = where.folder + QLatin1Char('/') + decoded;
    if (isCompleteFile(path))
        found << File {path, where.kind};
}

bool InotifyScreenshotSource::isCompleteFile(const QString &path) const
{
    struct stat info { };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode)
        && info.st_size > 0;
}
