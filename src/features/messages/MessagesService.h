#pragma once

#include "features/messages/ContactNameResolver.h"
#include "features/messages/EventCoalescer.h"
#include "features/messages/IncomingMessage.h"
#include "features/messages/MessagesDatabase.h"
#include "features/messages/ThreadMessage.h"
#include "platform/MessageSenderPort.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <functional>
#include <memory>

class AppSettings;
class ContactsPort;
class FolderWatchPort;

// The Messages feature's model: while showsMessages is on it keeps the
// database open, watches its folder, and keeps the newest incoming messages,
// the unread flag and the threads the Messages tab looked at.
class MessagesService : public QObject {
    Q_OBJECT
    Q_PROPERTY(Access access READ access NOTIFY accessChanged)
    Q_PROPERTY(bool hasUnread READ hasUnread NOTIFY hasUnreadChanged)

public:
    // `unavailable`: this computer has no Messages database at all.
    enum class Access { Unknown, Granted, NeedsFullDiskAccess, Unavailable };
    Q_ENUM(Access)

    struct Ports {
        FolderWatchPort &folderWatch;
        ContactsPort &contacts;
        MessageSenderPort &sender;
    };

    static constexpr int recentLimit = 20;
    static constexpr int threadLimit = 6;
    static constexpr double folderLatency = 0.4;
    // A writer's commit can become visible after the last change it makes in
    // the folder: the folder is read once more this long after a burst.
    static constexpr double folderSettle = 2;

    MessagesService(
        QString databasePath, AppSettings &settings, Clock &clock, Ports ports, QObject *parent = nullptr);
    ~MessagesService() override;

    AppSettings &settings() const { return m_settings; }
    ContactNameResolver &contacts() { return m_contacts; }
    Access access() const { return m_access; }
    const QList<IncomingMessage> &recentMessages() const { return m_recentMessages; }
    bool hasUnread() const { return m_hasUnread; }
    void setHasUnread(bool hasUnread);
    const QHash<QString, QList<ThreadMessage>> &threads() const { return m_threads; }
    // The newest message of each conversation, newest first.
    QList<IncomingMessage> conversations() const;

    // Called once per batch of new messages with the newest, after the list
    // and the unread flag were updated.
    std::function<void(const IncomingMessage &)> onNewMessage;

    void applySettings();
    void start();
    void stopWatching();
    // At quit: no more watching, and the database closed.
    void close();
    void checkForNewMessages();
    void loadThread(const IncomingMessage &message);

    bool canSend() const;
    static ReplyRequest makeReplyRequest(const QString &text, const IncomingMessage &message);
    void send(const QString &text, const IncomingMessage &message, std::function<void(bool accepted)> done);

Q_SIGNALS:
    void accessChanged();
    void hasUnreadChanged();
    void recentMessagesChanged();
    void threadsChanged();

private:
    void startWatching();
    void folderChanged();
    void setAccess(Access access);
    void setRecentMessages(QList<IncomingMessage> messages);
    void refreshThreads();
    IncomingMessage incomingMessage(const MessagesDatabase::Row &row);
    ThreadMessage threadMessage(const MessagesDatabase::ThreadRow &row);

    QString m_databasePath;
    AppSettings &m_settings;
    Ports m_ports;
    ContactNameResolver m_contacts;
    EventCoalescer m_folderEvents;
    Access m_access = Access::Unknown;
    QList<IncomingMessage> m_recentMessages;
    bool m_hasUnread = false;
    QHash<QString, QList<ThreadMessage>> m_threads;
    std::unique_ptr<MessagesDatabase> m_database;
    qint64 m_lastSeenRowID = 0;
    bool m_watching = false;
    // The files as they were when opening last failed: a change in the folder
    // that left them so (a connection closing) is not worth another try.
    std::optional<MessagesDatabase::FilesOnDisk> m_failedOn;
};
