#pragma once

#include <QObject>
#include <QStringList>

// Where new screenshots appear. While started, every image file that a
// program finished writing (or moved in) in one of the screenshot folders is
// reported with its folder's kind; files that existed before start() are
// never reported. Each batch of events read at once comes as one signal.
class ScreenshotSourcePort : public QObject {
    Q_OBJECT
public:
    // The folder a file appeared in: the Pictures folder itself, or the
    // screenshot tools' own folder inside it.
    enum class Folder { Pictures, Screenshots };

    struct File {
        QString path;
        Folder folder = Folder::Pictures;
    };

    using QObject::QObject;

    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;

Q_SIGNALS:
    void filesAppeared(const QList<ScreenshotSourcePort::File> &files);
};
