#pragma once

#include "platform/linux/ArtworkFile.h"

#include <QFutureWatcher>
#include <QImage>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QSslConfiguration>
#include <QThreadPool>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QNetworkReply;

// Reads track artwork from a local file or over HTTPS, bounded in size and
// time, and decodes it on threads of its own: never on Qt's global pool, which
// the raster paint engine waits on, so a read that hangs costs one artwork
// thread and never the UI. The newest load wins: at most one load counts and
// one waits for a thread; superseded work stops before reading or decoding.
class ArtworkLoader : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 maxBytes = 16 * 1024 * 1024;
    static constexpr int maxSide = 1024; // larger images are decoded scaled down
    static constexpr int threadCount = 2;

    explicit ArtworkLoader(QObject *parent = nullptr);
    // Never waits for a thread: one may be stuck in a read that never returns.
    ~ArtworkLoader() override;

    void setTransferTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    void addCaCertificates(const QList<QSslCertificate> &certificates);

    // done runs later on this thread, with a null image for anything that
    // fails; never when a later load or cancel() supersedes this one.
    void load(const QUrl &url, std::function<void(QImage)> done);
    void cancel();

    // Runs work on the artwork threads and hands its result to done on this
    // thread, unless this loader is gone by then.
    template <typename T> void runInBackground(std::function<T()> work, std::function<void(T)> done)
    {
        start<T>(std::move(work), std::move(done), false);
    }

    // Pictures whose decoding began, superseded ones included.
    int decodesStarted() const { return m_shared->decodes.load(); }

private:
    // What the worker threads share with this loader; it outlives the loader
    // while a thread still holds it.
    struct Shared {
        std::atomic<quint64> newest {0};
        std::atomic<int> decodes {0};
    };
    struct Outcome {
        QImage image;
        std::optional<ArtworkFile::Stamp> stamp;
        bool unchanged = false; // the file is the one cached
    };
    struct Request {
        quint64 generation = 0;
        QUrl url;
        std::function<void(QImage)> done;
        QByteArray body; // downloaded, waiting for a thread to decode it
        bool waitsForThread = false;
    };

    // Starts work on a thread of the pool; with onlyIfIdle, only when one is free.
    template <typename T> bool start(std::function<T()> work, std::function<void(T)> done, bool onlyIfIdle);

    void download();
    void onDownloaded(QNetworkReply *reply, quint64 generation);
    void schedulePump();
    void pump();
    bool startDecoding(Request &request);
    void finish(quint64 generation, const Outcome &outcome);
    void finishLater(quint64 generation, const QImage &image);
    QSslConfiguration sslConfiguration() const;

    QThreadPool *m_pool;
    std::shared_ptr<Shared> m_shared;
    std::optional<Request> m_request; // the newest load, until answered
    QPointer<QNetworkReply> m_reply;
    bool m_pumpScheduled = false;

    QUrl m_cachedUrl;
    std::optional<ArtworkFile::Stamp> m_cachedStamp;
    QImage m_cachedImage;

    // Made on the first download: the TLS library costs memory from the moment
    // it loads, and most sessions never fetch artwork over the network.
    std::unique_ptr<QNetworkAccessManager> m_network;
    QList<QSslCertificate> m_extraCas;
    std::chrono::milliseconds m_timeout {15000};
};

template <typename T>
bool ArtworkLoader::start(std::function<T()> work, std::function<void(T)> done, bool onlyIfIdle)
{
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    std::function<void()> job = [promise, work = std::move(work)] {
        promise->start();
        promise->addResult(work());
        promise->finish();
    };
    if (!onlyIfIdle)
        m_pool->start(std::move(job));
    else if (!m_pool->tryStart(std::move(job)))
        return false;
    // A child of this loader: once the loader is gone, a late result goes nowhere.
    auto *watcher = new QFutureWatcher<T>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [watcher, done = std::move(done)] {
        watcher->deleteLater();
        if (watcher->future().resultCount() > 0)
            done(watcher->result());
    });
    watcher->setFuture(future);
    return true;
}
