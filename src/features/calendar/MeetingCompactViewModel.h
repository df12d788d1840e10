#pragma once

#include "core/DelayedAction.h"
#include "notch/UpcomingMeeting.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class Clock;

// One side of the meeting item beside the closed notch: the symbol and title,
// or the minutes to the start, redrawn at the start of every minute while on
// screen.
class MeetingCompactViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by CalendarFeature")
    Q_PROPERTY(UpcomingMeeting meeting READ meeting WRITE setMeeting NOTIFY meetingChanged)
    Q_PROPERTY(bool isOnScreen READ isOnScreen WRITE setOnScreen NOTIFY isOnScreenChanged)
    Q_PROPERTY(QString symbol READ symbol NOTIFY meetingChanged)
    Q_PROPERTY(QString title READ title NOTIFY meetingChanged)
    Q_PROPERTY(QString countdownText READ countdownText NOTIFY countdownTextChanged)

public:
    explicit MeetingCompactViewModel(Clock &clock, QObject *parent = nullptr);

    UpcomingMeeting meeting() const { return m_meeting; }
    void setMeeting(const UpcomingMeeting &meeting);
    bool isOnScreen() const { return m_isOnScreen; }
    void setOnScreen(bool onScreen);
    QString symbol() const;
    QString title() const { return m_meeting.title; }
    QString countdownText() const { return m_countdownText; }

    // "in N min" with N the minutes to the start rounded up, or "Now".
    static QString countdownText(const QDateTime &start, const QDateTime &now);

Q_SIGNALS:
    void meetingChanged();
    void isOnScreenChanged();
    void countdownTextChanged();

private:
    void tick();
    void updateCountdown();

    Clock &m_clock;
    UpcomingMeeting m_meeting;
    bool m_isOnScreen = false;
    QString m_countdownText;
    DelayedAction m_nextMinute;
};
