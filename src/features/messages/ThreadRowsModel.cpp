/*
 * Gives QML each ThreadRow field under its role name below. It wraps the base model's update and
 * setShown so that newestIdChanged is emitted after either one when the first row's id has
 * changed.
 */
#include "features/messages/ThreadRowsModel.h"

QVariant ThreadRowsModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid or out-of-range indexes before rows().at is reached.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Row &row = rows().at(index.row());
    switch (role) {
    case MessageIdRole:
        return row.id;
    case TextRole:
        return row.text;
    case IsFromMeRole:
        return row.isFromMe;
    case SenderNameRole:
        return row.senderName;
    case AccessibleTextRole:
        return row.accessibleText;
    default:
        return {};
    }
}

QHash<int, QByteArray> ThreadRowsModel::roleNames() const
{
    return {{MessageIdRole, "messageId"}, {TextRole, "text"}, {IsFromMeRole, "isFromMe"},
        {SenderNameRole, "senderName"}, {AccessibleTextRole, "accessibleText"}};
}

// Told once the whole list is in place, not at each row on the way.
template <typename Change> void ThreadRowsModel::noticingNewest(Change change)
{
    // Compares the first row's id before and after; the same newest message, for example after an
    // edit to an older bubble, emits nothing.
    const qint64 before = newestId();
    change();
    if (newestId() != before)
        Q_EMIT newestIdChanged();
}

void ThreadRowsModel::update(QList<Row> rows)
{
    noticingNewest([&] { KeyedRowsModel::update(std::move(rows)); });
}

void ThreadRowsModel::setShown(bool shown)
{
    noticingNewest([&] { KeyedRowsModel::setShown(shown); });
}
