#pragma once

#include "core/DelayedAction.h"
#include "features/messages/IncomingMessage.h"
#include "features/messages/ThreadMessage.h"
#include "features/messages/ThreadRowsModel.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class MessagesService;

// The Messages tab: which state it shows, the conversation picked among the
// newest (by its key, so a new arrival never swaps the conversation a reply is
// being typed to), its thread, and the reply.
class MessagesViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by MessagesFeature")
    Q_PROPERTY(State state READ state NOTIFY changed)
    Q_PROPERTY(QString replyText READ replyText WRITE setReplyText NOTIFY replyTextChanged)
    Q_PROPERTY(SendState sendState READ sendState NOTIFY sendStateChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY sendStateChanged)
    Q_PROPERTY(bool showsReplyRow READ showsReplyRow CONSTANT)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY changed)
    Q_PROPERTY(int conversationCount READ conversationCount NOTIFY changed)
    Q_PROPERTY(QString positionText READ positionText NOTIFY changed)
    Q_PROPERTY(QString conversationName READ conversationName NOTIFY changed)
    Q_PROPERTY(QString initials READ currentInitials NOTIFY changed)
    Q_PROPERTY(QString dateText READ dateText NOTIFY changed)
    Q_PROPERTY(ThreadRowsModel *thread READ thread CONSTANT)
    // The bubble the thread scrolls to whenever another one is newest.
    Q_PROPERTY(qint64 newestMessageId READ newestMessageId NOTIFY newestMessageIdChanged)
    // Set by the view: whether the tab is on screen now (kept alive, it may not be).
    Q_PROPERTY(bool onScreen READ isOnScreen WRITE setOnScreen NOTIFY onScreenChanged)

public:
    enum class State { Off, NoAccess, Unavailable, Empty, Conversation };
    Q_ENUM(State)
    enum class SendState { Idle, Sending, Failed };
    Q_ENUM(SendState)

    static constexpr double reloadAfterSend = 0.7;

    MessagesViewModel(MessagesService &service, Clock &clock, QObject *parent = nullptr);

    State state() const;
    QString replyText() const { return m_replyText; }
    void setReplyText(const QString &text);
    SendState sendState() const { return m_sendState; }
    bool canSend() const;
    bool showsReplyRow() const;
    int selectedIndex() const { return m_selectedIndex; }
    int conversationCount() const;
    QString positionText() const;
    std::optional<IncomingMessage> currentConversation() const;
    QString conversationName() const;
    QString currentInitials() const;
    QString dateText() const;
    // The shown conversation's messages, or its own message while its thread is not read.
    QList<ThreadMessage> currentThread() const;
    ThreadRowsModel *thread() { return &m_thread; }
    qint64 newestMessageId() const { return m_thread.newestId(); }
    bool isOnScreen() const { return m_onScreen; }
    void setOnScreen(bool onScreen);

    // The avatar's letters: empty when a symbol shows instead.
    static QString initials(const IncomingMessage &message);

    Q_INVOKABLE void onAppear();
    Q_INVOKABLE void checkAgain();
    Q_INVOKABLE void turnOn();
    Q_INVOKABLE void selectPrevious();
    Q_INVOKABLE void selectNext();
    Q_INVOKABLE void send();

Q_SIGNALS:
    void changed();
    void replyTextChanged();
    void sendStateChanged();
    void onScreenChanged();
    void newestMessageIdChanged();

private:
    void conversationsChanged();
    void serviceChanged();
    void latestConversationChanged();
    void pinShownConversation();
    void select(int index);
    void setSendState(SendState state);
    void loadCurrentThread();
    void updateThread();

    MessagesService &m_service;
    Clock &m_clock;
    DelayedAction m_reload;
    ThreadRowsModel m_thread {this};
    QString m_replyText;
    SendState m_sendState = SendState::Idle;
    int m_selectedIndex = 0;
    QString m_selectedKey;
    qint64 m_latestID = 0;
    bool m_onScreen = false;
    bool m_changedWhileHidden = false;
};
