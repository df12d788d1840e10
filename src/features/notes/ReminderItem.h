#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <optional>

// One open reminder of the Notes tab.
struct ReminderItem {
    QString id;
    QString title;
    std::optional<QDateTime> dueDate;
    QColor listColor;

    friend bool operator==(const ReminderItem &, const ReminderItem &) = default;
};
