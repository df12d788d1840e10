#pragma once

#include "features/clipboard/ClipboardService.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class AppSettings;
class ClipboardPort;
#include "features/clipboard/ClipboardViewModel.h"
class QJSEngine;
class QQmlEngine;

// The clipboard history in the island: owns the one service and, as the QML
// singleton ClipboardFeature, gives each Clipboard tab its own view model.
// The application makes exactly one, before any QML view loads.
class ClipboardFeature : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    ClipboardFeature(
        ClipboardPort &clipboard, AppSettings &settings, Clock &clock, QObject *parent = nullptr);
    ~ClipboardFeature() override;

    // The QML engine asks for the singleton here; it never owns it. The
    // previews and file icons are served to that engine from here on.
    static ClipboardFeature *create(QQmlEngine *engine, QJSEngine *scriptEngine);

    ClipboardService &service() { return m_service; }

    // Start-up and every change of keepsClipboardHistory; quit.
    void updateMonitoring() { m_service.updateMonitoring(); }
    void cancelCheck() { m_service.cancelCheck(); }

    // The view model lives as long as its view (`owner`).
    Q_INVOKABLE ClipboardViewModel *makeViewModel(QObject *owner);

private:
    void serveImages(QQmlEngine &engine);

    Clock &m_clock;
    ClipboardService m_service;
};
