#include "notch/NotchTab.h"

#include <QCoreApplication>

namespace NotchTabs {

namespace {

struct TabInfo {
    NotchTab tab;
    const char *raw;
    const char *label;
    const char *symbol;
    const char *contentView;
};

constexpr auto placeholder = "qrc:/Vanto/Notch/qml/EmptyTabView.qml";

// Each feature puts its tab view's URL here when it lands.
constexpr TabInfo table[] = {
    {NotchTab::Home, "home", QT_TRANSLATE_NOOP("NotchTab", "Home"), "house.fill", placeholder},
    {NotchTab::Messages, "messages", QT_TRANSLATE_NOOP("NotchTab", "Messages"), "message.fill", placeholder},
    {NotchTab::Shelf, "shelf", QT_TRANSLATE_NOOP("NotchTab", "Shelf"), "tray.full.fill", placeholder},
    {NotchTab::Clipboard, "clipboard", QT_TRANSLATE_NOOP("NotchTab", "Clipboard"), "doc.on.clipboard.fill",
        placeholder},
    {NotchTab::Notes, "notes", QT_TRANSLATE_NOOP("NotchTab", "Notes"), "checklist", placeholder},
    {NotchTab::Timer, "timer", QT_TRANSLATE_NOOP("NotchTab", "Timer"), "timer", placeholder},
};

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
        if (raw == QLatin1String(row.raw))
            return row.tab;
    }
    return std::nullopt;
}

QString label(NotchTab tab)
{
    return QCoreApplication::translate("NotchTab", info(tab).label);
}

QString symbolName(NotchTab tab)
{
    return QString::fromLatin1(info(tab).symbol);
}

QUrl contentView(NotchTab tab)
{
    return QUrl(QString::fromLatin1(info(tab).contentView));
}

}
