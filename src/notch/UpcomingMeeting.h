#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The next meeting while its reminder window is open, as the calendar publishes it.
class UpcomingMeeting {
    Q_GADGET
    QML_VALUE_TYPE(upcomingMeeting)
    Q_PROPERTY(QString identifier MEMBER identifier CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QDateTime start MEMBER start CONSTANT)
    Q_PROPERTY(QUrl joinUrl MEMBER joinUrl CONSTANT)

public:
    QString identifier;
    QString title;
    QDateTime start;
    // Empty when no video-call link was found.
    QUrl joinUrl;

    friend bool operator==(const UpcomingMeeting &, const UpcomingMeeting &) = default;
};
