/*
 * Holds what features register for the islands: views for tabs, compact items, home cards and
 * settings sections, plus the callbacks for the settings window, new messages and dropped files.
 * QML finds it through a dynamic property on each engine it is attached to. A view lookup with
 * nothing registered falls back to a placeholder file. Each callback does nothing until its setter
 * has been given one.
 */
#include "notch/IslandRegistry.h"

#include <QQmlEngine>

namespace {

// The engine keeps the registry as a dynamic property, so every engine (the
// islands', the settings window's, a test's) finds its own.
constexpr char engineProperty[] = "vantoIslandRegistry";

const QUrl emptyTabView(QStringLiteral("qrc:/Vanto/Notch/qml/EmptyTabView.qml"));
const QUrl emptyCompactView(QStringLiteral("qrc:/Vanto/Notch/qml/EmptyCompactView.qml"));

}

IslandRegistry::IslandRegistry(QObject *parent) : QObject(parent)
{
    // The alert side view is registered here rather than by a feature, so an alert shows without
    // any feature filling that slot.
    m_compactSideViews.insert(
        CompactActivity::Kind::Alert, QUrl(QStringLiteral("qrc:/Vanto/Notch/qml/AlertCompactView.qml")));
}

void IslandRegistry::addFeature(Feature &feature)
{
    m_features << &feature;
}

QList<Feature *> IslandRegistry::features() const
{
    QList<Feature *> list;
    // A QPointer turns null once its feature is destroyed. Such entries stay in the list but are
    // skipped here, so callers get only live features, in the order they were added.
    for (const QPointer<Feature> &feature : m_features) {
        if (feature)
            list << feature.data();
    }
    return list;
}

void IslandRegistry::attach(QQmlEngine &engine)
{
    // Attaching twice to the same engine would add a second destroyed() connection; returning
    // early avoids that.
    if (of(&engine) == this)
        return;
    engine.setProperty(engineProperty, QVariant::fromValue(this));
    // Clears the property when the registry dies, so of() returns null rather than a dangling
    // pointer. With the engine as context, the connection is dropped if the engine goes first.
    connect(
        this, &QObject::destroyed, &engine, [engine = &engine] { engine->setProperty(engineProperty, {}); });
}

IslandRegistry *IslandRegistry::of(const QQmlEngine *engine)
{
    return engine ? engine->property(engineProperty).value<IslandRegistry *>() : nullptr;
}

void IslandRegistry::setTabView(NotchTab tab, const QUrl &view)
{
    m_tabViews.insert(tab, view);
}

QUrl IslandRegistry::tabView(NotchTab tab) const
{
    return m_tabViews.value(tab, emptyTabView);
}

void IslandRegistry::setCompactSideView(CompactActivity::Kind kind, const QUrl &view)
{
    m_compactSideViews.insert(kind, view);
}

// Until its feature registers a view, an item keeps its width but draws nothing.
QUrl IslandRegistry::compactSideView(CompactActivity::Kind kind) const
{
    return m_compactSideViews.value(kind, emptyCompactView);
}

void IslandRegistry::setHomeCardView(HomeCard card, const QUrl &view)
{
    m_homeCardViews.insert(card, view);
}

void IslandRegistry::setBatteryIndicatorView(const QUrl &view)
{
    if (m_batteryIndicatorView == view)
        return;
    m_batteryIndicatorView = view;
    Q_EMIT batteryIndicatorViewChanged();
}

void IslandRegistry::setHasUnreadMessages(bool hasUnread)
{
    if (m_hasUnreadMessages == hasUnread)
        return;
    m_hasUnreadMessages = hasUnread;
    Q_EMIT hasUnreadMessagesChanged();
}

void IslandRegistry::addSettingsSection(SettingsSection section, const QUrl &view)
{
    m_settingsSections.insert(section, view);
}

void IslandRegistry::setOpenSettingsWindow(std::function<void()> open)
{
    m_openSettingsWindow = std::move(open);
}

void IslandRegistry::openSettingsWindow() const
{
    if (m_openSettingsWindow)
        m_openSettingsWindow();
}

void IslandRegistry::installMessageHook(MessageHook hook)
{
    m_messageHook = std::move(hook);
    // A hook given before the installer is kept, and setMessageHookInstaller hands it over, so the
    // two may be set in either order. An empty hook is passed on too, which removes the installed
    // one.
    if (m_installMessageHook)
        m_installMessageHook(m_messageHook);
}

void IslandRegistry::setMessageHookInstaller(MessageHookInstaller install)
{
    m_installMessageHook = std::move(install);
    if (m_installMessageHook && m_messageHook)
        m_installMessageHook(m_messageHook);
}

void IslandRegistry::setDropReceiver(DropReceiver receive)
{
    m_receiveDrop = std::move(receive);
}

void IslandRegistry::receiveDroppedFiles(const QList<QUrl> &files) const
{
    if (m_receiveDrop)
        m_receiveDrop(files);
}
