/*
 * Loads one artwork at a time: load() tags each request with the current generation, then answers
 * from the cache, downloads over HTTPS, or marks a local file to be read on a pool thread.
 * Downloads and files both reach pump(), which hands the request to startDecoding only while a
 * pool thread is idle. Results return through finish(), which drops any generation but the current
 * one, caches non-null images and calls done. cancel() bumps the generation, so outstanding
 * replies and worker results are ignored.
 */
#include "platform/linux/ArtworkLoader.h"

#include "platform/linux/ArtworkDecoder.h"

#include <QBuffer>
#include <QNetworkReply>
#include <QTimer>

namespace {

bool isFile(const QUrl &url)
{
    return url.scheme() == QLatin1String("file") && url.isLocalFile();
}

bool isHttps(const QUrl &url)
{
    return url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

}

ArtworkLoader::ArtworkLoader(QObject *parent)
    : QObject(parent), m_pool(new QThreadPool), m_shared(std::make_shared<Shared>())
{
    m_pool->setMaxThreadCount(threadCount);
}

ArtworkLoader::~ArtworkLoader()
{
    // Cancelling first lets running workers see they are abandoned; clear() drops jobs that have
    // not begun.
    cancel();
    m_pool->clear();
    // A pool with a thread still at work is left to the end of the process:
    // deleting it would wait for that thread, which may never come back.
    if (m_pool->activeThreadCount() == 0)
        delete m_pool;
}

void ArtworkLoader::addCaCertificates(const QList<QSslCertificate> &certificates)
{
    m_extraCas << certificates;
}

QSslConfiguration ArtworkLoader::sslConfiguration() const
{
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.addCaCertificates(m_extraCas);
    return ssl;
}

void ArtworkLoader::cancel()
{
    // Workers poll this through abandoned(), and finish() drops any result carrying an older
    // number.
    ++m_shared->newest;
    m_request.reset();
    if (QNetworkReply *reply = m_reply.data()) {
        // Cleared first, and m_request is already reset, so a finished signal raised by abort
        // finds nothing to answer.
        m_reply.clear();
        reply->abort();
        reply->deleteLater();
    }
}

void ArtworkLoader::load(const QUrl &url, std::function<void(QImage)> done)
{
    cancel();
    const quint64 generation = m_shared->newest;
    m_request = Request {generation, url, std::move(done), {}, false};
    // Only HTTPS results are reused by URL alone; a file URL always goes to a thread, where its
    // stamp decides whether the cached image still holds.
    if (isHttps(url) && url == m_cachedUrl) {
        finishLater(generation, m_cachedImage);
    } else if (isHttps(url)) {
        download();
    } else if (isFile(url)) {
        m_request->waitsForThread = true;
        schedulePump();
    } else {
        // Any other scheme, plain http included, gets a null image, still delivered later so done
        // never runs inside load().
        finishLater(generation, {});
    }
}

void ArtworkLoader::download()
{
    QNetworkRequest request(m_request->url);
    request.setSslConfiguration(sslConfiguration());
    request.setTransferTimeout(int(m_timeout.count()));
    // Redirects are followed except to a less safe scheme, such as from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (!m_network)
        m_network = std::make_unique<QNetworkAccessManager>();
    QNetworkReply *reply = m_network->get(request);
    m_reply = reply;
    // The transfer timeout only notices silence; a server that trickles is cut off here.
    QTimer::singleShot(2 * m_timeout, reply, &QNetworkReply::abort);
    // total is -1 while the size is unknown, so then only bytes received cut the reply off; a
    // declared size over maxBytes aborts at once.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > maxBytes || total > maxBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this,
        [this, reply, generation = m_request->generation] { onDownloaded(reply, generation); });
}

void ArtworkLoader::onDownloaded(QNetworkReply *reply, quint64 generation)
{
    // Deleted on every path, stale or not.
    reply->deleteLater();
    if (!m_request || m_request->generation != generation)
        return;
    m_reply.clear();
    if (reply->error() != QNetworkReply::NoError) {
        finish(generation, {});
        return;
    }
    // Decoding stays off this thread; pump() starts it now or leaves the request waiting for a
    // free thread.
    m_request->body = reply->readAll();
    m_request->waitsForThread = true;
    pump();
}

// Loads asked for within one turn of the event loop collapse into the last one.
void ArtworkLoader::schedulePump()
{
    // A second load in the same turn only replaces m_request, and the one queued pump then serves
    // the newest.
    if (m_pumpScheduled)
        return;
    m_pumpScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_pumpScheduled = false;
        pump();
    });
}

void ArtworkLoader::pump()
{
    // With no free thread waitsForThread stays true, and the pump() after some decode finishes
    // tries again.
    if (m_request && m_request->waitsForThread && startDecoding(*m_request))
        m_request->waitsForThread = false;
}

// Runs only when a thread is free; otherwise the request waits, and a thread
// that finishes calls pump again.
bool ArtworkLoader::startDecoding(Request &request)
{
    const quint64 generation = request.generation;
    // The worker gets copies and the shared state, never this, so it may outlive the loader.
    std::function<Outcome()> work = [shared = m_shared, generation, url = request.url, body = request.body,
                                        cached = m_cachedUrl == request.url ? m_cachedStamp : std::nullopt] {
        const auto abandoned = [&shared, generation] { return shared->newest != generation; };
        if (abandoned())
            return Outcome {};
        if (!isFile(url)) {
            QBuffer buffer;
            buffer.setData(body);
            buffer.open(QIODevice::ReadOnly);
            ++shared->decodes;
            return Outcome {ArtworkDecoder::decode(buffer, maxBytes, maxSide, abandoned), {}, false};
        }
        auto file = ArtworkFile::open(url.toLocalFile(), maxBytes);
        if (!file)
            return Outcome {};
        // Same device, inode, size and modification time as the cached image, so the file is not
        // decoded again.
        if (cached && *cached == file->stamp())
            return Outcome {{}, cached, true};
        ++shared->decodes;
        return Outcome {
            ArtworkDecoder::decode(file->device(), maxBytes, maxSide, abandoned), file->stamp(), false};
    };
    return start<Outcome>(
        std::move(work),
        [this, generation](Outcome outcome) {
            finish(generation, outcome);
            pump();
        },
        true);
}

void ArtworkLoader::finish(quint64 generation, const Outcome &outcome)
{
    if (!m_request || m_request->generation != generation)
        return;
    // Cleared before done runs, so done may call load() without its new request being overwritten.
    const Request request = std::exchange(m_request, std::nullopt).value();
    if (outcome.unchanged) {
        request.done(m_cachedImage);
        return;
    }
    // Only non-null images enter the cache; a failure leaves the last good image, URL and stamp in
    // place.
    if (!outcome.image.isNull()) {
        m_cachedUrl = request.url;
        m_cachedStamp = outcome.stamp;
        m_cachedImage = outcome.image;
    }
    request.done(outcome.image);
}

void ArtworkLoader::finishLater(quint64 generation, const QImage &image)
{
    QTimer::singleShot(0, this, [this, generation, image] {
        finish(generation, Outcome {image, {}, false});
    });
}
