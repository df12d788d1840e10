/*
 * Each row of the table holds one tab's enum value, stored name, translatable label and symbol
 * name. Lookups by tab index the table directly, while lookups by stored name scan it in order.
 * allTabs returns the tabs in the table's order.
 */
#include "notch/NotchTab.h"

#include <QCoreApplication>

namespace NotchTabs {

namespace {

struct TabInfo {
    NotchTab tab;
    const char *raw;
    const char *label;
    const char *symbol;
};

// The tabs' views are registered by their features (IslandRegistry::setTabView).
constexpr TabInfo table[] = {
    {NotchTab::Home, "home", QT_TRANSLATE_NOOP("NotchTab", "Home"), "house.fill"},
    {NotchTab::Messages, "messages", QT_TRANSLATE_NOOP("NotchTab", "Messages"), "message.fill"},
    {NotchTab::Shelf, "shelf", QT_TRANSLATE_NOOP("NotchTab", "Shelf"), "tray.full.fill"},
    {NotchTab::Clipboard, "clipboard", QT_TRANSLATE_NOOP("NotchTab", "Clipboard"), "doc.on.clipboard.fill"},
    {NotchTab::Notes, "notes", QT_TRANSLATE_NOOP("NotchTab", "Notes"), "checklist"},
    {NotchTab::Timer, "timer", QT_TRANSLATE_NOOP("NotchTab", "Timer"), "timer"},
};

// Indexes by the enum's value, so the rows must stay in the enum's order, one row per value.
const TabInfo &info(NotchTab tab)
{
    return table[int(tab)];
}

}

QList<NotchTab> allTabs()
{
    QList<NotchTab> tabs;
    for (const TabInfo &row : table)
        tabs << row.tab;
    return tabs;
}

QString rawValue(NotchTab tab)
{
    return QString::fromLatin1(info(tab).raw);
}

std::optional<NotchTab> fromRawValue(const QString &raw)
{
    for (const TabInfo &row : table) {
        // An exact, case-sensitive match. An unknown name gives nullopt.
        if (raw == QLatin1String(row.raw))
            return row.tab;
    }
    return std::nullopt;
}

QString label(NotchTab tab)
{
    // The label is only marked for translation in the table, under the "NotchTab" context. It is
    // translated here, on each call.
    return QCoreApplication::translate("NotchTab", info(tab).label);
}

QString symbolName(NotchTab tab)
{
    return QString::fromLatin1(info(tab).symbol);
}

}
