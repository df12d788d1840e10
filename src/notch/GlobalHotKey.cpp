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
    unregisterKey();
    if (!modifiers)
        return true;
    m_registered = m_port.registerKey(*modifiers);
    return m_registered;
}

void GlobalHotKey::unregisterKey()
{
    if (!m_registered)
        return;
    m_port.unregisterKey();
    m_registered = false;
}

void GlobalHotKey::handlePress() const
{
    if (m_registered && m_onPress)
        m_onPress();
}
