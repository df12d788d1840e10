#pragma once

#include "platform/ScreenshotSourcePort.h"

#include <QHash>
#include <QSet>
#include <memory>

class QSocketNotifier;

// Watches the Pictures folder and its Screenshots folder with inotify (also a
// Screenshots folder made later). While the Pictures folder does not exist,
// its nearest existing parent is watched for the way to it to appear. A file counts once it is complete:
// closed after writing when it was created while we watched, or moved in whole (how most tools save). Only
// regular files are reported, never links or folders.
class InotifyScreenshotSource final : public ScreenshotSourcePort {
    Q_OBJECT
public:
    static constexpr const char *screenshotsFolder = "Screenshots";

    explicit InotifyScreenshotSource(QString picturesFolder, QObject *parent = nullptr);
    ~InotifyScreenshotSource() override;

    // The user's (localised) XDG Pictures folder.
    static QString standardPicturesFolder();

    void start() override;
    void stop() override;
    bool isRunning() const override { return m_fd >= 0; }

private:
    struct Watch {
        QString folder;
        Folder kind;
    };

    void watchPictures();
    bool watch(const QString &folder, Folder kind);
    void waitForPictures();
    void readEvents();
    void handle(int wd, uint32_t mask, const QByteArray &name, QList<File> &found);
    bool isCompleteFile(const QString &path) const;

    QString m_pictures;
    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QHash<int, Watch> m_watches;
    // The parent watched while the Pictures folder is missing, and the name
    // in it that leads there.
    int m_way = -1;
    QByteArray m_wayName;
    // Files created since start that are still being written, by watch.
    QSet<QPair<int, QByteArray>> m_beingWritten;
};
