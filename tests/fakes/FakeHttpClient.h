/*
 * Each get() stores its callback under a rising id in an ordered map, so index 0 is always the
 * oldest outstanding request. Tests answer requests by index, fail their transport, or count
 * cancellations.
 */
#pragma once

#include "platform/HttpClient.h"

#include <QList>
#include <map>

// Requests wait until the test answers them, in any order.
class FakeHttpClient final : public HttpClient {
public:
    RequestId get(const QUrl &url, std::function<void(const Result &)> done) override
    {
        const RequestId id = ++m_lastId;
        m_pending.emplace(id, Pending {url, std::move(done)});
        urls << url;
        return id;
    }
    void cancel(RequestId id) override
    {
        // Only cancelling an id that is still pending is counted; repeated or already-answered ids
        // change nothing.
        if (m_pending.erase(id))
            ++cancelled;
    }

    qsizetype pendingCount() const { return qsizetype(m_pending.size()); }
    // Precondition: index is below pendingCount().
    QUrl pendingUrl(qsizetype index = 0) const { return std::next(m_pending.begin(), index)->second.url; }
    // Answers the index-th pending request, oldest first.
    void answer(qsizetype index, const QByteArray &body, int status = 200, bool transportOk = true)
    {
        auto found = std::next(m_pending.begin(), index);
        // The callback is moved out and its entry erased before it runs, so a callback that issues
        // or cancels requests sees the map without this one.
        auto done = std::move(found->second.done);
        m_pending.erase(found);
        done({transportOk, status, body});
    }
    void answer(const QByteArray &body) { answer(0, body); }
    // A transport failure is reported as status 0 with an empty body.
    void failTransport(qsizetype index = 0) { answer(index, {}, 0, false); }

    QList<QUrl> urls;
    int cancelled = 0;

private:
    struct Pending {
        QUrl url;
        std::function<void(const Result &)> done;
    };
    RequestId m_lastId = 0;
    std::map<RequestId, Pending> m_pending;
};
