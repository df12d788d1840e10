#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QQuickAsyncImageProvider>
#include <QThreadPool>

class ClipboardService;

// The cards' image previews ("image://clipboard/<id>"): decoded from the kept
// bytes only when a card asks, at card size, on a small pool of our own.
class ClipboardPreviewProvider final : public QQuickAsyncImageProvider {
public:
    static constexpr int maxSide = 300;

    explicit ClipboardPreviewProvider(ClipboardService &service);
    ~ClipboardPreviewProvider() override;

    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;

    // Decodes at most maxSide (or the requested size) on the longer side; a
    // null image for bytes that are no image or claim more pixels than a
    // picture shown may take.
    static QImage decode(const QByteArray &bytes, const QSize &requestedSize);

private:
    void follow(ClipboardService &service);

    QMetaObject::Connection m_following;
    QMutex m_mutex;
    QHash<QString, QByteArray> m_images;
    QThreadPool m_pool;
};
