/*
 * Serves image previews of clipboard items asynchronously. The provider keeps the bytes of every
 * image item keyed by id, rebuilt on each itemsChanged and guarded by a mutex, because requests
 * may arrive off the main thread. A request copies the bytes out under the lock and decodes them
 * on a one-thread pool; the response finishes when that decode's future does.
 */
#include "features/clipboard/ClipboardPreviewProvider.h"

#include "core/ScaledImage.h"
#include "features/clipboard/ClipboardService.h"

#include <QBuffer>
#include <QFutureWatcher>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Finishes when the preview decoded on the pool is ready; destroying it
// first drops the result with its watcher.
class PreviewResponse final : public QQuickImageResponse {
public:
    explicit PreviewResponse(QFuture<QImage> preview)
    {
        auto *watcher = new QFutureWatcher<QImage>(this);
        QObject::connect(watcher, &QFutureWatcher<QImage>::finished, this,
            [this, watcher] { setImage(watcher->result()); });
        watcher->setFuture(std::move(preview));
    }

    QQuickTextureFactory *textureFactory() const override
    {
        return QQuickTextureFactory::textureFactoryForImage(m_image);
    }

    void setImage(const QImage &image)
    {
        m_image = image;
        Q_EMIT finished();
    }

private:
    QImage m_image;
};

}

ClipboardPreviewProvider::ClipboardPreviewProvider(ClipboardService &service)
{
    // Previews are few and small; one at a time keeps the memory peak low.
    m_pool.setMaxThreadCount(1);
    follow(service);
    m_following = QObject::connect(
        &service, &ClipboardService::itemsChanged, &service, [this, &service] { follow(service); });
}

ClipboardPreviewProvider::~ClipboardPreviewProvider()
{
    // Disconnecting first stops itemsChanged from rewriting m_images while the pool drains;
    // running decodes hold only their own copies of the bytes.
    QObject::disconnect(m_following);
    m_pool.waitForDone();
}

void ClipboardPreviewProvider::follow(ClipboardService &service)
{
    QHash<QString, QByteArray> images;
    for (const ClipboardItem &item : service.items()) {
        if (const auto *image = std::get_if<ClipboardImage>(&item.content))
            images.insert(item.id.toString(QUuid::WithoutBraces), image->bytes);
    }
    QMutexLocker lock(&m_mutex);
    m_images = std::move(images);
}

QQuickImageResponse *ClipboardPreviewProvider::requestImageResponse(
    const QString &id, const QSize &requestedSize)
{
    QByteArray bytes;
    {
        QMutexLocker lock(&m_mutex);
        // An unknown id, such as an item dropped after its card asked, yields empty bytes.
        bytes = m_images.value(id);
    }
    return new PreviewResponse(
        QtConcurrent::run(&m_pool, &ClipboardPreviewProvider::decode, bytes, requestedSize));
}

QImage ClipboardPreviewProvider::decode(const QByteArray &bytes, const QSize &requestedSize)
{
    // QBuffer needs a non-const array; the copy shares its data until it is written to.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // A request of 800x600 is bounded to 300x300; an invalid or empty request uses 300x300.
    const QSize bound = requestedSize.isValid() && !requestedSize.isEmpty()
        ? requestedSize.boundedTo(QSize(maxSide, maxSide))
        : QSize(maxSide, maxSide);
    return ScaledImage::readToShow(reader, bound);
}
