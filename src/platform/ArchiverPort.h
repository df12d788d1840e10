#pragma once

#include <QString>

// Packs a file or folder into a ZIP archive written to an open file, keeping
// the source's own name as the top of the archive. Links are stored as links
// and never followed; only regular files are read (never pipes or devices);
// the output file itself is skipped should it lie inside the source. Blocks:
// call it off the main thread.
class ArchiverPort {
public:
    virtual ~ArchiverPort() = default;

    virtual bool zip(const QString &source, int outputFd) = 0;
};
