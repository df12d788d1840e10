#pragma once

#include <QByteArray>
#include <QUrl>
#include <functional>

// Plain GET requests without authentication, answered on the main thread.
// `done` runs exactly once unless the request is cancelled first; a body that
// would grow beyond `maxBodyBytes` ends the request as a transport failure.
class HttpClient {
public:
    using RequestId = quint64;

    struct Result {
        bool transportOk = false;
        int status = 0;
        QByteArray body;
    };

    static constexpr qint64 maxBodyBytes = 1024 * 1024;

    virtual ~HttpClient() = default;

    virtual RequestId get(const QUrl &url, std::function<void(const Result &)> done) = 0;
    virtual void cancel(RequestId id) = 0;
};
