#include "platform/linux/DeferredArchiver.h"

#include "LayerLog.h"

#include <QDebug>

DeferredArchiver::DeferredArchiver(const QString &modulePath) : m_module(modulePath) { }

bool DeferredArchiver::zip(const QString &source, int outputFd)
{
    ArchiverPort *archiver = port();
    return archiver && archiver->zip(source, outputFd);
}

// Archives are made on worker threads: the first to ask loads the module.
ArchiverPort *DeferredArchiver::port()
{
    std::call_once(m_loaded, [this] {
        using Create = ArchiverPort *(*)();
        const auto create = reinterpret_cast<Create>(m_module.resolve("vantoCreateLibarchiveZip"));
        if (!create) {
            qCWarning(layerLog).noquote() << "Compressing to ZIP unavailable:" << m_module.errorString();
            return;
        }
        m_port.reset(create());
    });
    return m_port.get();
}
