#include "platform/linux/DeferredArchiver.h"

#include "platform/linux/ModulePort.h"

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
        m_port = portFromModule<ArchiverPort>(m_module, "vantoCreateLibarchiveZip", "Compressing to ZIP");
    });
    return m_port.get();
}
