#pragma once

#include "features/home/AppShortcut.h"

#include <QLocale>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppSettings;
class DesktopApplicationsPort;
class ProcessLauncherPort;

// The applications of the Home tab's shortcut row, from the desktop-entry
// paths in the settings, and the edits of that list. The lists are worked out
// again on every read, so an entry that comes back at its path shows again.
class AppShortcutsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by HomeFeature")
    Q_PROPERTY(QVariantList shortcuts READ shortcutItems NOTIFY shortcutsChanged)
    Q_PROPERTY(QVariantList entries READ entryItems NOTIFY shortcutsChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY shortcutsChanged)

public:
    static constexpr int maxShortcuts = 8;

    AppShortcutsViewModel(AppSettings &settings, ProcessLauncherPort &launcher,
        const DesktopApplicationsPort &applications, QLocale locale = QLocale(), QObject *parent = nullptr);

    // The first eight stored paths, in order, missing ones marked.
    QList<AppShortcut> entries() const;
    // Only those that can be launched: the row on the Home tab.
    QList<AppShortcut> shortcuts() const;
    QVariantList shortcutItems() const;
    QVariantList entryItems() const;
    bool canAdd() const;

    // Reads the entries again: one may have gone or come back since.
    Q_INVOKABLE void refresh();
    // Starts the application of the stored path; false when it is missing,
    // its command is malformed or it could not be started.
    Q_INVOKABLE bool launch(const QString &path);
    // Appends the chosen paths not stored yet, keeping the first eight in all.
    Q_INVOKABLE void addApplications(const QStringList &paths);
    // Removes every stored path that names the same file as `path`.
    Q_INVOKABLE void removeShortcut(const QString &path);

Q_SIGNALS:
    void shortcutsChanged();

private:
    AppShortcut describe(const QString &path) const;

    AppSettings &m_settings;
    ProcessLauncherPort &m_launcher;
    const DesktopApplicationsPort &m_applications;
    QLocale m_locale;
};
