#pragma once

#include <QtGlobal>

class DragPasteboardPort;

// Tells a file dragged from another application from a window being moved or
// text being dragged: only a drag that began after the last mouse down in
// another application and carries a file counts.
class FileDragDetector {
public:
    explicit FileDragDetector(DragPasteboardPort &pasteboard) : m_pasteboard(pasteboard) { }

    // A left mouse down in another application.
    void noteMouseDown();
    bool isNewFileDrag() const;
    quint64 changeCountAtMouseDown() const { return m_changeCountAtMouseDown; }

private:
    DragPasteboardPort &m_pasteboard;
    quint64 m_changeCountAtMouseDown = 0;
};
