// Opens the Shelf tab on 30 large pictures and reports, from its first frame
// on, how long the main thread was ever busy at a stretch while their
// thumbnails came in, and the longest frame.
//   vanto-shelf-frames PICTURE...   (30 paths; hard links of one photo will do)
#include "fakes/FakeClock.h"
#include "fakes/FakeContextMenu.h"
#include "fakes/FakeDefaultsStore.h"
#include "fakes/FakeFileShare.h"
#include "fakes/FakeScreenshotSource.h"
#include "fakes/FakeSound.h"
#include "features/shelf/ShelfFeature.h"
#include "notch/IslandRegistry.h"
#include "notch/NotchAlertCenter.h"
#include "platform/linux/FreedesktopThumbnails.h"
#include "platform/linux/LibarchiveZip.h"
#include "platform/linux/NoReplaceConversionFiles.h"
#include "shared/AppSettings.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList pictures = app.arguments().mid(1);
    QTemporaryDir emptyCache;
    FakeClock clock;
    FakeDefaultsStore defaults;
    AppSettings settings(defaults, false);
    NotchAlertCenter alerts(clock);
    FreedesktopThumbnails thumbnails(emptyCache.path());
    FakeScreenshotSource screenshots;
    FakeFileShare workspace;
    FakeContextMenu menu;
    LibarchiveZip archiver;
    NoReplaceConversionFiles conversionFiles;
    FakeSound sound;
    IslandRegistry registry;
    ShelfFeature feature(registry, settings, alerts,
        {defaults, thumbnails, screenshots, workspace, menu, archiver, conversionFiles, sound});
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    registry.attach(engine);

    QQuickWindow window;
    window.resize(580, 100);
    QQmlComponent component(&engine, registry.tabView(NotchTab::Shelf));
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem *>(component.create()));
    root->setParentItem(window.contentItem());
    root->setSize(QSizeF(580, 100));

    QList<QUrl> urls;
    for (const QString &picture : pictures)
        urls << QUrl::fromLocalFile(picture);
    feature.service().add(urls);

    // The longest stretch the main thread did not come back to its event loop,
    // and the longest frame from synchronising to swapping.
    QElapsedTimer sinceTick, frame, total;
    qint64 longestStall = 0, longestFrame = 0;
    int ready = 0;
    bool shown = false;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longestStall = std::max(longestStall, sinceTick.nsecsElapsed());
        sinceTick.restart();
    });
    QObject::connect(
        &window, &QQuickWindow::beforeSynchronizing, &window, [&] { frame.restart(); }, Qt::DirectConnection);
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window,
        [&] {
            // Measured once the tab is on screen, while the thumbnails come in.
            if (!std::exchange(shown, true)) {
                longestStall = 0;
                sinceTick.restart();
                return;
            }
            longestFrame = std::max(longestFrame, frame.nsecsElapsed());
        },
        Qt::DirectConnection);
    // The tab asks only for the tiles it shows; done once none came for 3 s.
    qint64 lastReady = 0;
    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(3000);
    QObject::connect(&idle, &QTimer::timeout, &app, &QGuiApplication::quit);
    QObject::connect(&feature.service(), &ShelfService::thumbnailChanged, [&] {
        ++ready;
        lastReady = total.nsecsElapsed();
        idle.start();
    });
    total.start();
    sinceTick.start();
    tick.start();
    window.show();
    QTimer::singleShot(60000, &app, &QGuiApplication::quit);
    QGuiApplication::exec();
    std::printf("%d thumbnails for the tiles shown (of %lld files) in %.2f s; longest main-thread stall %.1f "
                "ms; longest frame %.1f ms\n",
        ready, qlonglong(pictures.size()), lastReady / 1e9, longestStall / 1e6, longestFrame / 1e6);
    return 0;
}
