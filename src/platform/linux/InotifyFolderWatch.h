#pragma once

#include "platform/FolderWatchPort.h"

#include <QObject>

class QSocketNotifier;

// inotify on one folder. Files written in place (a database's -wal file) count
// as changes, which a directory watch through QFileSystemWatcher misses.
class InotifyFolderWatch final : public QObject, public FolderWatchPort {
    Q_OBJECT
public:
    explicit InotifyFolderWatch(QObject *parent = nullptr);
    ~InotifyFolderWatch() override;

    bool watch(const QString &folder, std::function<void()> onChange) override;
    void unwatch() override;

private:
    void drain();

    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
    std::function<void()> m_onChange;
};
