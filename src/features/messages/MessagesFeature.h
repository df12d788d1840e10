#pragma once

#include "features/messages/MessagesService.h"
#include "features/messages/MessagesViewModel.h"
#include "notch/Feature.h"
#include "notch/IslandRegistry.h"

#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The Messages feature: the service, the Messages tab and, as the QML
// singleton MessagesFeature, each tab's own view model. Marks the tab while
// messages are unread and hands each batch of new ones to the island
// manager's message hook. Follows showsMessages from its start-up step on.
class MessagesFeature : public Feature {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    MessagesFeature(IslandRegistry &registry, AppSettings &settings, Clock &clock,
        MessagesService::Ports ports, const QString &databasePath = MessagesDatabase::databasePath(),
        QObject *parent = nullptr);

    // The QML engine asks for the singleton here; it never owns it.
    static MessagesFeature *create(QQmlEngine *engine, QJSEngine *scriptEngine);

    MessagesService &service() { return m_service; }

    void startUp(StartUpStep step) override;
    void quit(QuitStep step) override;

    // The view model lives as long as its view (`owner`).
    Q_INVOKABLE MessagesViewModel *makeViewModel(QObject *owner);

private:
    AppSettings &m_settings;
    Clock &m_clock;
    MessagesService m_service;
    IslandRegistry::MessageHook m_messageHook;
};
