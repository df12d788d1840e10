#pragma once

#include "features/clipboard/ClipboardService.h"
#include "features/clipboard/ClipboardViewModel.h"
#include "notch/Feature.h"

#include <QtQml/qqmlregistration.h>

class AppSettings;
class ClipboardPort;
class IslandRegistry;
class QJSEngine;
class QQmlEngine;

// The clipboard history: the service, the Clipboard tab and, as the QML
// singleton ClipboardFeature, each tab's own view model. Follows the clipboard
// from its start-up step to its quit step, and keepsClipboardHistory from its
// start-up step on.
class ClipboardFeature : public Feature {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The settings form's footer names it.
    Q_PROPERTY(int historyLimit READ historyLimit CONSTANT)

public:
    ClipboardFeature(IslandRegistry &registry, ClipboardPort &clipboard, AppSettings &settings, Clock &clock,
        QObject *parent = nullptr);

    // The QML engine asks for the singleton here; it never owns it. The
    // previews and file icons are served to that engine from here on.
    static ClipboardFeature *create(QQmlEngine *engine, QJSEngine *scriptEngine);

    ClipboardService &service() { return m_service; }
    static int historyLimit();

    void startUp(StartUpStep step) override;
    void quit(QuitStep step) override;

    // The view model lives as long as its view (`owner`).
    Q_INVOKABLE ClipboardViewModel *makeViewModel(QObject *owner);

private:
    void serveImages(QQmlEngine &engine);

    AppSettings &m_settings;
    Clock &m_clock;
    ClipboardService m_service;
};
