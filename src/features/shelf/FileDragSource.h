#pragma once

#include <QList>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QMimeData;

// Laid over a tile: a click, a drag of its files out as a copy (a real drag
// carrying text/uri-list that file managers accept), or a right-click for its
// menu. A press that moved past the desktop's drag distance is a drag, and
// its release opens nothing; one press starts at most one drag.
class FileDragSource : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<QUrl> urls READ urls WRITE setUrls NOTIFY urlsChanged)

public:
    static constexpr int iconSide = 40;
    static constexpr int fanStep = 5;

    explicit FileDragSource(QQuickItem *parent = nullptr);

    QList<QUrl> urls() const { return m_urls; }
    void setUrls(const QList<QUrl> &urls);

    static QMimeData *mimeDataFor(const QList<QUrl> &urls);
    // The files' icons fanned out by 5 points each, the first four only.
    static QImage dragImage(const QList<QUrl> &urls);

Q_SIGNALS:
    void urlsChanged();
    void clicked();
    void menuRequested();
    void dragStarted();
    void dragFinished();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void beginFileDrag();

    QList<QUrl> m_urls;
    QPointF m_pressPosition;
    bool m_pressed = false;
    bool m_didStartDrag = false;
};
