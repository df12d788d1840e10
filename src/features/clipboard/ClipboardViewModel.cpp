/*
 * Feeds the Clipboard tab from the service. It turns service changes into QML property signals and
 * marks the card copied last for confirmationSeconds.
 */
#include "features/clipboard/ClipboardViewModel.h"

#include "features/clipboard/ClipboardItemsModel.h"
#include "features/clipboard/ClipboardService.h"
#include "shared/AppSettings.h"

ClipboardViewModel::ClipboardViewModel(ClipboardService &service, Clock &clock, QObject *parent)
    : QObject(parent), m_service(service), m_items(new ClipboardItemsModel(service, clock, this)),
      m_confirmation(clock, this), m_wasEmpty(service.items().isEmpty())
{
    connect(&m_service.settings(), &AppSettings::keepsClipboardHistoryChanged, this,
        &ClipboardViewModel::isHistoryOnChanged);
    connect(&m_service, &ClipboardService::itemsChanged, this, [this] {
        // m_wasEmpty holds the previous state, so isEmptyChanged fires only when emptiness flips,
        // not on every history change.
        if (std::exchange(m_wasEmpty, isEmpty()) != isEmpty())
            Q_EMIT isEmptyChanged();
    });
}

bool ClipboardViewModel::isHistoryOn() const
{
    return m_service.settings().keepsClipboardHistory();
}

bool ClipboardViewModel::isEmpty() const
{
    return m_service.items().isEmpty();
}

QString ClipboardViewModel::recentlyCopiedText() const
{
    // QML receives the id without braces, or an empty string when no card is marked.
    return m_recentlyCopiedID.isNull() ? QString() : m_recentlyCopiedID.toString(QUuid::WithoutBraces);
}

// A card's time is read when the tab shows, not kept up on a timer.
void ClipboardViewModel::setOnScreen(bool onScreen)
{
    // Times are refreshed only when the list goes from hidden to shown, not while it stays on
    // screen.
    const bool showing = onScreen && !m_items->isShown();
    m_items->setShown(onScreen);
    if (showing)
        m_items->refreshTimes();
}

void ClipboardViewModel::copy(const QString &itemId)
{
    m_service.copy(QUuid(itemId));
    const auto &items = m_service.items();
    // The service puts the copied entry back at the top under a new id, so the first item's id is
    // the one to mark.
    setRecentlyCopiedID(items.isEmpty() ? QUuid() : items.first().id);
    m_confirmation.start(confirmationSeconds, [this] { setRecentlyCopiedID({}); });
}

void ClipboardViewModel::remove(const QString &itemId)
{
    m_service.remove(QUuid(itemId));
}

void ClipboardViewModel::clear()
{
    m_service.clear();
}

void ClipboardViewModel::turnOn()
{
    m_service.settings().setKeepsClipboardHistory(true);
}

void ClipboardViewModel::setRecentlyCopiedID(const QUuid &id)
{
    // The check keeps the model update and the signal from repeating when the id is unchanged.
    if (m_recentlyCopiedID == id)
        return;
    m_recentlyCopiedID = id;
    m_items->setRecentlyCopied(id);
    Q_EMIT recentlyCopiedIDChanged();
}
