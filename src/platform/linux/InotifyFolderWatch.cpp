#include "platform/linux/InotifyFolderWatch.h"

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

namespace {
// A file closed after writing counts too: a writer whose commit became
// visible after its last write shows nothing else.
constexpr uint32_t changes = IN_MODIFY | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO
    | IN_DELETE_SELF | IN_MOVE_SELF | IN_ATTRIB;
// Above a folder that is missing: the next step of its path appearing, or
// the folder watched going.
constexpr uint32_t appearing = IN_CREATE | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;
constexpr uint32_t gone = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED;
}

InotifyFolderWatch::InotifyFolderWatch(QObject *parent) : QObject(parent) { }

InotifyFolderWatch::~InotifyFolderWatch()
{
    unwatch();
}

bool InotifyFolderWatch::watch(const QString &folder, std::function<void()> onChange)
{
    unwatch();
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0)
        return false;
    m_folder = QFileInfo(folder).absoluteFilePath();
    if (!arm()) {
        unwatch();
        return false;
    }
    m_onChange = std::move(onChange);
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &InotifyFolderWatch::drain);
    return true;
}

void InotifyFolderWatch::unwatch()
{
    delete m_notifier;
    m_notifier = nullptr;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_watch = -1;
    m_onChange = nullptr;
}

// The folder when it exists, else the nearest folder above it that does,
// waiting there for the next step of the path.
bool InotifyFolderWatch::arm()
{
    if (m_watch >= 0)
        inotify_rm_watch(m_fd, m_watch);
    QString path = m_folder;
    QByteArray awaited;
    for (;;) {
        m_watch = inotify_add_watch(m_fd, QFile::encodeName(path).constData(),
            (awaited.isEmpty() ? changes : appearing) | IN_ONLYDIR);
        if (m_watch >= 0) {
            m_awaited = awaited;
            return true;
        }
        const int error = errno;
        const QFileInfo info(path);
        if ((error != ENOENT && error != ENOTDIR) || info.path() == path)
            return false;
        awaited = QFile::encodeName(info.fileName());
        path = info.path();
    }
}

// Which file changed does not matter: one call per batch read. The folder
// appearing or going counts as a change, and moves the watch.
void InotifyFolderWatch::drain()
{
    alignas(inotify_event) char buffer[4096];
    bool changed = false;
    bool moved = false;
    ssize_t length = 0;
    while (m_fd >= 0 && (length = ::read(m_fd, buffer, sizeof buffer)) > 0) {
        for (ssize_t at = 0; at < length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            if (event->wd != m_watch)
                continue;
            if (event->mask & gone)
                moved = true;
            else if (m_awaited.isEmpty() || (event->len > 0 && QByteArray(event->name) == m_awaited))
                changed = true;
        }
    }
    if (m_fd < 0)
        return;
    if (moved || (changed && !m_awaited.isEmpty())) {
        arm();
        changed = true;
    }
    if (changed && m_onChange)
        m_onChange();
}
