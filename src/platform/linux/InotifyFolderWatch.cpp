#include "platform/linux/InotifyFolderWatch.h"

#include <QFile>
#include <QSocketNotifier>
#include <sys/inotify.h>
#include <unistd.h>

namespace {
// Not IN_CLOSE_WRITE: our own read-only connection closing its shared-memory
// file would count as a change.
constexpr uint32_t changes = IN_MODIFY | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF
    | IN_MOVE_SELF | IN_ATTRIB;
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
    if (inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), changes | IN_ONLYDIR) < 0) {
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
    m_onChange = nullptr;
}

// Which file changed does not matter: one call per batch read.
void InotifyFolderWatch::drain()
{
    alignas(inotify_event) char buffer[4096];
    bool changed = false;
    while (m_fd >= 0 && ::read(m_fd, buffer, sizeof buffer) > 0)
        changed = true;
    if (changed && m_onChange)
        m_onChange();
}
