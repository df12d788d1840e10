/*
 * A drag pasteboard whose change count and file-URL flag the test sets by starting drags.
 */
#pragma once

#include "platform/DragPasteboardPort.h"

class FakeDragPasteboard final : public DragPasteboardPort {
public:
    quint64 changeCount() const override { return m_changeCount; }
    bool containsFileURL() const override { return m_fileURL; }

    // Another application starts a drag.
    void beginDrag(bool withFileURL)
    {
        // Each drag bumps the count, so a new drag can be noticed even when the flag stays the
        // same.
        ++m_changeCount;
        m_fileURL = withFileURL;
    }

private:
    quint64 m_changeCount = 0;
    bool m_fileURL = false;
};
