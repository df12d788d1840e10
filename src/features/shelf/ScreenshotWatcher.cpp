/*
 * Passes the source's batches of new files on to the shelf. Names are filtered to screenshots, the
 * matches are added in one call, and the alert is shown once for the batch. start and stop forward
 * to the source only when its running state differs.
 */
#include "features/shelf/ScreenshotWatcher.h"

#include "features/shelf/ScreenshotNames.h"
#include "features/shelf/ShelfService.h"
#include "notch/NotchAlertCenter.h"

ScreenshotWatcher::ScreenshotWatcher(
    ScreenshotSourcePort &source, ShelfService &shelf, NotchAlertCenter &alerts, QObject *parent)
    : QObject(parent), m_source(source), m_shelf(shelf), m_alerts(alerts)
{
    connect(&m_source, &ScreenshotSourcePort::filesAppeared, this, &ScreenshotWatcher::onFilesAppeared);
}

void ScreenshotWatcher::start()
{
    if (!m_source.isRunning())
        m_source.start();
}

void ScreenshotWatcher::stop()
{
    if (m_source.isRunning())
        m_source.stop();
}

void ScreenshotWatcher::onFilesAppeared(const QList<ScreenshotSourcePort::File> &files)
{
    // A batch that arrives after stop is dropped.
    if (!m_source.isRunning())
        return;
    QList<QUrl> captures;
    for (const ScreenshotSourcePort::File &file : files) {
        // The last path segment is the name, so "/a/b/Shot.png" gives "Shot.png".
        const QString name = file.path.section(QLatin1Char('/'), -1);
        if (ScreenshotNames::isScreenshot(file.folder, name))
            captures << QUrl::fromLocalFile(file.path);
    }
    if (captures.isEmpty())
        return;
    m_shelf.add(captures);
    m_alerts.show(NotchAlert::addedToShelf(), alertSeconds);
}
