/*
 * Maps each row of the reminders card to the QML roles its delegates bind to, by the names that
 * roleNames gives.
 */
#include "features/notes/ReminderRowsModel.h"

QVariant ReminderRowsModel::data(const QModelIndex &index, int role) const
{
    // An invalid or out-of-range index gives an empty QVariant rather than reading past rows().
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Row &row = rows().at(index.row());
    switch (role) {
    case IdRole:
        return row.id;
    case TitleRole:
        return row.title;
    case DueTextRole:
        return row.dueText;
    case IsOverdueRole:
        return row.isOverdue;
    case ColorRole:
        return row.color;
    default:
        return {};
    }
}

QHash<int, QByteArray> ReminderRowsModel::roleNames() const
{
    return {{IdRole, "reminderId"}, {TitleRole, "title"}, {DueTextRole, "dueText"},
        {IsOverdueRole, "isOverdue"}, {ColorRole, "color"}};
}
