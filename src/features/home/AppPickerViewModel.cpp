/*
 * Loads the installed applications on a private one-thread pool and hands the result to
 * AppPickerRows when the watcher finishes.
 */
#include "features/home/AppPickerViewModel.h"

#include "features/home/AppCatalog.h"

#include <QtConcurrent/QtConcurrentRun>

AppPickerViewModel::AppPickerViewModel(
    const DesktopApplicationsPort &applications, QStringList dataFolders, QLocale locale, QObject *parent)
    : QObject(parent), m_desktopApplications(applications), m_dataFolders(std::move(dataFolders)),
      m_locale(std::move(locale))
{
    // One thread, so at most one catalogue read runs at a time.
    m_worker.setMaxThreadCount(1);
    connect(&m_watcher, &QFutureWatcher<QList<AppShortcut>>::finished, this, [this] {
        m_rows.setApplications(m_watcher.result());
        m_isLoading = false;
        Q_EMIT loadingChanged();
    });
}

AppPickerViewModel::~AppPickerViewModel()
{
    // Disconnecting first keeps a read that finishes during destruction from writing into m_rows.
    // waitForDone blocks until the pool's task ends.
    m_watcher.disconnect();
    m_worker.waitForDone();
}

void AppPickerViewModel::reload()
{
    // A load already in flight is not restarted.
    if (m_isLoading)
        return;
    m_isLoading = true;
    m_rows.setApplications({});
    Q_EMIT loadingChanged();
    // Emptying the rows also clears the ticks, so the chosen paths change as well.
    Q_EMIT chosenChanged();
    m_watcher.setFuture(QtConcurrent::run(
        &m_worker, [&applications = m_desktopApplications, folders = m_dataFolders, locale = m_locale] {
            return AppCatalog::installed(applications, folders, locale);
        }));
}

void AppPickerViewModel::toggle(const QString &path)
{
    if (m_rows.toggle(path))
        Q_EMIT chosenChanged();
}
