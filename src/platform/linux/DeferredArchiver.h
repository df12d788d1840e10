#pragma once

#include "platform/ArchiverPort.h"

#include <QLibrary>
#include <memory>
#include <mutex>

// The ZIP writer, loaded from its module on the first archive: libarchive and
// its compressors are not needed until someone compresses a file. Without the
// module no archive is made, and the failure says so.
class DeferredArchiver final : public ArchiverPort {
public:
    explicit DeferredArchiver(const QString &modulePath);

    bool zip(const QString &source, int outputFd) override;

private:
    ArchiverPort *port();

    QLibrary m_module;
    std::unique_ptr<ArchiverPort> m_port;
    std::once_flag m_loaded;
};
