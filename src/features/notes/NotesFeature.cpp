/*
 * Sets up the Notes tab. It registers itself and its view with the island registry, owns the
 * reminders service, and makes the quick-note store the first time it is used. QML asks it for
 * view models, which are given C++ ownership, and the QuickNote quit step writes a note still
 * waiting to be saved.
 */
#include "features/notes/NotesFeature.h"

#include "notch/IslandRegistry.h"

#include <QJSEngine>

namespace {
// The delay handed to QuickNoteStore before a changed note is written.
constexpr double quickNoteSaveDelay = 0.6;
}

NotesFeature::NotesFeature(IslandRegistry &registry, ReminderStorePort &store, Clock &clock, SoundPort &sound,
    const QString &quickNotePath, QObject *parent)
    : Feature(parent), m_clock(clock), m_reminders(store, clock, sound), m_quickNotePath(quickNotePath)
{
    registry.addFeature(*this);
    registry.setTabView(NotchTab::Notes, QUrl(QStringLiteral("qrc:/Vanto/Features/Notes/qml/NotesView.qml")));
}

NotesFeature *NotesFeature::create(QQmlEngine *engine, QJSEngine *)
{
    return IslandRegistry::featureFor<NotesFeature>(engine);
}

QuickNoteStore &NotesFeature::quickNote()
{
    // Made lazily, so the note's file is read only when something asks for it.
    if (!m_quickNote)
        m_quickNote = std::make_unique<QuickNoteStore>(m_quickNotePath, quickNoteSaveDelay, m_clock);
    return *m_quickNote;
}

void NotesFeature::quit(QuitStep step)
{
    // A store never made has no edits, so there is nothing to write.
    if (step == QuitStep::QuickNote && m_quickNote)
        m_quickNote->flushPendingSave();
}

RemindersViewModel *NotesFeature::makeRemindersViewModel(QObject *owner)
{
    auto *viewModel = new RemindersViewModel(m_reminders, m_clock, QLocale(), owner);
    // C++ ownership stops the JS engine from deleting the object; its Qt parent, owner, frees it.
    QJSEngine::setObjectOwnership(viewModel, QJSEngine::CppOwnership);
    return viewModel;
}

QuickNoteViewModel *NotesFeature::makeQuickNoteViewModel(QObject *owner)
{
    auto *viewModel = new QuickNoteViewModel(quickNote(), owner);
    QJSEngine::setObjectOwnership(viewModel, QJSEngine::CppOwnership);
    return viewModel;
}
