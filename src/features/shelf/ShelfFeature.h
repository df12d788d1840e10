#pragma once

#include "features/shelf/FileConverter.h"
#include "features/shelf/ScreenshotWatcher.h"
#include "features/shelf/ShelfService.h"
#include "features/shelf/ShelfViewModel.h"
#include "notch/Feature.h"

#include <QtQml/qqmlregistration.h>

class AppSettings;
class ArchiverPort;
class ContextMenuPort;
class ConversionFilesPort;
class DefaultsStorePort;
class IslandRegistry;
class NotchAlertCenter;
class QJSEngine;
class QQmlEngine;
class ScreenshotSourcePort;
class SoundPort;
class ThumbnailPort;
class FileSharePort;

// The shelf: the kept files, the screenshot watcher that adds new screenshots
// while addsScreenshotsToShelf is on (followed from its start-up step on), the converter, the Shelf tab and,
// as the QML singleton ShelfFeature, each tab's own view model. Files dropped on an island land here.
class ShelfFeature : public Feature {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    struct Ports {
        DefaultsStorePort &defaults;
        ThumbnailPort &thumbnails;
        ScreenshotSourcePort &screenshots;
        FileSharePort &workspace;
        ContextMenuPort &menu;
        ArchiverPort &archiver;
        ConversionFilesPort &conversionFiles;
        SoundPort &sound;
    };

    ShelfFeature(IslandRegistry &registry, AppSettings &settings, NotchAlertCenter &alerts, Ports ports,
        QObject *parent = nullptr);

    // The QML engine asks for the singleton here; it never owns it.
    static ShelfFeature *create(QQmlEngine *engine, QJSEngine *scriptEngine);

    ShelfService &service() { return m_service; }
    ScreenshotWatcher &screenshotWatcher() { return m_watcher; }

    void startUp(StartUpStep step) override;

    // The view model lives as long as its view (`owner`).
    Q_INVOKABLE ShelfViewModel *makeViewModel(QObject *owner);

private:
    void applyScreenshotSetting();

    AppSettings &m_settings;
    Ports m_ports;
    ShelfService m_service;
    ScreenshotWatcher m_watcher;
    FileConverter m_converter;
};
