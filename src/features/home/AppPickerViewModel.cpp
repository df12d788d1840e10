#include "features/home/AppPickerViewModel.h"

#include "features/home/AppCatalog.h"

#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

AppPickerViewModel::AppPickerViewModel(
    const DesktopApplicationsPort &applications, QStringList dataFolders, QLocale locale, QObject *parent)
    : QObject(parent), m_desktopApplications(applications), m_dataFolders(std::move(dataFolders)),
      m_locale(std::move(locale))
{
    m_worker.setMaxThreadCount(1);
    connect(&m_watcher, &QFutureWatcher<QList<AppShortcut>>::finished, this, [this] {
        m_applications = m_watcher.result();
        m_isLoading = false;
        Q_EMIT applicationsChanged();
    });
}

AppPickerViewModel::~AppPickerViewModel()
{
    m_watcher.disconnect();
    m_worker.waitForDone();
}

QVariantList AppPickerViewModel::applications() const
{
    QVariantList list;
    for (const AppShortcut &application : m_applications) {
        list << QVariantMap {{QStringLiteral("path"), application.path},
            {QStringLiteral("name"), application.name},
            {QStringLiteral("icon"), QString::fromLatin1(QUrl::toPercentEncoding(application.icon))},
            {QStringLiteral("isChosen"), m_chosen.contains(application.path)}};
    }
    return list;
}

// In the order of the list, as the user sees it.
QStringList AppPickerViewModel::chosenPaths() const
{
    QStringList paths;
    for (const AppShortcut &application : m_applications) {
        if (m_chosen.contains(application.path))
            paths << application.path;
    }
    return paths;
}

void AppPickerViewModel::reload()
{
    if (m_isLoading)
        return;
    m_isLoading = true;
    m_chosen.clear();
    Q_EMIT applicationsChanged();
    Q_EMIT chosenChanged();
    m_watcher.setFuture(QtConcurrent::run(
        &m_worker, [&applications = m_desktopApplications, folders = m_dataFolders, locale = m_locale] {
            return AppCatalog::installed(applications, folders, locale);
        }));
}

void AppPickerViewModel::toggle(const QString &path)
{
    if (!m_chosen.remove(path))
        m_chosen.insert(path);
    Q_EMIT chosenChanged();
}
