#pragma once

#include "core/Clock.h"
#include "features/clipboard/ClipboardItem.h"
#include "shared/KeyedRowsModel.h"

#include <QUuid>
#include <QtQml/qqmlregistration.h>

class ClipboardService;

// The history as the tab's row of cards shows it, newest first. Texts are
// handed to the view cut short: a card shows three lines at most.
class ClipboardItemsModel final : public KeyedRowsModel<ClipboardItem> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by ClipboardViewModel")
public:
    enum Role {
        ItemIdRole = Qt::UserRole + 1,
        KindRole,
        TextRole,
        FileNameRole,
        MoreFilesRole,
        FileIconRole,
        ImageRole,
        TimeRole,
        RecentlyCopiedRole
    };
    static constexpr qsizetype maxPreviewCharacters = 2000;

    ClipboardItemsModel(ClipboardService &service, Clock &clock, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRecentlyCopied(const QUuid &id);
    // The cards tell how long ago they were copied as of now.
    void refreshTimes();

private:
    QVariant itemData(const ClipboardItem &item, int role) const;
    QVariant fileData(const ClipboardItem &item, int role) const;

    Clock &m_clock;
    QUuid m_recentlyCopied;
};
