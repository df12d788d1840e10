#pragma once

#include <QObject>
#include <functional>
#include <optional>

class HotKeyPort;

// The one system-wide hot key (Space with modifiers). Released when destroyed,
// so a hot key never outlives its owner.
class GlobalHotKey : public QObject {
    Q_OBJECT
public:
    explicit GlobalHotKey(HotKeyPort &port, QObject *parent = nullptr);
    ~GlobalHotKey() override;

    void setOnPress(std::function<void()> onPress) { m_onPress = std::move(onPress); }
    // Replaces any registration; nullopt only unregisters. Returns false when the
    // system refused the key (another program holds it); nothing is registered then.
    bool registerKey(std::optional<Qt::KeyboardModifiers> modifiers);
    void unregisterKey();
    bool isRegistered() const { return m_registered; }
    // A key was asked for and the system refused it.
    bool isRefused() const { return m_refused; }

Q_SIGNALS:
    void stateChanged();

private:
    void handlePress() const;

    HotKeyPort &m_port;
    std::function<void()> m_onPress;
    void setState(bool registered, bool refused);

    bool m_registered = false;
    bool m_refused = false;
};
