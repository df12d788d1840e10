/*
 * Exposes each calendar card row's fields to QML through fixed role numbers and names.
 */
#include "features/calendar/CalendarRowsModel.h"

QVariant CalendarRowsModel::data(const QModelIndex &index, int role) const
{
    // An invalid index gives an empty QVariant, and so does an unknown role.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Row &row = rows().at(index.row());
    switch (role) {
    case EventIdRole:
        return row.id;
    case TitleRole:
        return row.title;
    case TimeTextRole:
        return row.timeText;
    case ColorRole:
        return row.color;
    case JoinUrlRole:
        return row.joinUrl;
    default:
        return {};
    }
}

// QML delegates read the roles by these names, so each must match its enum value.
QHash<int, QByteArray> CalendarRowsModel::roleNames() const
{
    return {{EventIdRole, "eventId"}, {TitleRole, "title"}, {TimeTextRole, "timeText"}, {ColorRole, "color"},
        {JoinUrlRole, "joinUrl"}};
}
