/*
 * A flat list model of the picker's applications with a set of ticked paths. Ticks are keyed by
 * path, and a new list clears them.
 */
#include "features/home/AppPickerRows.h"

#include <QUrl>

int AppPickerRows::rowCount(const QModelIndex &parent) const
{
    // A valid parent means a child was asked for, and a flat list has none.
    return parent.isValid() ? 0 : int(m_applications.size());
}

QVariant AppPickerRows::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const AppShortcut &application = m_applications.at(index.row());
    switch (role) {
    case PathRole:
        return application.path;
    case NameRole:
        return application.name;
    case IconRole:
        // The icon value is percent-encoded so that names or paths containing '/' fit into one
        // image URL id; the icon provider decodes it.
        return QString::fromLatin1(QUrl::toPercentEncoding(application.icon));
    case IsChosenRole:
        return m_chosen.contains(application.path);
    default:
        return {};
    }
}

QHash<int, QByteArray> AppPickerRows::roleNames() const
{
    return {{PathRole, "path"}, {NameRole, "name"}, {IconRole, "icon"}, {IsChosenRole, "isChosen"}};
}

void AppPickerRows::setApplications(QList<AppShortcut> applications)
{
    // A full reset, because both the rows and every tick change together.
    beginResetModel();
    m_applications = std::move(applications);
    m_chosen.clear();
    endResetModel();
}

bool AppPickerRows::toggle(const QString &path)
{
    const auto listed = std::find_if(m_applications.cbegin(), m_applications.cend(),
        [&path](const AppShortcut &application) { return application.path == path; });
    if (listed == m_applications.cend())
        return false;
    // QSet::remove reports whether the path was ticked; if it was not, the path is added instead.
    if (!m_chosen.remove(path))
        m_chosen.insert(path);
    // Only this row's IsChosenRole is announced, so the view keeps its scroll position.
    const QModelIndex row = index(int(listed - m_applications.cbegin()));
    Q_EMIT dataChanged(row, row, {IsChosenRole});
    return true;
}

QStringList AppPickerRows::chosenPaths() const
{
    QStringList paths;
    // Walking the list rather than the set gives the on-screen order; ticked paths no longer
    // listed are left out.
    for (const AppShortcut &application : m_applications) {
        if (m_chosen.contains(application.path))
            paths << application.path;
    }
    return paths;
}
