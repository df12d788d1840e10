#pragma once

#include "features/notes/QuickNoteStore.h"
#include "features/notes/QuickNoteViewModel.h"
#include "features/notes/RemindersService.h"
#include "features/notes/RemindersViewModel.h"
#include "notch/Feature.h"

#include <QtQml/qqmlregistration.h>
#include <memory>

class IslandRegistry;
class QJSEngine;
class QQmlEngine;

// The Notes tab: the reminders service and the quick-note store and, as the
// QML singleton NotesFeature, the view models of both cards. A note still
// waiting for its save is written at quit.
class NotesFeature : public Feature {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    NotesFeature(IslandRegistry &registry, ReminderStorePort &store, Clock &clock, SoundPort &sound,
        const QString &quickNotePath, QObject *parent = nullptr);

    // The QML engine asks for the singleton here; it never owns it.
    static NotesFeature *create(QQmlEngine *engine, QJSEngine *scriptEngine);

    RemindersService &reminders() { return m_reminders; }
    QuickNoteStore &quickNote();

    void quit(QuitStep step) override;

    // Each view model lives as long as its view (`owner`).
    Q_INVOKABLE RemindersViewModel *makeRemindersViewModel(QObject *owner);
    Q_INVOKABLE QuickNoteViewModel *makeQuickNoteViewModel(QObject *owner);

private:
    Clock &m_clock;
    RemindersService m_reminders;
    QString m_quickNotePath;
    // Made, and its file read, the first time the note is shown.
    std::unique_ptr<QuickNoteStore> m_quickNote;
};
