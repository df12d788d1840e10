#pragma once

#include <QList>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class NotchViewModel;

// Where files dropped on the open island go. Only local files reach the shelf:
// a URI list from another program may also carry web links or files of other
// hosts, which the shelf cannot hold. A drop is always taken as a copy (or a
// link), never a move: a file manager would delete the original while nothing
// keeps the file.
class IslandDropTarget : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made with its island")

public:
    explicit IslandDropTarget(NotchViewModel &island, QObject *parent = nullptr);

    // The local files among `urls`, in their order; "localhost" reads as no host.
    static QList<QUrl> localFiles(const QList<QUrl> &urls);

    // Copy whenever the source offers it, else link; IgnoreAction when the
    // source offers only a move.
    Q_INVOKABLE static Qt::DropAction dropAction(Qt::DropActions offered);

    Q_INVOKABLE bool accepts(const QList<QUrl> &urls, Qt::DropActions offered) const;
    // Hands the local files to the shelf and shows its tab; refuses a drop
    // holding none or offering only a move.
    Q_INVOKABLE bool drop(const QList<QUrl> &urls, Qt::DropActions offered);

Q_SIGNALS:
    void filesDropped(const QList<QUrl> &files);

private:
    NotchViewModel &m_island;
};
