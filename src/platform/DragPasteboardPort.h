#pragma once

#include <QtGlobal>

// The drag-and-drop pasteboard of other applications. The change count grows by
// one whenever another application starts a drag.
class DragPasteboardPort {
public:
    virtual ~DragPasteboardPort() = default;

    virtual quint64 changeCount() const = 0;
    // Whether the current drag carries at least one local file.
    virtual bool containsFileURL() const = 0;
};
