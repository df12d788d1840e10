#pragma once

#include <QImage>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSslConfiguration>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>

// Reads track artwork from a local file (on a worker thread) or over HTTPS,
// bounded in size and time, and decodes it off the main thread.
class ArtworkLoader : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 maxBytes = 16 * 1024 * 1024;
    static constexpr int maxSide = 1024; // larger images are decoded scaled down

    explicit ArtworkLoader(QObject *parent = nullptr);

    void setTransferTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    void addCaCertificates(const QList<QSslCertificate> &certificates);

    // done runs later on this thread, with a null image for anything that fails.
    void load(const QUrl &url, std::function<void(QImage)> done);

private:
    void readFile(const QString &path, std::function<void(QImage)> done);
    void download(const QUrl &url, std::function<void(QImage)> done);
    void decodeLater(QByteArray data, std::function<void(QImage)> done);

    QSslConfiguration sslConfiguration() const;

    // Made on the first download: the TLS library costs memory from the moment
    // it loads, and most sessions never fetch artwork over the network.
    std::unique_ptr<QNetworkAccessManager> m_network;
    QList<QSslCertificate> m_extraCas;
    std::chrono::milliseconds m_timeout {15000};
};
