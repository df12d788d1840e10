/*
 * Saves the pasteboard's change count at each mouse down. A later drag counts as new only if that
 * count has moved since and the pasteboard holds a file URL.
 */
#include "notch/FileDragDetector.h"

#include "platform/DragPasteboardPort.h"

void FileDragDetector::noteMouseDown()
{
    m_changeCountAtMouseDown = m_pasteboard.changeCount();
}

bool FileDragDetector::isNewFileDrag() const
{
    return m_pasteboard.changeCount() != m_changeCountAtMouseDown && m_pasteboard.containsFileURL();
}
