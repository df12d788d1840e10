#pragma once

#include "shared/KeyedRowsModel.h"

#include <QColor>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

struct CalendarCardRow {
    // The event's identity with its occurrence's start.
    QString id;
    QString title;
    QString timeText;
    QColor color;
    // Empty without a video-call link.
    QUrl joinUrl;

    bool operator==(const CalendarCardRow &) const = default;
};

// The event rows of the calendar card, matched by occurrence, so an event
// added or removed makes or drops its own row only.
class CalendarRowsModel : public KeyedRowsModel<CalendarCardRow> {
    Q_OBJECT
    QML_ANONYMOUS

public:
    using Row = CalendarCardRow;
    enum Role { EventIdRole = Qt::UserRole + 1, TitleRole, TimeTextRole, ColorRole, JoinUrlRole };

    using KeyedRowsModel::KeyedRowsModel;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};
