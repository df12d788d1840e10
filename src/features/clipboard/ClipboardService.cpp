/*
 * Keeps an in-memory history of what the user copies, newest first. A clipboard change starts a
 * one-second wait, and any changes during that wait fold into it. When the wait ends, a new change
 * count starts a ClipboardReader, and the reader's result comes back through captured. After each
 * addition the list is cut to maxItems, and entries are dropped until it fits the byte budget.
 * copy puts an entry back on the clipboard and records the new change count, so that write is
 * never read as a fresh copy.
 */
#include "features/clipboard/ClipboardService.h"

#include "features/clipboard/ClipboardBudget.h"
#include "features/clipboard/ClipboardFormats.h"
#include "features/clipboard/ClipboardReader.h"
#include "platform/ClipboardPort.h"
#include "shared/AppSettings.h"

ClipboardService::ClipboardService(
    ClipboardPort &clipboard, AppSettings &settings, Clock &clock, QObject *parent)
    : QObject(parent), m_clipboard(clipboard), m_settings(settings), m_clock(clock)
{
    connect(&m_clipboard, &ClipboardPort::changed, this, &ClipboardService::scheduleCheck);
}

ClipboardService::~ClipboardService()
{
    cancelCheck();
}

qint64 ClipboardService::bytesHeld() const
{
    qint64 total = 0;
    for (const ClipboardItem &item : m_items)
        total += ClipboardFormats::bytesHeld(item.content);
    return total;
}

void ClipboardService::updateMonitoring()
{
    if (!m_settings.keepsClipboardHistory()) {
        cancelCheck();
        clear();
        return;
    }
    // An already running monitor keeps its change count, so turning the setting on twice does not
    // skip a pending copy.
    if (m_monitoring)
        return;
    // Whatever is on the clipboard now stays out of the history.
    m_lastChangeCount = m_clipboard.changeCount();
    m_monitoring = true;
}

void ClipboardService::cancelCheck()
{
    m_monitoring = false;
    if (m_check != 0)
        m_clock.cancel(std::exchange(m_check, 0));
    stopReading();
}

// A change is looked at a second after it, and the changes meanwhile with it:
// a burst of copies is one entry, the last, read at most once a second.
void ClipboardService::scheduleCheck()
{
    // A pending check (m_check non-zero) already covers this change, so a burst of copies
    // schedules only one look.
    if (!m_monitoring || m_check != 0)
        return;
    m_check = m_clock.schedule(checkInterval, this, [this] {
        // The id is cleared before the check runs so that a change during the read can schedule
        // the next check.
        m_check = 0;
        checkPasteboard();
    });
}

void ClipboardService::checkPasteboard()
{
    const quint64 count = m_clipboard.changeCount();
    // An equal count means nothing new, for example after copy wrote an entry and recorded the
    // resulting count.
    if (count == m_lastChangeCount)
        return;
    m_lastChangeCount = count;
    // A read still running for an older change is dropped; only the newest content is wanted.
    stopReading();
    m_reader = std::make_unique<ClipboardReader>(
        m_clipboard, [this](std::optional<ClipboardContent> content) { captured(std::move(content)); });
    m_reader->start();
}

void ClipboardService::captured(std::optional<ClipboardContent> content)
{
    // The reader is done; it goes once this call has returned to it.
    m_reader.release()->deleteLater();
    // Monitoring may have stopped while the read ran; the content is then discarded.
    if (content && m_monitoring)
        add(std::move(*content));
}

void ClipboardService::stopReading()
{
    m_reader.reset();
}

void ClipboardService::add(ClipboardContent content)
{
    // An equal entry already in the history is removed first, so a repeated copy moves to the top
    // instead of appearing twice.
    m_items.removeIf([&content](const ClipboardItem &item) {
        return ClipboardFormats::duplicates(item.content, content);
    });
    m_items.prepend(ClipboardItem::make(std::move(content), m_clock.now()));
    while (m_items.size() > ClipboardBudget::maxItems)
        m_items.removeLast();
    keepWithinBudget();
    Q_EMIT itemsChanged();
}

void ClipboardService::keepWithinBudget()
{
    // The newest entry is never evicted, even when it alone is over the budget. Otherwise the
    // oldest image (index 0 excluded) goes first, and if there is none the oldest entry goes. For
    // example, [text, image, text] over budget loses the image at index 1.
    while (m_items.size() > 1 && bytesHeld() > ClipboardBudget::historyBytes) {
        qsizetype victim = m_items.size() - 1;
        for (qsizetype i = m_items.size() - 1; i > 0; --i) {
            if (std::holds_alternative<ClipboardImage>(m_items[i].content)) {
                victim = i;
                break;
            }
        }
        m_items.removeAt(victim);
    }
}

void ClipboardService::copy(const QUuid &id)
{
    const auto found = std::find_if(
        m_items.cbegin(), m_items.cend(), [&id](const ClipboardItem &item) { return item.id == id; });
    if (found == m_items.cend())
        return;
    // The content is copied out because the entry is removed from m_items below.
    const ClipboardContent content = found->content;
    // Any read in progress is dropped so that it cannot add older content on top of the restored
    // entry.
    stopReading();
    m_clipboard.write(content);
    m_lastChangeCount = m_clipboard.changeCount();
    m_items.removeIf([&id](const ClipboardItem &item) { return item.id == id; });
    m_items.prepend(ClipboardItem::make(content, m_clock.now()));
    Q_EMIT itemsChanged();
}

void ClipboardService::remove(const QUuid &id)
{
    if (m_items.removeIf([&id](const ClipboardItem &item) { return item.id == id; }) > 0)
        Q_EMIT itemsChanged();
}

void ClipboardService::clear()
{
    if (m_items.isEmpty())
        return;
    m_items.clear();
    Q_EMIT itemsChanged();
}
