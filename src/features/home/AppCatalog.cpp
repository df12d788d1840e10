#include "features/home/AppCatalog.h"

#include "core/DesktopEntry.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QSet>

namespace {

constexpr int maxEntriesPerFolder = 4000;

// The desktop-file id: the path below "applications" with "/" turned into "-".
QString entryId(const QDir &root, const QString &path)
{
    return root.relativeFilePath(path).replace(QLatin1Char('/'), QLatin1Char('-'));
}

}

namespace AppCatalog {

QList<AppShortcut> installed(const QStringList &dataFolders, const QLocale &locale)
{
    QList<AppShortcut> found;
    QSet<QString> seen;
    for (const QString &folder : dataFolders) {
        const QDir root(folder + QStringLiteral("/applications"));
        QDirIterator files(
            root.path(), {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        for (int count = 0; files.hasNext() && count < maxEntriesPerFolder; ++count) {
            const QString path = files.next();
            const QString id = entryId(root, path);
            if (seen.contains(id))
                continue;
            seen.insert(id);
            const auto entry = DesktopEntry::read(path, locale);
            if (entry && entry->isApplication() && !entry->noDisplay && !entry->name.isEmpty())
                found.append({path, entry->name, entry->icon, false});
        }
    }
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(found.begin(), found.end(),
        [&](const AppShortcut &a, const AppShortcut &b) { return collator.compare(a.name, b.name) < 0; });
    return found;
}

}
