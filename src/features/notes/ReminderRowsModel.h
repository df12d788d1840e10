#pragma once

#include "shared/KeyedRowsModel.h"

#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>

struct ReminderCardRow {
    QString id;
    QString title;
    QString dueText;
    bool isOverdue = false;
    QColor color;
    bool operator==(const ReminderCardRow &) const = default;
};

// The rows of the reminders card, matched by id, so the list keeps its place
// when one row is ticked off or added.
class ReminderRowsModel : public KeyedRowsModel<ReminderCardRow> {
    Q_OBJECT
    QML_ANONYMOUS

public:
    using Row = ReminderCardRow;
    enum Role { IdRole = Qt::UserRole + 1, TitleRole, DueTextRole, IsOverdueRole, ColorRole };

    using KeyedRowsModel::KeyedRowsModel;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};
