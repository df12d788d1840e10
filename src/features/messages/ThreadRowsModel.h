#pragma once

#include "shared/KeyedRowsModel.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

struct ThreadRow {
    qint64 id = 0;
    QString text;
    bool isFromMe = false;
    // Empty unless a group conversation names who wrote it.
    QString senderName;
    QString accessibleText;

    bool operator==(const ThreadRow &) const = default;
};

// The bubbles of the shown conversation, newest first as the thread stacks
// them from its bottom up, matched by message id, so a new message adds one
// bubble and the others keep their place. Says when another message is the
// newest, which the thread then scrolls to.
class ThreadRowsModel : public KeyedRowsModel<ThreadRow> {
    Q_OBJECT
    QML_ANONYMOUS

public:
    using Row = ThreadRow;
    enum Role {
        MessageIdRole = Qt::UserRole + 1,
        TextRole,
        IsFromMeRole,
        SenderNameRole,
        AccessibleTextRole
    };

    using KeyedRowsModel::KeyedRowsModel;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    qint64 newestId() const { return rows().isEmpty() ? 0 : rows().first().id; }
    void update(QList<Row> rows);
    void setShown(bool shown);

Q_SIGNALS:
    void newestIdChanged();

private:
    template <typename Change> void noticingNewest(Change change);
};
