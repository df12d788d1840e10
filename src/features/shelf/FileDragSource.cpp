#include "features/shelf/FileDragSource.h"

#include "features/shelf/ShelfFileIcon.h"

#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QQuickWindow>
#include <QStyleHints>

FileDragSource::FileDragSource(QQuickItem *parent) : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
}

void FileDragSource::setUrls(const QList<QUrl> &urls)
{
    if (urls == m_urls)
        return;
    m_urls = urls;
    Q_EMIT urlsChanged();
}

QMimeData *FileDragSource::mimeDataFor(const QList<QUrl> &urls)
{
    auto *data = new QMimeData;
    data->setUrls(urls);
    return data;
}

QImage FileDragSource::dragImage(const QList<QUrl> &urls)
{
    const int fanned = int(std::min<qsizetype>(urls.size(), 4));
    const int side = iconSide + fanStep * std::max(fanned - 1, 0);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    for (int i = 0; i < urls.size(); ++i) {
        const int offset = std::min(i, 3) * fanStep;
        painter.drawImage(
            QRect(offset, offset, iconSide, iconSide), ShelfFileIcon::forFile(urls.at(i), iconSide));
    }
    return image;
}

void FileDragSource::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        Q_EMIT menuRequested();
        return;
    }
    m_pressed = true;
    m_didStartDrag = false;
    m_pressPosition = event->position();
}

void FileDragSource::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed || m_didStartDrag || m_urls.isEmpty())
        return;
    const qreal distance = (event->position() - m_pressPosition).manhattanLength();
    if (distance >= QGuiApplication::styleHints()->startDragDistance())
        beginFileDrag();
}

void FileDragSource::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    if (!m_didStartDrag)
        Q_EMIT clicked();
}

// The drag runs its own event loop; the island stays open meanwhile, yet the
// item may still be gone when it returns. The target reads the files after the
// drop, so the drag (which Qt deletes when the target is done) belongs to the
// window, which outlives a tile that the shelf replaced meanwhile.
void FileDragSource::beginFileDrag()
{
    m_didStartDrag = true;
    QPointer<FileDragSource> self(this);
    auto *drag = new QDrag(window() ? static_cast<QObject *>(window()) : this);
    drag->setMimeData(mimeDataFor(m_urls));
    drag->setPixmap(QPixmap::fromImage(dragImage(m_urls)));
    drag->setHotSpot(QPoint(iconSide / 2, iconSide / 2));
    Q_EMIT dragStarted();
    drag->exec(Qt::CopyAction, Qt::CopyAction);
    if (!self)
        return;
    m_pressed = false;
    Q_EMIT dragFinished();
}
