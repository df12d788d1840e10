/*
 * Watches the folder holding the database and passes its events through a coalescer to
 * folderChanged, which reopens a replaced or failed database or reads incoming rows after the last
 * seen ROWID. New rows go to the front of a recent list, newest first and cut to recentLimit, from
 * which conversations takes the newest message of each conversation; loaded threads are refreshed
 * on each change. Access, the unread mark, the recent list and the threads each signal only when
 * they really change.
 */
#include "features/messages/MessagesService.h"

#include "features/messages/MessageRowRules.h"
#include "platform/FolderWatchPort.h"
#include "shared/AppSettings.h"

#include <QFileInfo>
#include <QSet>

MessagesService::MessagesService(
    QString databasePath, AppSettings &settings, Clock &clock, Ports ports, QObject *parent)
    : QObject(parent), m_databasePath(std::move(databasePath)), m_settings(settings), m_ports(ports),
      m_contacts(ports.contacts),
      m_folderEvents(clock, this, folderLatency, folderSettle, [this] { folderChanged(); })
{
}

MessagesService::~MessagesService()
{
    stopWatching();
}

void MessagesService::setHasUnread(bool hasUnread)
{
    if (m_hasUnread == hasUnread)
        return;
    m_hasUnread = hasUnread;
    Q_EMIT hasUnreadChanged();
}

QList<IncomingMessage> MessagesService::conversations() const
{
    QList<IncomingMessage> list;
    QSet<QString> seen;
    for (const IncomingMessage &message : m_recentMessages) {
        // The list is newest first, so each conversation is represented by its newest message.
        if (!seen.contains(message.conversationKey())) {
            seen.insert(message.conversationKey());
            list << message;
        }
    }
    return list;
}

void MessagesService::applySettings()
{
    if (m_settings.showsMessages()) {
        start();
        return;
    }
    // Turning the feature off drops the connection, the list and the mark, and forgets the access
    // state.
    stopWatching();
    m_database.reset();
    setRecentMessages({});
    setHasUnread(false);
    setAccess(Access::Unknown);
}

// The folder stays watched whatever the outcome: a database that is missing,
// busy or unreadable now may be readable after the next change.
void MessagesService::start()
{
    if (m_database)
        return;
    const MessagesDatabase::FilesOnDisk before = MessagesDatabase::filesOnDisk(m_databasePath);
    MessagesDatabase::OpenResult opened = MessagesDatabase::open(m_databasePath);
    startWatching();
    if (auto *database = std::get_if<std::unique_ptr<MessagesDatabase>>(&opened)) {
        if (const std::optional<qint64> maximum = (*database)->maxRowID()) {
            m_database = std::move(*database);
            m_failedOn.reset();
            // Starts from the current maximum, so messages already present are never reported as
            // new.
            m_lastSeenRowID = *maximum;
            setAccess(Access::Granted);
            m_contacts.prepare();
            return;
        }
    }
    const MessagesDatabase::FilesOnDisk after = MessagesDatabase::filesOnDisk(m_databasePath);
    // Files that did not change during a failed attempt are remembered, and folderChanged skips
    // later events until they differ; if they changed meanwhile, the next event tries again.
    m_failedOn = before == after ? std::optional(after) : std::nullopt;
    const auto *failure = std::get_if<MessagesDatabase::OpenFailure>(&opened);
    // A busy database keeps its state.
    if (failure && *failure == MessagesDatabase::OpenFailure::Busy)
        return;
    const bool missing = failure && *failure == MessagesDatabase::OpenFailure::Missing;
    // A database that opened but gave no maximum row also lands here, as NeedsFullDiskAccess.
    setAccess(missing ? Access::Unavailable : Access::NeedsFullDiskAccess);
}

void MessagesService::startWatching()
{
    if (m_watching)
        return;
    m_watching = m_ports.folderWatch.watch(
        QFileInfo(m_databasePath).absolutePath(), [this] { m_folderEvents.signal(); });
}

void MessagesService::stopWatching()
{
    if (!m_watching)
        return;
    m_ports.folderWatch.unwatch();
    // Cancelled too, so a coalesced event still waiting cannot reach folderChanged after the watch
    // ends.
    m_folderEvents.cancel();
    m_watching = false;
}

void MessagesService::close()
{
    stopWatching();
    m_database.reset();
}

// A database deleted or replaced while open is let go and opened afresh,
// which tells a new file from a missing one.
void MessagesService::folderChanged()
{
    if (m_database && !m_database->isStillAtPath())
        m_database.reset();
    if (!m_database) {
        // Without a database, a retry waits for the files to differ from those of the last
        // failure.
        if (!m_failedOn || *m_failedOn != MessagesDatabase::filesOnDisk(m_databasePath))
            start();
        return;
    }
    checkForNewMessages();
}

void MessagesService::checkForNewMessages()
{
    if (!m_database)
        return;
    const std::vector<MessagesDatabase::Row> rows = m_database->incomingRows(m_lastSeenRowID, recentLimit);
    if (!rows.empty()) {
        m_lastSeenRowID = rows.back().rowID;
        QList<IncomingMessage> messages;
        // Rows come oldest first; prepending turns 101, 102, 103 into 103, 102, 101, so 103 is
        // both the new last seen ROWID and the message handed to onNewMessage.
        for (const MessagesDatabase::Row &row : rows)
            messages.prepend(incomingMessage(row));
        const IncomingMessage newest = messages.first();
        // Older messages follow the new ones, then the whole list is cut to recentLimit.
        messages << m_recentMessages;
        // Marked first: a tab that is showing clears the mark as the list changes.
        setHasUnread(true);
        setRecentMessages(messages.mid(0, recentLimit));
        if (onNewMessage)
            onNewMessage(newest);
    }
    // Runs even without new incoming rows, since threads also hold sent messages, which
    // incomingRows leaves out.
    refreshThreads();
}

void MessagesService::refreshThreads()
{
    const QList<IncomingMessage> current = conversations();
    QList<IncomingMessage> loaded;
    QSet<QString> keys;
    for (const IncomingMessage &conversation : current) {
        keys.insert(conversation.conversationKey());
        // Only conversations whose thread is already loaded are reloaded here.
        if (m_threads.contains(conversation.conversationKey()))
            loaded << conversation;
    }
    for (const IncomingMessage &conversation : loaded)
        loadThread(conversation);
    const qsizetype before = m_threads.size();
    // Threads of conversations that left the recent list are dropped, with one signal for all
    // removals.
    m_threads.removeIf([&keys](const auto &entry) { return !keys.contains(entry.key()); });
    if (m_threads.size() != before)
        Q_EMIT threadsChanged();
}

void MessagesService::loadThread(const IncomingMessage &message)
{
    if (!m_database)
        return;
    QList<ThreadMessage> thread;
    for (const MessagesDatabase::ThreadRow &row :
        m_database->threadRows(message.chatGUID, message.senderHandle, threadLimit))
        thread.prepend(threadMessage(row));
    const QString key = message.conversationKey();
    const auto existing = m_threads.constFind(key);
    // An unchanged thread keeps its entry and raises no signal.
    if (existing != m_threads.cend() && *existing == thread)
        return;
    m_threads.insert(key, thread);
    Q_EMIT threadsChanged();
}

bool MessagesService::canSend() const
{
    return m_ports.sender.canSend();
}

ReplyRequest MessagesService::makeReplyRequest(const QString &text, const IncomingMessage &message)
{
    return {text, message.chatGUID, message.senderHandle, message.isSMS};
}

void MessagesService::send(
    const QString &text, const IncomingMessage &message, std::function<void(bool accepted)> done)
{
    m_ports.sender.send(makeReplyRequest(text, message), std::move(done));
}

void MessagesService::setAccess(Access access)
{
    if (m_access == access)
        return;
    m_access = access;
    Q_EMIT accessChanged();
}

void MessagesService::setRecentMessages(QList<IncomingMessage> messages)
{
    if (m_recentMessages == messages)
        return;
    m_recentMessages = std::move(messages);
    Q_EMIT recentMessagesChanged();
}

IncomingMessage MessagesService::incomingMessage(const MessagesDatabase::Row &row)
{
    const QString handle = row.handle.value_or(QString());
    const std::optional<QString> chatName
        = row.chatName ? std::optional(MessageRowRules::capped(*row.chatName)) : std::nullopt;
    // The sender's name is the contact name when one is found, else the handle itself, capped like
    // the text; SMS is recognised from the service column.
    return {row.rowID, MessageRowRules::displayText(row.text, row.attributedBody),
        MessageRowRules::date(row.date), handle,
        MessageRowRules::capped(m_contacts.displayName(handle).value_or(handle)), row.chatGUID, chatName,
        row.service == QStringLiteral("SMS")};
}

ThreadMessage MessagesService::threadMessage(const MessagesDatabase::ThreadRow &row)
{
    const QString handle = row.handle.value_or(QString());
    return {row.rowID, MessageRowRules::displayText(row.text, row.attributedBody),
        MessageRowRules::date(row.date), row.isFromMe,
        handle.isEmpty() ? QString()
                         : MessageRowRules::capped(m_contacts.displayName(handle).value_or(handle))};
}
