#pragma once

#include "platform/ArchiverPort.h"

// ZIP archives through libarchive, streamed: each file is read in small
// blocks straight into the archive, so memory stays flat whatever the size.
// Large archives get Zip64 entries as libarchive needs them.
class LibarchiveZip final : public ArchiverPort {
public:
    bool zip(const QString &source, int outputFd) override;
};
