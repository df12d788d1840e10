#pragma once

#include <QString>
#include <functional>
#include <optional>

// A reply to one conversation: to the chat when it has one, else to the
// sender's handle on the SMS or the iMessage account.
struct ReplyRequest {
    QString text;
    std::optional<QString> chatGUID;
    QString handle;
    bool isSMS = false;

    bool operator==(const ReplyRequest &) const = default;
};

// Hands replies to the messaging application.
class MessageSenderPort {
public:
    virtual ~MessageSenderPort() = default;

    // False where no application can send them.
    virtual bool canSend() const = 0;
    // `done` runs on the main thread with whether the application took it.
    virtual void send(const ReplyRequest &reply, std::function<void(bool accepted)> done) = 0;
};
