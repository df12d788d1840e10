#pragma once

#include "core/Clock.h"
#include "features/clipboard/ClipboardItem.h"

#include <QList>
#include <QObject>
#include <memory>

class AppSettings;
class ClipboardPort;
class ClipboardReader;

// The clipboard history, in memory only: texts, images and file lists the
// user copied, newest first. While keepsClipboardHistory is on it follows the
// clipboard's changes; entries marked as concealed never enter it.
class ClipboardService final : public QObject {
    Q_OBJECT
public:
    // Seconds from a change of the clipboard to the look at it.
    static constexpr double checkInterval = 1;

    ClipboardService(
        ClipboardPort &clipboard, AppSettings &settings, Clock &clock, QObject *parent = nullptr);
    ~ClipboardService() override;

    const QList<ClipboardItem> &items() const { return m_items; }
    AppSettings &settings() const { return m_settings; }
    bool isMonitoring() const { return m_monitoring; }
    quint64 lastChangeCount() const { return m_lastChangeCount; }
    qint64 bytesHeld() const;

    // Applies keepsClipboardHistory: off stops at once and clears the history.
    void updateMonitoring();
    // At quit: stops following the clipboard, keeping the history.
    void cancelCheck();

    // Puts the entry back on the clipboard and moves it to the top under a new identity.
    void copy(const QUuid &id);
    void remove(const QUuid &id);
    void clear();

Q_SIGNALS:
    void itemsChanged();

private:
    void scheduleCheck();
    void checkPasteboard();
    void captured(std::optional<ClipboardContent> content);
    void add(ClipboardContent content);
    void keepWithinBudget();
    void stopReading();

    ClipboardPort &m_clipboard;
    AppSettings &m_settings;
    Clock &m_clock;
    QList<ClipboardItem> m_items;
    bool m_monitoring = false;
    quint64 m_lastChangeCount = 0;
    Clock::TaskId m_check = 0;
    std::unique_ptr<ClipboardReader> m_reader;
};
