#pragma once

#include <QDateTime>
#include <QString>

// One message of a conversation, sent or received; its identity is `id`.
struct ThreadMessage {
    qint64 id = 0;
    QString text;
    QDateTime date;
    bool isFromMe = false;
    QString senderName;

    bool operator==(const ThreadMessage &) const = default;
};
