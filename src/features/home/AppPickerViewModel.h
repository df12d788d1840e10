#pragma once

#include "features/home/AppPickerRows.h"

#include <QFutureWatcher>
#include <QLocale>
#include <QObject>
#include <QThreadPool>
#include <QtQml/qqmlregistration.h>

class DesktopApplicationsPort;

// The picker of the shortcut editor: the installed applications, read on a
// worker of its own, of which the user ticks several and adds them at once.
class AppPickerViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by HomeFeature")
    Q_PROPERTY(QAbstractItemModel *applications READ applications CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QStringList chosenPaths READ chosenPaths NOTIFY chosenChanged)

public:
    AppPickerViewModel(const DesktopApplicationsPort &applications, QStringList dataFolders, QLocale locale,
        QObject *parent = nullptr);
    ~AppPickerViewModel() override;

    QAbstractItemModel *applications() { return &m_rows; }
    bool isLoading() const { return m_isLoading; }
    QStringList chosenPaths() const { return m_rows.chosenPaths(); }

    // Reads the installed applications again and clears the choice.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void toggle(const QString &path);

Q_SIGNALS:
    void loadingChanged();
    void chosenChanged();

private:
    const DesktopApplicationsPort &m_desktopApplications;
    QStringList m_dataFolders;
    QLocale m_locale;
    AppPickerRows m_rows;
    bool m_isLoading = false;
    QThreadPool m_worker;
    QFutureWatcher<QList<AppShortcut>> m_watcher;
};
