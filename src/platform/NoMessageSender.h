#pragma once

#include "platform/MessageSenderPort.h"

// For desktops without an application that sends iMessages and texts.
class NoMessageSender final : public MessageSenderPort {
public:
    bool canSend() const override { return false; }
    void send(const ReplyRequest &, std::function<void(bool)> done) override { done(false); }
};
