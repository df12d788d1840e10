/*
 * Drives the Messages tab from MessagesService. It follows the service's recent-message, thread,
 * access and settings signals, and keeps the picked conversation by key, with an index to fall
 * back on. It rebuilds the thread bubbles it hands to ThreadRowsModel. Most getters work from the
 * service's conversations again on each call instead of caching them. A service change emits
 * changed at once, or sets a flag while the tab is hidden, and setOnScreen turns that flag into
 * one changed when the tab shows. Sending marks the state Sending, and on acceptance clears the
 * reply and reloads the thread after reloadAfterSend through m_reload.
 */
#include "features/messages/MessagesViewModel.h"

#include "features/messages/MessagesService.h"
#include "shared/AppSettings.h"
#include "shared/RelativeTime.h"

#include <QPointer>
#include <QTextBoundaryFinder>

MessagesViewModel::MessagesViewModel(MessagesService &service, Clock &clock, QObject *parent)
    : QObject(parent), m_service(service), m_clock(clock), m_reload(clock, this)
{
    // The thread model starts hidden because m_onScreen starts false; setOnScreen keeps the two in
    // step.
    m_thread.setShown(m_onScreen);
    connect(&m_thread, &ThreadRowsModel::newestIdChanged, this, &MessagesViewModel::newestMessageIdChanged);
    const QList<IncomingMessage> conversations = service.conversations();
    // Seeded with the newest id before the signals are connected, so the first
    // conversationsChanged compares against what is already shown and does not jump the selection
    // to index 0.
    m_latestID = conversations.isEmpty() ? 0 : conversations.first().id;
    connect(
        &service, &MessagesService::recentMessagesChanged, this, &MessagesViewModel::conversationsChanged);
    connect(&service, &MessagesService::threadsChanged, this, &MessagesViewModel::serviceChanged);
    connect(&service, &MessagesService::accessChanged, this, &MessagesViewModel::serviceChanged);
    connect(
        &service.settings(), &AppSettings::showsMessagesChanged, this, &MessagesViewModel::serviceChanged);
    // Turns the fallback pick (index 0 at first) into a key, so later reordering follows that
    // conversation.
    pinShownConversation();
    updateThread();
}

MessagesViewModel::State MessagesViewModel::state() const
{
    // The order matters: a switched-off feature outranks any access result, and Unknown or Granted
    // access falls through to Empty or Conversation.
    if (!m_service.settings().showsMessages())
        return State::Off;
    if (m_service.access() == MessagesService::Access::NeedsFullDiskAccess)
        return State::NoAccess;
    if (m_service.access() == MessagesService::Access::Unavailable)
        return State::Unavailable;
    return currentConversation() ? State::Conversation : State::Empty;
}

void MessagesViewModel::setReplyText(const QString &text)
{
    if (m_replyText == text)
        return;
    // canSend depends on the text, so it is compared before and after; typing "a" into an empty
    // box flips it from false to true and emits sendStateChanged once.
    const bool couldSend = canSend();
    m_replyText = text;
    Q_EMIT replyTextChanged();
    if (canSend() != couldSend)
        Q_EMIT sendStateChanged();
}

bool MessagesViewModel::canSend() const
{
    return m_sendState != SendState::Sending && !m_replyText.trimmed().isEmpty();
}

bool MessagesViewModel::showsReplyRow() const
{
    return m_service.canSend();
}

int MessagesViewModel::conversationCount() const
{
    return int(m_service.conversations().size());
}

QString MessagesViewModel::positionText() const
{
    const int count = conversationCount();
    // The index is clamped because the list may have shrunk under it: index 5 with 3 conversations
    // reads "3/3", and an empty list reads "0/0".
    return QStringLiteral("%1/%2").arg(std::min(count - 1, m_selectedIndex) + 1).arg(count);
}

// The conversation picked by key; once that one left the list, the one at the
// picked position, or the last.
std::optional<IncomingMessage> MessagesViewModel::currentConversation() const
{
    const QList<IncomingMessage> conversations = m_service.conversations();
    if (conversations.isEmpty())
        return std::nullopt;
    for (const IncomingMessage &conversation : conversations) {
        if (conversation.conversationKey() == m_selectedKey)
            return conversation;
    }
    // Index 4 in a list that is now 3 long gives the last, at index 2.
    return conversations.at(std::min<qsizetype>(m_selectedIndex, conversations.size() - 1));
}

QString MessagesViewModel::conversationName() const
{
    const auto current = currentConversation();
    return current ? current->conversationName() : QString();
}

QString MessagesViewModel::currentInitials() const
{
    const auto current = currentConversation();
    return current ? initials(*current) : QString();
}

QString MessagesViewModel::dateText() const
{
    const auto current = currentConversation();
    return current ? RelativeTime::format(current->date, m_clock.now()) : QString();
}

QList<ThreadMessage> MessagesViewModel::currentThread() const
{
    const auto current = currentConversation();
    if (!current)
        return {};
    const QList<ThreadMessage> messages = m_service.threads().value(current->conversationKey());
    if (!messages.isEmpty())
        return messages;
    // No thread read yet: a one-bubble thread is made from the conversation's own message, marked
    // as not from me.
    return {{current->id, current->text, current->date, false, current->senderName}};
}

// A hidden tab's bubbles take the new rows only when it shows again.
void MessagesViewModel::updateThread()
{
    const auto current = currentConversation();
    // A conversation counts as a group only when chatName is present and not empty; only then do
    // bubbles carry a sender name.
    const bool isGroup = current && current->chatName && !current->chatName->isEmpty();
    QList<ThreadRow> rows;
    for (const ThreadMessage &message : currentThread()) {
        // The accessible text names the writer: the translated "You: text" for my own messages,
        // "Sender: text" for others.
        const QString spoken = message.isFromMe
            ? tr("You: %1").arg(message.text)
            : QStringLiteral("%1: %2").arg(message.senderName, message.text);
        // Prepending reverses the order of currentThread, so the model gets its rows in the
        // opposite order.
        rows.prepend({message.id, message.text, message.isFromMe,
            isGroup && !message.isFromMe ? message.senderName : QString(), spoken});
    }
    m_thread.update(rows);
}

void MessagesViewModel::setOnScreen(bool onScreen)
{
    if (m_onScreen == onScreen)
        return;
    m_onScreen = onScreen;
    m_thread.setShown(onScreen);
    Q_EMIT onScreenChanged();
    // std::exchange reads and clears the flag in one step, so the change held back while hidden is
    // announced once.
    if (m_onScreen && std::exchange(m_changedWhileHidden, false))
        Q_EMIT changed();
}

// A hidden tab's header is not worked out again until it shows.
void MessagesViewModel::serviceChanged()
{
    // The thread model is updated even while hidden; the model's shown state decides when the
    // bubbles take it.
    updateThread();
    if (m_onScreen)
        Q_EMIT changed();
    else
        m_changedWhileHidden = true;
}

QString MessagesViewModel::initials(const IncomingMessage &message)
{
    QString letters;
    int pieces = 0;
    for (const QString &piece : message.conversationName().split(u' ', Qt::SkipEmptyParts)) {
        // The post-increment lets the first two words through and stops at the third: "Ada King
        // Lovelace" gives "AK".
        if (pieces++ == 2)
            break;
        // The first grapheme rather than the first QChar, so a letter with a combining mark or a
        // surrogate pair stays whole.
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, piece);
        const qsizetype end = graphemes.toNextBoundary();
        // An end of zero or less means no boundary was found, and the whole piece is taken.
        letters += piece.left(end > 0 ? end : piece.size());
    }
    const QList<uint> codePoints = letters.toUcs4();
    // A name that starts with a non-letter, such as "+1 555", gives an empty result.
    if (codePoints.isEmpty() || !QChar::isLetter(codePoints.first()))
        return QString();
    return letters.toUpper();
}

void MessagesViewModel::onAppear()
{
    // The order matters: checkAgain may start the service before it is asked for new messages. The
    // unread flag clears because the tab is now seen. Contacts access is asked for only once
    // Messages access is granted.
    checkAgain();
    m_service.checkForNewMessages();
    m_service.setHasUnread(false);
    loadCurrentThread();
    if (m_service.access() == MessagesService::Access::Granted && m_service.contacts().needsAccessRequest())
        m_service.contacts().requestAccessIfNeeded();
}

void MessagesViewModel::checkAgain()
{
    // Restarts the service only when the feature is on and access is not yet granted, so that a
    // retry after granting access takes effect.
    if (m_service.settings().showsMessages() && m_service.access() != MessagesService::Access::Granted)
        m_service.start();
}

void MessagesViewModel::turnOn()
{
    m_service.settings().setShowsMessages(true);
}

void MessagesViewModel::selectPrevious()
{
    // The stored index is first clamped to the last conversation: index 5 in a list of 3 steps
    // back to 1, and never below 0.
    select(std::max(std::min(m_selectedIndex, conversationCount() - 1) - 1, 0));
}

void MessagesViewModel::selectNext()
{
    // With no conversations, min gives -1 and max lifts it to 0.
    select(std::max(std::min(m_selectedIndex + 1, conversationCount() - 1), 0));
}

void MessagesViewModel::select(int index)
{
    const QList<IncomingMessage> conversations = m_service.conversations();
    m_selectedIndex = index;
    // An index past the end stores an empty key, so currentConversation falls back to the index.
    m_selectedKey = index < conversations.size() ? conversations.at(index).conversationKey() : QString();
    // Moving to another conversation drops any Sending or Failed state shown for the last one.
    setSendState(SendState::Idle);
    updateThread();
    Q_EMIT changed();
    loadCurrentThread();
}

void MessagesViewModel::send()
{
    const auto conversation = currentConversation();
    // Also stops a second send while one is in flight, since canSend is false during Sending.
    if (!canSend() || !conversation)
        return;
    const QString text = m_replyText.trimmed();
    setSendState(SendState::Sending);
    // The QPointer drops the callback if the view model is gone before the service answers. The
    // conversation is captured by value, so the reload hits the conversation replied to even if
    // the selection has moved.
    m_service.send(text, *conversation, [self = QPointer(this), conversation = *conversation](bool accepted) {
        if (!self)
            return;
        // On refusal the reply text is kept, so the user can try again.
        if (!accepted) {
            self->setSendState(SendState::Failed);
            return;
        }
        self->setReplyText(QString());
        self->setSendState(SendState::Idle);
        self->m_reload.start(
            reloadAfterSend, [self, conversation] { self->m_service.loadThread(conversation); });
    });
}

void MessagesViewModel::conversationsChanged()
{
    const QList<IncomingMessage> conversations = m_service.conversations();
    // Finds the picked key's new position; if the key has left the list, the index stays and the
    // fallback takes whatever is now there.
    for (qsizetype i = 0; i < conversations.size(); ++i) {
        if (conversations.at(i).conversationKey() == m_selectedKey)
            m_selectedIndex = int(i);
    }
    const qint64 latest = conversations.isEmpty() ? 0 : conversations.first().id;
    // A newest id of 0 means the list is empty; that is stored but never treated as a new arrival.
    if (std::exchange(m_latestID, latest) != latest && latest != 0)
        latestConversationChanged();
    // Pins the key again, in case the old key left and the fallback now shows another
    // conversation.
    pinShownConversation();
    serviceChanged();
}

void MessagesViewModel::pinShownConversation()
{
    if (const auto current = currentConversation())
        m_selectedKey = current->conversationKey();
}

// While a reply is being typed the picked conversation stays, wherever the
// list moved it. Only a tab on screen has shown the message to the user.
void MessagesViewModel::latestConversationChanged()
{
    // Any reply text, even spaces, keeps the current pick. The list cannot be empty here, because
    // the caller only comes when the newest id is not 0.
    if (m_replyText.isEmpty() && m_selectedIndex != 0) {
        m_selectedIndex = 0;
        m_selectedKey = m_service.conversations().first().conversationKey();
    }
    if (m_onScreen)
        m_service.setHasUnread(false);
    // Reloads the thread of whichever conversation is now picked, moved or not.
    loadCurrentThread();
}

void MessagesViewModel::setSendState(SendState state)
{
    if (m_sendState == state)
        return;
    m_sendState = state;
    Q_EMIT sendStateChanged();
}

void MessagesViewModel::loadCurrentThread()
{
    if (const auto current = currentConversation())
        m_service.loadThread(*current);
}
