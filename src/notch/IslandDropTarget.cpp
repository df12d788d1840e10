/*
 * Filters dropped URLs down to local files and picks a drop action. drop() announces the files and
 * switches the island to the shelf tab. accepts() applies the same tests without side effects, so
 * hovering and dropping agree.
 */
#include "notch/IslandDropTarget.h"

#include "notch/NotchViewModel.h"

namespace {

bool isLocalHost(const QString &host)
{
    return host.isEmpty() || host == QLatin1String("localhost");
}

}

IslandDropTarget::IslandDropTarget(NotchViewModel &island, QObject *parent)
    : QObject(parent), m_island(island)
{
}

QList<QUrl> IslandDropTarget::localFiles(const QList<QUrl> &urls)
{
    QList<QUrl> files;
    for (QUrl url : urls) {
        if (!url.isValid() || !url.isLocalFile() || !isLocalHost(url.host()) || url.path().isEmpty())
            continue;
        url.setHost(QString());
        files << url;
    }
    return files;
}

Qt::DropAction IslandDropTarget::dropAction(Qt::DropActions offered)
{
    // Copy is preferred over link; a drag that offers only move is refused.
    if (offered.testFlag(Qt::CopyAction))
        return Qt::CopyAction;
    if (offered.testFlag(Qt::LinkAction))
        return Qt::LinkAction;
    return Qt::IgnoreAction;
}

bool IslandDropTarget::accepts(const QList<QUrl> &urls, Qt::DropActions offered) const
{
    return dropAction(offered) != Qt::IgnoreAction && !localFiles(urls).isEmpty();
}

bool IslandDropTarget::drop(const QList<QUrl> &urls, Qt::DropActions offered)
{
    const QList<QUrl> files = localFiles(urls);
    // An empty file list or no usable action refuses the drop; then no signal is sent and the tab
    // is left unchanged.
    if (files.isEmpty() || dropAction(offered) == Qt::IgnoreAction)
        return false;
    Q_EMIT filesDropped(files);
    // The tab switches only after the files have been announced.
    m_island.setSelectedTab(NotchTab::Shelf);
    return true;
}
