#include "platform/linux/ArtworkLoader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QNetworkReply>
#include <QtConcurrent>

namespace {

QImage decode(QByteArray data)
{
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.width() > ArtworkLoader::maxSide || size.height() > ArtworkLoader::maxSide)
        reader.setScaledSize(
            size.scaled(ArtworkLoader::maxSide, ArtworkLoader::maxSide, Qt::KeepAspectRatio));
    return reader.read();
}

// Only regular files: a pipe or device named by a player could block a worker for good.
QByteArray readCapped(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > ArtworkLoader::maxBytes)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.read(ArtworkLoader::maxBytes + 1);
    return data.size() > ArtworkLoader::maxBytes ? QByteArray() : data;
}

}

ArtworkLoader::ArtworkLoader(QObject *parent) : QObject(parent) { }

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

void ArtworkLoader::load(const QUrl &url, std::function<void(QImage)> done)
{
    if (url.scheme() == QLatin1String("file") && url.isLocalFile())
        readFile(url.toLocalFile(), std::move(done));
    else if (url.scheme() == QLatin1String("https") && !url.host().isEmpty())
        download(url, std::move(done));
    else
        done({});
}

void ArtworkLoader::readFile(const QString &path, std::function<void(QImage)> done)
{
    QtConcurrent::run([path] {
        return decode(readCapped(path));
    }).then(this, [done = std::move(done)](QImage image) { done(image); });
}

void ArtworkLoader::download(const QUrl &url, std::function<void(QImage)> done)
{
    QNetworkRequest request(url);
    request.setSslConfiguration(sslConfiguration());
    request.setTransferTimeout(int(m_timeout.count()));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (!m_network)
        m_network = std::make_unique<QNetworkAccessManager>();
    QNetworkReply *reply = m_network->get(request);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > maxBytes || total > maxBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, done = std::move(done)]() mutable {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
            done({});
            return;
        }
        decodeLater(reply->readAll(), std::move(done));
    });
}

void ArtworkLoader::decodeLater(QByteArray data, std::function<void(QImage)> done)
{
    QtConcurrent::run([data = std::move(data)] {
        return decode(data);
    }).then(this, [done = std::move(done)](QImage image) { done(image); });
}
