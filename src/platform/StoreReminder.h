#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <optional>

// One open task of the store's task lists.
struct StoreReminder {
    QString id;
    QString title;
    // A due day without a time is the start of that day.
    std::optional<QDateTime> due;
    std::optional<QColor> listColor;

    friend bool operator==(const StoreReminder &, const StoreReminder &) = default;
};
