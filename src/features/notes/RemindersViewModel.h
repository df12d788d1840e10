#pragma once

#include "features/notes/RemindersService.h"

#include <QLocale>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class Clock;

// The reminders card: its state, its rows and the new-reminder field.
class RemindersViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by NotesFeature")
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(QString newReminderTitle READ newReminderTitle WRITE setNewReminderTitle NOTIFY
            newReminderTitleChanged)

public:
    enum class State { NotDetermined, Off, Granted };
    Q_ENUM(State)

    RemindersViewModel(RemindersService &service, Clock &clock, const QLocale &locale = QLocale(),
        QObject *parent = nullptr);

    State state() const;
    // Each row: id, title, dueText (empty without a due date), isOverdue, color.
    QVariantList rows() const;
    QString newReminderTitle() const { return m_newReminderTitle; }
    void setNewReminderTitle(const QString &title);

    // The due date as a day and month when overdue, else as a clock time.
    static bool isOverdue(const ReminderItem &item, const QDateTime &now);
    QString dueText(const ReminderItem &item, const QDateTime &now) const;

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void requestAccess();
    Q_INVOKABLE void complete(const QString &id);
    // Adds the typed title and empties the field, whatever became of it.
    Q_INVOKABLE void addReminder();

Q_SIGNALS:
    void stateChanged();
    void rowsChanged();
    void newReminderTitleChanged();

private:
    RemindersService &m_service;
    Clock &m_clock;
    QLocale m_locale;
    QString m_timeFormat;
    QString m_dayFormat;
    QString m_newReminderTitle;
};
