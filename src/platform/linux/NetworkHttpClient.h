#pragma once

#include "platform/HttpClient.h"

#include <QHash>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QSslCertificate>

class QNetworkReply;

// HttpClient over QNetworkAccessManager. Every request has a transfer
// time-out of its own, since Qt sets none, and a bounded body.
class NetworkHttpClient final : public HttpClient {
public:
    explicit NetworkHttpClient(int timeoutMs = 30000);
    ~NetworkHttpClient() override;
    NetworkHttpClient(const NetworkHttpClient &) = delete;
    NetworkHttpClient &operator=(const NetworkHttpClient &) = delete;

    // Trusted besides the system's authorities (a test server's own).
    void addCaCertificates(const QList<QSslCertificate> &certificates);

    RequestId get(const QUrl &url, std::function<void(const Result &)> done) override;
    void cancel(RequestId id) override;

private:
    void finish(RequestId id, QNetworkReply *reply, bool tooLarge);

    QNetworkAccessManager m_manager;
    int m_timeoutMs;
    QList<QSslCertificate> m_extraCas;
    RequestId m_lastId = 0;
    QHash<RequestId, QPointer<QNetworkReply>> m_replies;
};
