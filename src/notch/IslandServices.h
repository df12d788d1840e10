#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>

// What the islands' headers reach beyond the island, provided once by the
// application: the settings window, whether unread messages exist and the
// battery indicator's view. Each is empty until its owner is wired in.
class IslandServices : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application")
    Q_PROPERTY(bool hasUnreadMessages READ hasUnreadMessages NOTIFY hasUnreadMessagesChanged)
    Q_PROPERTY(QUrl batteryIndicatorView READ batteryIndicatorView NOTIFY batteryIndicatorViewChanged)

public:
    using QObject::QObject;

    void setOpenSettingsWindow(std::function<void()> open);
    Q_INVOKABLE void openSettingsWindow() const;

    bool hasUnreadMessages() const { return m_hasUnreadMessages; }
    void setHasUnreadMessages(bool hasUnread);

    QUrl batteryIndicatorView() const { return m_batteryIndicatorView; }
    void setBatteryIndicatorView(const QUrl &view);

Q_SIGNALS:
    void hasUnreadMessagesChanged();
    void batteryIndicatorViewChanged();

private:
    std::function<void()> m_openSettingsWindow;
    bool m_hasUnreadMessages = false;
    QUrl m_batteryIndicatorView;
};
