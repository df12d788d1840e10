/*
 * Builds the Home tab's shortcut row from the desktop-entry paths stored in the settings. Each
 * read resolves every stored path afresh through the applications port. Edits write the whole list
 * back, and the settings' change signal then refreshes every list property.
 */
#include "features/home/AppShortcutsViewModel.h"

#include "core/DesktopEntry.h"
#include "core/DesktopExec.h"
#include "platform/DesktopApplicationsPort.h"
#include "platform/ProcessLauncherPort.h"
#include "shared/AppSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace {

// A path whose file does not exist has no canonical form, so it falls back to a clean absolute
// path against the current directory.
QString normalised(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // For example, "apps/../apps/foo.desktop" becomes "<cwd>/apps/foo.desktop".
    return canonical.isEmpty() ? QDir::cleanPath(QDir::current().absoluteFilePath(path)) : canonical;
}

bool canRun(const DesktopEntry &entry)
{
    if (!entry.isApplication())
        return false;
    // A TryExec value must be found on the search path or be an absolute executable file; without
    // TryExec the entry is assumed runnable.
    return entry.tryExec.isEmpty() || !QStandardPaths::findExecutable(entry.tryExec).isEmpty()
        || (QDir::isAbsolutePath(entry.tryExec) && QFileInfo(entry.tryExec).isExecutable());
}

QVariantList items(const QList<AppShortcut> &shortcuts)
{
    QVariantList list;
    for (const AppShortcut &shortcut : shortcuts) {
        list << QVariantMap {{QStringLiteral("path"), shortcut.path}, {QStringLiteral("name"), shortcut.name},
            {QStringLiteral("icon"), QString::fromLatin1(QUrl::toPercentEncoding(shortcut.icon))},
            {QStringLiteral("isMissing"), shortcut.isMissing}};
    }
    return list;
}

}

AppShortcutsViewModel::AppShortcutsViewModel(AppSettings &settings, ProcessLauncherPort &launcher,
    const DesktopApplicationsPort &applications, QLocale locale, QObject *parent)
    : QObject(parent), m_settings(settings), m_launcher(launcher), m_applications(applications),
      m_locale(std::move(locale))
{
    connect(&settings, &AppSettings::appShortcutPathsChanged, this, &AppShortcutsViewModel::shortcutsChanged);
}

AppShortcut AppShortcutsViewModel::describe(const QString &path) const
{
    const auto application = m_applications.read(path);
    // An unreadable entry is kept as missing, named after its file: ".../org.x.Foo.desktop" shows
    // as "org.x.Foo".
    if (!application)
        return {path, QFileInfo(path).completeBaseName(), {}, true};
    return {path, application->name.isEmpty() ? QFileInfo(path).completeBaseName() : application->name,
        application->icon, false};
}

QList<AppShortcut> AppShortcutsViewModel::entries() const
{
    QList<AppShortcut> list;
    // Only the first maxShortcuts (eight) stored paths are shown, even if more are stored.
    for (const QString &path : m_settings.appShortcutPaths().mid(0, maxShortcuts))
        list << describe(path);
    return list;
}

void AppShortcutsViewModel::refresh()
{
    Q_EMIT shortcutsChanged();
}

QList<AppShortcut> AppShortcutsViewModel::shortcuts() const
{
    QList<AppShortcut> list = entries();
    // Missing entries show only in the editor, where they can be removed.
    list.removeIf([](const AppShortcut &shortcut) { return shortcut.isMissing; });
    return list;
}

QVariantList AppShortcutsViewModel::shortcutItems() const
{
    return items(shortcuts());
}

QVariantList AppShortcutsViewModel::entryItems() const
{
    return items(entries());
}

// Counts what is stored, listed or not; missing entries stay removable.
bool AppShortcutsViewModel::canAdd() const
{
    // Missing paths count too, so the limit cannot be passed by storing paths whose entries are
    // gone.
    return m_settings.appShortcutPaths().size() < maxShortcuts;
}

bool AppShortcutsViewModel::launch(const QString &path)
{
    // The entry is read again at launch, so a change since the list was built is honoured.
    const auto entry = DesktopEntry::read(path, m_locale);
    if (!entry || !canRun(*entry))
        return false;
    const auto argv = DesktopExec::arguments(*entry, path);
    if (!argv)
        return false;
    // A terminal entry passes its whole argument list to the terminal launcher; otherwise the
    // first argument is the program.
    if (entry->terminal)
        return m_launcher.startInTerminal(*argv, entry->workingDirectory);
    return m_launcher.startDetached(argv->first(), argv->mid(1), entry->workingDirectory);
}

void AppShortcutsViewModel::addApplications(const QStringList &paths)
{
    QStringList stored = m_settings.appShortcutPaths();
    for (const QString &path : paths) {
        // Duplicates are found by exact string only; a different spelling of the same file is
        // added again.
        if (!stored.contains(path))
            stored << path;
    }
    // The cut keeps at least maxShortcuts, or as many as were already stored if that is more. For
    // example, 6 stored plus 4 new keeps 8, and the last 2 new are dropped.
    m_settings.setAppShortcutPaths(
        stored.mid(0, std::max<qsizetype>(maxShortcuts, m_settings.appShortcutPaths().size())));
}

void AppShortcutsViewModel::removeShortcut(const QString &path)
{
    const QString target = normalised(path);
    QStringList stored = m_settings.appShortcutPaths();
    stored.removeIf(
        [&](const QString &candidate) { return candidate == path || normalised(candidate) == target; });
    m_settings.setAppShortcutPaths(stored);
}
