#include "platform/linux/NetworkHttpClient.h"

#include <QNetworkReply>
#include <QNetworkRequest>

NetworkHttpClient::NetworkHttpClient(int timeoutMs) : m_timeoutMs(timeoutMs) { }

NetworkHttpClient::~NetworkHttpClient()
{
    for (const QPointer<QNetworkReply> &reply : std::as_const(m_replies)) {
        if (reply) {
            reply->disconnect();
            reply->abort();
        }
    }
}

HttpClient::RequestId NetworkHttpClient::get(const QUrl &url, std::function<void(const Result &)> done)
{
    const RequestId id = ++m_lastId;
    QNetworkRequest request(url);
    request.setTransferTimeout(m_timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = m_manager.get(request);
    m_replies.insert(id, reply);
    auto tooLarge = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, tooLarge] {
        if (reply->bytesAvailable() > maxBodyBytes && !*tooLarge) {
            *tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, id, reply, tooLarge, done] {
        if (!m_replies.contains(id))
            return;
        m_replies.remove(id);
        Result result;
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // An error answer of the server is still an answer; below 200 the
        // exchange itself broke (refused, closed mid-body, timed out).
        const int error = reply->error();
        result.transportOk
            = !*tooLarge && (error == QNetworkReply::NoError || (error >= 200 && result.status > 0));
        if (result.transportOk)
            result.body = reply->readAll();
        reply->deleteLater();
        done(result);
    });
    return id;
}

void NetworkHttpClient::cancel(RequestId id)
{
    const QPointer<QNetworkReply> reply = m_replies.take(id);
    if (reply) {
        reply->disconnect();
        reply->abort();
        reply->deleteLater();
    }
}
