/*
 * Records each reply and holds the latest callback until answer(). A second send before answering
 * replaces the earlier callback.
 */
#pragma once

#include "platform/MessageSenderPort.h"

#include <QList>

// Keeps each reply and its answer for the test to give.
class FakeMessageSender final : public MessageSenderPort {
public:
    bool canSend() const override { return sends; }
    void send(const ReplyRequest &reply, std::function<void(bool)> done) override
    {
        replies << reply;
        m_pending = std::move(done);
    }

    bool answer(bool accepted)
    {
        // Returning false tells the test there was nothing to answer.
        if (!m_pending)
            return false;
        // The slot is cleared before the call, so a callback that sends again stores its new
        // callback.
        std::exchange(m_pending, nullptr)(accepted);
        return true;
    }

    bool sends = true;
    QList<ReplyRequest> replies;

private:
    std::function<void(bool)> m_pending;
};
