#pragma once

#include "notch/CompactActivity.h"
#include "notch/CompactActivitySources.h"
#include "notch/Feature.h"
#include "notch/NotchTab.h"

#include <QHash>
#include <QJSEngine>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>

class QQmlEngine;

// Where features plug into the islands and the application. The application
// makes one and hands it to every feature and island. A feature registers
// itself (for start-up and quit, and for its views' QML singleton), the view
// of its tab, the side view of its compact item, the header's battery
// indicator, its settings section, and feeds the compact item's inputs, the
// unread-messages flag, the message hook and the files dropped on an island.
// A slot no feature filled shows a placeholder or nothing.
class IslandRegistry : public QObject {
    Q_OBJECT
public:
    using MessageHook = std::function<void()>;
    using MessageHookInstaller = std::function<void(MessageHook)>;
    using DropReceiver = std::function<void(const QList<QUrl> &files)>;

    explicit IslandRegistry(QObject *parent = nullptr);

    // In the order added; the application runs their start-up and quit steps.
    void addFeature(Feature &feature);
    QList<Feature *> features() const;
    template <class T> T *feature() const;

    // Makes the registry's features reachable from QML views made by `engine`.
    void attach(QQmlEngine &engine);
    static IslandRegistry *of(const QQmlEngine *engine);
    // For a feature's QML singleton: the feature of type T registered with the
    // registry attached to `engine`, kept by C++; null when there is none.
    template <class T> static T *featureFor(QQmlEngine *engine);

    void setTabView(NotchTab tab, const QUrl &view);
    QUrl tabView(NotchTab tab) const;
    // A QML file with `edge` and `model` properties (see CompactActivityView).
    void setCompactSideView(CompactActivity::Kind kind, const QUrl &view);
    QUrl compactSideView(CompactActivity::Kind kind) const;
    CompactActivitySources &compactSources() { return m_compactSources; }

    // The cards other features lend the Home tab; empty until registered.
    enum class HomeCard { Calendar, NowPlaying };
    void setHomeCardView(HomeCard card, const QUrl &view);
    QUrl homeCardView(HomeCard card) const { return m_homeCardViews.value(card); }

    QUrl batteryIndicatorView() const { return m_batteryIndicatorView; }
    void setBatteryIndicatorView(const QUrl &view);
    bool hasUnreadMessages() const { return m_hasUnreadMessages; }
    void setHasUnreadMessages(bool hasUnread);

    // The sections of the settings window that features contribute; the window
    // places each in its own slot, whatever order they were added in. A view
    // gets the settings as its `settings` property.
    enum class SettingsSection { Home, Shelf, Messages, Clipboard, Timer };
    void addSettingsSection(SettingsSection section, const QUrl &view);
    // Empty when no feature added that section.
    QUrl settingsSection(SettingsSection section) const { return m_settingsSections.value(section); }

    void setOpenSettingsWindow(std::function<void()> open);
    void openSettingsWindow() const;

    // The island manager's handler for new messages (empty to remove it),
    // passed on to the messages feature whenever that installs its hook.
    void installMessageHook(MessageHook hook);
    void setMessageHookInstaller(MessageHookInstaller install);

    void setDropReceiver(DropReceiver receive);
    void receiveDroppedFiles(const QList<QUrl> &files) const;

Q_SIGNALS:
    void batteryIndicatorViewChanged();
    void hasUnreadMessagesChanged();

private:
    QList<QPointer<Feature>> m_features;
    QHash<NotchTab, QUrl> m_tabViews;
    QHash<CompactActivity::Kind, QUrl> m_compactSideViews;
    QHash<HomeCard, QUrl> m_homeCardViews;
    CompactActivitySources m_compactSources;
    QUrl m_batteryIndicatorView;
    bool m_hasUnreadMessages = false;
    QHash<SettingsSection, QUrl> m_settingsSections;
    std::function<void()> m_openSettingsWindow;
    MessageHook m_messageHook;
    MessageHookInstaller m_installMessageHook;
    DropReceiver m_receiveDrop;
};

template <class T> T *IslandRegistry::feature() const
{
    for (const QPointer<Feature> &feature : m_features) {
        if (auto *match = qobject_cast<T *>(feature.data()))
            return match;
    }
    return nullptr;
}

template <class T> T *IslandRegistry::featureFor(QQmlEngine *engine)
{
    const IslandRegistry *registry = of(engine);
    T *match = registry ? registry->feature<T>() : nullptr;
    if (match)
        QJSEngine::setObjectOwnership(match, QJSEngine::CppOwnership);
    return match;
}
