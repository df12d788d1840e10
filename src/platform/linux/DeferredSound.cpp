/*
 * Loads the sound module on the first play() and forwards each sound to it; a failed load is not
 * retried.
 */
#include "platform/linux/DeferredSound.h"

#include "platform/linux/ModulePort.h"

DeferredSound::DeferredSound(const QString &modulePath) : m_module(modulePath) { }

void DeferredSound::play(const QString &name, double volume)
{
    if (!std::exchange(m_loaded, true))
        m_port = portFromModule<SoundPort>(m_module, "vantoCreateCanberraSound", "Event sounds");
    if (m_port)
        m_port->play(name, volume);
}
