#pragma once

#include "platform/LoginItemPort.h"

#include <QFileSystemWatcher>
#include <QStringList>

// Starting at login through an XDG autostart entry named after the app in the
// user's autostart folder, whose Exec line names the running program. The
// state is read from the user's and the system's folders each time.
class XdgAutostartLoginItem final : public LoginItemPort {
    Q_OBJECT
public:
    // The folders are autostart folders: the user's, then the system's, most
    // important first.
    XdgAutostartLoginItem(const QString &userFolder, const QStringList &systemFolders, const QString &program,
        QObject *parent = nullptr);

    // $XDG_CONFIG_HOME/autostart and the autostart folders of $XDG_CONFIG_DIRS.
    static QString standardUserFolder();
    static QStringList standardSystemFolders();

    Status status() const override;
    bool setEnabled(bool enabled) override;

    QString userEntryPath() const;

private:
    QString systemEntryPath() const;
    bool write(const QByteArray &text) const;
    void watchFolders();

    QString m_userFolder;
    QStringList m_systemFolders;
    QString m_program;
    QFileSystemWatcher m_watcher;
};
