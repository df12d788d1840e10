#include "features/clipboard/ClipboardItemsModel.h"

#include "core/FileDisplayName.h"
#include "core/ShownText.h"
#include "features/clipboard/ClipboardService.h"
#include "shared/RelativeTime.h"

namespace {

QString kindOf(const ClipboardContent &content)
{
    if (std::holds_alternative<QString>(content))
        return QStringLiteral("text");
    if (std::holds_alternative<ClipboardImage>(content))
        return QStringLiteral("image");
    return QStringLiteral("files");
}

QString idText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces);
}

}

ClipboardItemsModel::ClipboardItemsModel(ClipboardService &service, Clock &clock, QObject *parent)
    : KeyedRowsModel(parent), m_clock(clock)
{
    // Filled at once, so a view made after the history exists shows it without waiting for a
    // change.
    update(service.items());
    connect(&service, &ClipboardService::itemsChanged, this, [this, &service] { update(service.items()); });
}

QVariant ClipboardItemsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return itemData(rows().at(index.row()), role);
}

QVariant ClipboardItemsModel::itemData(const ClipboardItem &item, int role) const
{
    switch (role) {
    case ItemIdRole:
        return idText(item.id);
    case KindRole:
        return kindOf(item.content);
    case TextRole:
        if (const auto *text = std::get_if<QString>(&item.content))
            return ShownText::capped(*text, maxPreviewCharacters);
        return QString();
    case ImageRole:
        if (std::holds_alternative<ClipboardImage>(item.content))
            return QStringLiteral("image://clipboard/") + idText(item.id);
        return QString();
    case TimeRole:
        return RelativeTime::format(item.copiedAt, m_clock.now());
    case RecentlyCopiedRole:
        // A null marker matches no item.
        return !m_recentlyCopied.isNull() && item.id == m_recentlyCopied;
    default:
        return fileData(item, role);
    }
}

QVariant ClipboardItemsModel::fileData(const ClipboardItem &item, int role) const
{
    const auto *urls = std::get_if<QList<QUrl>>(&item.content);
    // Items that are not file lists get an empty address, so FileIcon gives an empty text for
    // them.
    const QUrl first = urls && !urls->isEmpty() ? urls->first() : QUrl();
    switch (role) {
    case FileNameRole:
        return fileDisplayName(first);
    case MoreFilesRole:
        // Three files give "+2 more": the first is named and the rest are counted.
        return urls && urls->size() >= 2 ? tr("+%1 more").arg(urls->size() - 1) : QString();
    case FileIconRole:
        return first.isEmpty() ? QString()
                               : QStringLiteral("image://clipboardfileicon/")
                + QString::fromLatin1(QUrl::toPercentEncoding(first.fileName()));
    default:
        return {};
    }
}

QHash<int, QByteArray> ClipboardItemsModel::roleNames() const
{
    return {{ItemIdRole, "itemId"}, {KindRole, "kind"}, {TextRole, "text"}, {FileNameRole, "fileName"},
        {MoreFilesRole, "moreFiles"}, {FileIconRole, "fileIcon"}, {ImageRole, "image"}, {TimeRole, "time"},
        {RecentlyCopiedRole, "isRecentlyCopied"}};
}

void ClipboardItemsModel::setRecentlyCopied(const QUuid &id)
{
    if (m_recentlyCopied == id)
        return;
    m_recentlyCopied = id;
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {RecentlyCopiedRole});
}

void ClipboardItemsModel::refreshTimes()
{
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {TimeRole});
}
