/*
 * Plays freedesktop event sounds through one libcanberra context made at construction; each play()
 * turns the volume into decibels and queues the call on a single worker thread.
 */
#include <canberra.h>

#include "platform/linux/CanberraSound.h"

#include "core/AppIdentity.h"

#include <QtConcurrent>
#include <cmath>

CanberraSound::CanberraSound()
{
    // One thread, so sounds play in order and the context never sees two calls at once.
    m_worker.setMaxThreadCount(1);
    if (ca_context_create(&m_context) != CA_SUCCESS) {
        m_context = nullptr;
        return;
    }
    ca_context_change_props(m_context, CA_PROP_APPLICATION_NAME, AppIdentity::name, CA_PROP_APPLICATION_ID,
        AppIdentity::id, nullptr);
}

CanberraSound::~CanberraSound()
{
    // Queued plays use the raw context, so they must finish before it is destroyed.
    m_worker.waitForDone();
    if (m_context)
        ca_context_destroy(m_context);
}

// libcanberra takes the volume in decibels.
void CanberraSound::play(const QString &name, double volume)
{
    // The negated comparison also rejects NaN.
    if (!m_context || !(volume > 0))
        return;
    const QByteArray event = name.toUtf8();
    // Clamped to 1, so 0 dB at most: 0.5 gives "-6.02".
    const QByteArray decibels = QByteArray::number(20 * std::log10(std::min(volume, 1.0)), 'f', 2);
    (void)QtConcurrent::run(&m_worker, [context = m_context, event, decibels] {
        ca_context_play(context, 0, CA_PROP_EVENT_ID, event.constData(), CA_PROP_CANBERRA_VOLUME,
            decibels.constData(), nullptr);
    });
}

// The module's entry, for DeferredSound.
extern "C" Q_DECL_EXPORT SoundPort *vantoCreateCanberraSound()
{
    return new CanberraSound;
}
