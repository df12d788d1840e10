#pragma once

#include "platform/ScreenshotSourcePort.h"

#include <QObject>

class NotchAlertCenter;
class ShelfService;

// Puts every new screenshot on the shelf while it runs, and shows the
// "on shelf" alert beside the notch once per batch that brought one, also
// when all of them were on the shelf already.
class ScreenshotWatcher : public QObject {
    Q_OBJECT
public:
    static constexpr double alertSeconds = 4;

    ScreenshotWatcher(ScreenshotSourcePort &source, ShelfService &shelf, NotchAlertCenter &alerts,
        QObject *parent = nullptr);

    // Harmless when already running or already stopped. Starting again moves
    // the start: pictures made while stopped are never added.
    void start();
    void stop();
    bool isRunning() const { return m_source.isRunning(); }

private:
    void onFilesAppeared(const QList<ScreenshotSourcePort::File> &files);

    ScreenshotSourcePort &m_source;
    ShelfService &m_shelf;
    NotchAlertCenter &m_alerts;
};
