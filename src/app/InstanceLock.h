#pragma once

#include <QLockFile>

// Keeps a second copy of the app from fighting over the hot key, the panels and
// the defaults file. The lock lives in a folder only the user may write to and
// goes away with the process, also after a crash.
class InstanceLock {
public:
    explicit InstanceLock(const QString &path = standardPath());

    // False when another running instance holds the lock.
    bool acquire();
    // For an end that skips destructors.
    void release();

    static QString standardPath();

private:
    QLockFile m_file;
};
