/*
 * Saves answer synchronously. Completing a reminder removes the one with that id, and adding
 * appends one with a "new:" id. Each checks its own precondition before it looks at savesFail.
 */
#include "fakes/FakeReminderStore.h"

#include <algorithm>

void FakeReminderStore::complete(const QString &id, QObject *, SaveDone done)
{
    const auto found = std::find_if(
        reminders.begin(), reminders.end(), [&id](const StoreReminder &each) { return each.id == id; });
    // An unknown id reports NotFound even when savesFail is set; the order of the checks decides
    // which error wins.
    if (found == reminders.end()) {
        done(SaveResult::NotFound);
        return;
    }
    if (savesFail) {
        done(SaveResult::Failed);
        return;
    }
    reminders.erase(found);
    done(SaveResult::Saved);
}

void FakeReminderStore::add(const QString &title, QObject *, SaveDone done)
{
    if (!hasDefaultList) {
        done(SaveResult::NoDefaultList);
        return;
    }
    if (savesFail) {
        done(SaveResult::Failed);
        return;
    }
    // Only successful adds are recorded.
    added << title;
    // e.g. adding "Milk" stores a reminder with id "new:Milk", title "Milk" and both optional
    // fields empty.
    reminders.push_back({QStringLiteral("new:") + title, title, std::nullopt, std::nullopt});
    done(SaveResult::Saved);
}
