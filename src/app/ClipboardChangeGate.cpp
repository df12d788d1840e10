/*
 * Blocks the clipboard's change signals unless some followed island shows its content, checking
 * again on construction, on each follow and on each visibility change.
 */
#include "app/ClipboardChangeGate.h"

#include "notch/NotchViewModel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>

ClipboardChangeGate::ClipboardChangeGate()
{
    update();
}

void ClipboardChangeGate::follow(NotchViewModel &island)
{
    m_islands.append(&island);
    connect(&island, &NotchViewModel::isContentVisibleChanged, this, &ClipboardChangeGate::update);
    update();
}

void ClipboardChangeGate::update()
{
    // Islands destroyed since the last check are dropped here, as their QPointer has turned null.
    m_islands.removeAll(nullptr);
    const bool anyShown = std::any_of(m_islands.cbegin(), m_islands.cend(),
        [](const QPointer<NotchViewModel> &island) { return island && island->isContentVisible(); });
    QGuiApplication::clipboard()->blockSignals(!anyShown);
}
