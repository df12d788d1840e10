#pragma once

#include "platform/FolderWatchPort.h"

#include <QObject>

class QSocketNotifier;

// inotify on one folder. Files written in place (a database's -wal file) count
// as changes, which a directory watch through QFileSystemWatcher misses. A
// folder that does not exist is waited for from the nearest one above it.
class InotifyFolderWatch final : public QObject, public FolderWatchPort {
    Q_OBJECT
public:
    explicit InotifyFolderWatch(QObject *parent = nullptr);
    ~InotifyFolderWatch() override;

    bool watch(const QString &folder, std::function<void()> onChange) override;
    void unwatch() override;

private:
    bool arm();
    void drain();

    QString m_folder;
    int m_fd = -1;
    int m_watch = -1;
    // Empty while the folder itself is watched; else the name awaited in the
    // folder above it that is.
    QByteArray m_awaited;
    QSocketNotifier *m_notifier = nullptr;
    std::function<void()> m_onChange;
};
