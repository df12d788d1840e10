/*
 * Lists the applications the desktop port reports, drops unnamed ones, and sorts the rest by name.
 */
#include "features/home/AppCatalog.h"

#include "platform/DesktopApplicationsPort.h"

#include <QCollator>

namespace AppCatalog {

QList<AppShortcut> installed(
    const DesktopApplicationsPort &applications, const QStringList &dataFolders, const QLocale &locale)
{
    QList<AppShortcut> found;
    for (const DesktopApplication &application : applications.shown(dataFolders)) {
        if (!application.name.isEmpty())
            found.append({application.path, application.name, application.icon, false});
    }
    QCollator collator(locale);
    // Case-insensitive comparison puts "firefox" and "Files" in the order of the locale, not in
    // character-code order.
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(found.begin(), found.end(),
        [&](const AppShortcut &a, const AppShortcut &b) { return collator.compare(a.name, b.name) < 0; });
    return found;
}

}
