#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// A received message as the Messages tab shows it; its identity is `id`.
struct IncomingMessage {
    qint64 id = 0;
    QString text;
    QDateTime date;
    QString senderHandle;
    QString senderName;
    std::optional<QString> chatGUID;
    std::optional<QString> chatName;
    bool isSMS = false;

    // The conversation it belongs to: its chat, else its sender.
    QString conversationKey() const { return chatGUID.value_or(senderHandle); }
    // The chat's name when it has one, else the sender's.
    QString conversationName() const { return chatName && !chatName->isEmpty() ? *chatName : senderName; }

    bool operator==(const IncomingMessage &) const = default;
};
