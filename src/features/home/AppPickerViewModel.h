#pragma once

#include "features/home/AppShortcut.h"

#include <QFutureWatcher>
#include <QObject>
#include <QSet>
#include <QThreadPool>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class DesktopApplicationsPort;

// The picker of the shortcut editor: the installed applications, read on a
// worker of its own, of which the user ticks several and adds them at once.
class AppPickerViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by HomeFeature")
    Q_PROPERTY(QVariantList applications READ applications NOTIFY applicationsChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY applicationsChanged)
    Q_PROPERTY(QStringList chosenPaths READ chosenPaths NOTIFY chosenChanged)

public:
    AppPickerViewModel(const DesktopApplicationsPort &applications, QStringList dataFolders, QLocale locale,
        QObject *parent = nullptr);
    ~AppPickerViewModel() override;

    QVariantList applications() const;
    bool isLoading() const { return m_isLoading; }
    QStringList chosenPaths() const;

    // Reads the installed applications again and clears the choice.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void toggle(const QString &path);

Q_SIGNALS:
    void applicationsChanged();
    void chosenChanged();

private:
    const DesktopApplicationsPort &m_desktopApplications;
    QStringList m_dataFolders;
    QLocale m_locale;
    QList<AppShortcut> m_applications;
    QSet<QString> m_chosen;
    bool m_isLoading = false;
    QThreadPool m_worker;
    QFutureWatcher<QList<AppShortcut>> m_watcher;
};
