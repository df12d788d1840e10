#pragma once

#include "features/notes/ReminderRowsModel.h"
#include "features/notes/RemindersService.h"

#include <QLocale>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class Clock;

// The reminders card: its state, its rows and the new-reminder field.
class RemindersViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by NotesFeature")
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(ReminderRowsModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool hasRows READ hasRows NOTIFY hasRowsChanged)
    // Set by the view: while hidden, its list takes a new list only when it shows.
    Q_PROPERTY(bool onScreen READ isOnScreen WRITE setOnScreen)
    Q_PROPERTY(QString newReminderTitle READ newReminderTitle WRITE setNewReminderTitle NOTIFY
            newReminderTitleChanged)

public:
    enum class State { NotDetermined, Off, Granted };
    Q_ENUM(State)

    RemindersViewModel(RemindersService &service, Clock &clock, const QLocale &locale = QLocale(),
        QObject *parent = nullptr);

    State state() const;
    // Each row: id, title, dueText (empty without a due date), isOverdue, color.
    ReminderRowsModel *rows() { return &m_rows; }
    bool hasRows() const { return m_rows.rowCount() > 0; }
    bool isOnScreen() const { return m_rows.isShown(); }
    void setOnScreen(bool onScreen);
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
    void hasRowsChanged();
    void newReminderTitleChanged();

private:
    void updateRows();

    RemindersService &m_service;
    Clock &m_clock;
    QLocale m_locale;
    ReminderRowsModel m_rows;
    QString m_newReminderTitle;
};
