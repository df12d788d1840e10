#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QUrl>

// One event of today's list.
struct CalendarEvent {
    QString id;
    QString title;
    QDateTime startDate;
    QDateTime endDate;
    bool isAllDay = false;
    QColor color;
    // Empty when no video-call link was found.
    QUrl joinUrl;

    friend bool operator==(const CalendarEvent &, const CalendarEvent &) = default;
};
