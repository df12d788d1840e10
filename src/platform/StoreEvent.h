#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <optional>

// One occurrence of an event as the calendar store holds it: a repeating
// event comes once per occurrence, each with its own start and end.
struct StoreEvent {
    // Stable across refreshes; occurrences of one repeating event share it.
    QString itemId;
    QString title;
    QDateTime start;
    QDateTime end;
    bool isAllDay = false;
    bool isCancelled = false;
    std::optional<QColor> color;
    QString url;
    QString location;
    QString notes;

    friend bool operator==(const StoreEvent &, const StoreEvent &) = default;
};
