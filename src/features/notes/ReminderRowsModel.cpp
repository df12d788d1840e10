#include "features/notes/ReminderRowsModel.h"

#include <QSet>

int ReminderRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ReminderRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Row &row = m_rows.at(index.row());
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

void ReminderRowsModel::update(const QList<Row> &rows)
{
    removeGone(rows);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const qsizetype at = indexOf(rows.at(i).id, i);
        if (at < 0) {
            beginInsertRows({}, int(i), int(i));
            m_rows.insert(i, rows.at(i));
            endInsertRows();
            continue;
        }
        if (at != i) {
            beginMoveRows({}, int(at), int(at), {}, int(i));
            m_rows.move(at, i);
            endMoveRows();
        }
        if (m_rows.at(i) != rows.at(i)) {
            m_rows[i] = rows.at(i);
            Q_EMIT dataChanged(index(int(i)), index(int(i)));
        }
    }
}

void ReminderRowsModel::removeGone(const QList<Row> &rows)
{
    QSet<QString> kept;
    for (const Row &row : rows)
        kept.insert(row.id);
    for (qsizetype i = m_rows.size() - 1; i >= 0; --i) {
        if (kept.contains(m_rows.at(i).id))
            continue;
        beginRemoveRows({}, int(i), int(i));
        m_rows.removeAt(i);
        endRemoveRows();
    }
}

qsizetype ReminderRowsModel::indexOf(const QString &id, qsizetype from) const
{
    for (qsizetype i = from; i < m_rows.size(); ++i) {
        if (m_rows.at(i).id == id)
            return i;
    }
    return -1;
}
