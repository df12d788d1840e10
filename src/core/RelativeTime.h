#pragma once

#include <QDateTime>
#include <QString>

// A past moment in words, relative to now: "now", "2 minutes ago",
// "yesterday", "last week", ...
namespace RelativeTime {
QString format(const QDateTime &then, const QDateTime &now);
}
