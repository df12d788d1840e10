#pragma once

#include "features/calendar/CalendarRowsModel.h"
#include "features/calendar/CalendarService.h"

#include <QLocale>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class Clock;
class WorkspacePort;

// The calendar card: its state and at most two rows of today's events.
class CalendarViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by CalendarFeature")
    Q_PROPERTY(State state READ state NOTIFY changed)
    Q_PROPERTY(CalendarRowsModel *rows READ rows CONSTANT)
    Q_PROPERTY(int hiddenCount READ hiddenCount NOTIFY changed)
    // Set by the view: whether the card is on screen now.
    Q_PROPERTY(bool onScreen READ isOnScreen WRITE setOnScreen)

public:
    enum class State { NotDetermined, Off, AllClear, Events };
    Q_ENUM(State)

    CalendarViewModel(CalendarService &service, Clock &clock, WorkspacePort &workspace,
        const QLocale &locale = QLocale(), QObject *parent = nullptr);

    State state() const;
    CalendarRowsModel *rows() { return &m_rows; }
    // The events not listed; 0 when every event is.
    int hiddenCount() const;
    QList<CalendarEvent> visibleEvents() const;
    QString timeText(const CalendarEvent &event, const QDateTime &now) const;
    bool isOnScreen() const { return m_onScreen; }
    void setOnScreen(bool onScreen);

    // The card came on screen: the service reads the store again and the
    // time lines are worked out anew.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void requestAccess();
    Q_INVOKABLE void join(const QUrl &url);

Q_SIGNALS:
    void changed();

private:
    QString clockTime(const QDateTime &time) const;
    void serviceChanged();
    void updateRows();

    CalendarService &m_service;
    Clock &m_clock;
    WorkspacePort &m_workspace;
    QLocale m_locale;
    QString m_timeFormat;
    CalendarRowsModel m_rows {this};
    bool m_onScreen = true;
    bool m_changedWhileHidden = false;
};
