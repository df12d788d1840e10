/*
 * Wraps the port's hot key in registered and refused flags. setState() emits stateChanged only on
 * a real change. handlePress() forwards presses from the port to the callback only while a key is
 * registered.
 */
#include "notch/GlobalHotKey.h"

#include "platform/HotKeyPort.h"

GlobalHotKey::GlobalHotKey(HotKeyPort &port, QObject *parent) : QObject(parent), m_port(port)
{
    connect(&m_port, &HotKeyPort::pressed, this, &GlobalHotKey::handlePress);
}

GlobalHotKey::~GlobalHotKey()
{
    unregisterKey();
}

bool GlobalHotKey::registerKey(std::optional<Qt::KeyboardModifiers> modifiers)
{
    // Releases any earlier key first, so a failed new registration leaves no key held.
    if (m_registered)
        m_port.unregisterKey();
    if (!modifiers) {
        setState(false, false);
        return true;
    }
    const bool registered = m_port.registerKey(*modifiers);
    // A refusal is recorded so it can be shown; a success clears any earlier refusal.
    setState(registered, !registered);
    return registered;
}

void GlobalHotKey::unregisterKey()
{
    if (m_registered)
        m_port.unregisterKey();
    setState(false, false);
}

void GlobalHotKey::setState(bool registered, bool refused)
{
    if (m_registered == registered && m_refused == refused)
        return;
    m_registered = registered;
    m_refused = refused;
    Q_EMIT stateChanged();
}

void GlobalHotKey::handlePress() const
{
    // Presses that arrive after unregistering are dropped, and none is forwarded before
    // setOnPress() has been called.
    if (m_registered && m_onPress)
        m_onPress();
}
