/*
 * Runs HTTP GET requests on a QNetworkAccessManager. Each request gets an id, a transfer time-out
 * and optional extra CA certificates. Open replies are kept by id, so that cancel() and the
 * destructor can abort them. A finished handler reports to done only while its id is still listed.
 * A body above maxBodyBytes aborts the transfer and reports it as failed.
 */
#include "platform/linux/NetworkHttpClient.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>

NetworkHttpClient::NetworkHttpClient(int timeoutMs) : m_timeoutMs(timeoutMs) { }

// A reply's own signals also carry Qt's abort to the connection's thread, so
// they stay connected; a reply no longer listed finishes unheard.
NetworkHttpClient::~NetworkHttpClient()
{
    const auto replies = std::exchange(m_replies, {});
    // QPointer skips replies that Qt has already destroyed.
    for (const QPointer<QNetworkReply> &reply : replies) {
        if (reply)
            reply->abort();
    }
}

void NetworkHttpClient::addCaCertificates(const QList<QSslCertificate> &certificates)
{
    m_extraCas << certificates;
}

HttpClient::RequestId NetworkHttpClient::get(const QUrl &url, std::function<void(const Result &)> done)
{
    // Ids start at 1 and are never reused within one client.
    const RequestId id = ++m_lastId;
    QNetworkRequest request(url);
    request.setTransferTimeout(m_timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (!m_extraCas.isEmpty()) {
        // The system defaults are copied for each request and extended, so the extra authorities
        // add to the system's and replace none.
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificates(m_extraCas);
        request.setSslConfiguration(ssl);
    }
    QNetworkReply *reply = m_manager.get(request);
    m_replies.insert(id, reply);
    // The flag is shared by both handlers: the abort in readyRead ends in finished, which must
    // then report a failure.
    auto tooLarge = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, tooLarge] {
        if (reply->bytesAvailable() > maxBodyBytes && !*tooLarge) {
            *tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, id, reply, tooLarge, done] {
        // A request that was cancelled, or dropped by the destructor, is no longer listed, so done
        // is never called for it.
        if (!m_replies.contains(id))
            return;
        m_replies.remove(id);
        Result result;
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // An error answer of the server is still an answer; below 200 the
        // exchange itself broke (refused, closed mid-body, timed out).
        const int error = reply->error();
        // Example: a 404 is reported by Qt as ContentNotFoundError (203), with status 404, so it
        // comes back transportOk with its body.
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
    // take() also unlists the id, so the finished handler stays silent. An unknown id gives a null
    // pointer and nothing happens.
    const QPointer<QNetworkReply> reply = m_replies.take(id);
    if (reply) {
        reply->abort();
        reply->deleteLater();
    }
}
