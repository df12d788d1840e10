#include "platform/linux/DeferredAudioOutput.h"

#include "platform/linux/ModulePort.h"

DeferredAudioOutput::DeferredAudioOutput(const QString &modulePath, QObject *parent)
    : AudioOutputPort(parent), m_module(modulePath)
{
}

void DeferredAudioOutput::load()
{
    if (std::exchange(m_loaded, true))
        return;
    m_port = portFromModule<AudioOutputPort>(m_module, "vantoCreatePulseAudioOutput", "Audio output alerts");
    if (!m_port)
        return;
    connect(m_port.get(), &AudioOutputPort::changed, this, &AudioOutputPort::changed);
    connect(m_port.get(), &AudioOutputPort::connected, this, &AudioOutputPort::connected);
    if (m_watching)
        m_port->watch();
}

// Before the module loads a watch is only noted: whether the server can be
// followed is known once the adapter is there.
bool DeferredAudioOutput::watch()
{
    m_watching = true;
    if (!m_loaded)
        return true;
    return m_port && m_port->watch();
}

void DeferredAudioOutput::unwatch()
{
    m_watching = false;
    if (m_port)
        m_port->unwatch();
}

std::optional<AudioOutputDevice> DeferredAudioOutput::defaultOutput() const
{
    return m_port ? m_port->defaultOutput() : std::nullopt;
}
