/*
 * Wires the service into the island registry at construction: the tab and settings views, a hook
 * slot the registry fills later, and the unread mark. Settings are followed only from the Messages
 * start-up step on, and the Messages quit step stops watching and closes the database.
 */
#include "features/messages/MessagesFeature.h"

#include "shared/AppSettings.h"

#include <QJSEngine>
#include <QQmlEngine>

MessagesFeature::MessagesFeature(IslandRegistry &registry, AppSettings &settings, Clock &clock,
    MessagesService::Ports ports, const QString &databasePath, QObject *parent)
    : Feature(parent), m_settings(settings), m_clock(clock), m_service(databasePath, settings, clock, ports)
{
    registry.addFeature(*this);
    registry.setTabView(
        NotchTab::Messages, QUrl(QStringLiteral("qrc:/Vanto/Features/Messages/qml/MessagesView.qml")));
    registry.addSettingsSection(IslandRegistry::SettingsSection::Messages,
        QUrl(QStringLiteral("qrc:/Vanto/Features/Messages/qml/MessagesSettingsSection.qml")));
    // The registry hands over its hook later; each new batch then calls it with no arguments.
    registry.setMessageHookInstaller(
        [this](IslandRegistry::MessageHook hook) { m_messageHook = std::move(hook); });
    m_service.onNewMessage = [this](const IncomingMessage &) {
        if (m_messageHook)
            m_messageHook();
    };
    connect(&m_service, &MessagesService::hasUnreadChanged, &registry,
        [this, &registry] { registry.setHasUnreadMessages(m_service.hasUnread()); });
}

MessagesFeature *MessagesFeature::create(QQmlEngine *engine, QJSEngine *)
{
    // Returns the instance the registry holds for this engine.
    return IslandRegistry::featureFor<MessagesFeature>(engine);
}

// Queued, so a change is never applied inside the setter that made it.
void MessagesFeature::startUp(StartUpStep step)
{
    if (step != StartUpStep::Messages)
        return;
    m_service.applySettings();
    // Applied once directly, since the connection alone would wait for the first change.
    connect(&m_settings, &AppSettings::showsMessagesChanged, &m_service, &MessagesService::applySettings,
        followsSetting);
}

void MessagesFeature::quit(QuitStep step)
{
    if (step == QuitStep::Messages)
        m_service.close();
}

MessagesViewModel *MessagesFeature::makeViewModel(QObject *owner)
{
    auto *viewModel = new MessagesViewModel(m_service, m_clock, owner);
    // Owned by `owner` as its parent, so the JavaScript engine never deletes it.
    QJSEngine::setObjectOwnership(viewModel, QJSEngine::CppOwnership);
    return viewModel;
}
