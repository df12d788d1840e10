#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace NotchTabs {
Q_NAMESPACE
QML_NAMED_ELEMENT(NotchTab)

// The open island's tabs, in the order of the header's buttons.
enum class NotchTab { Home, Messages, Shelf, Clipboard, Notes, Timer };
Q_ENUM_NS(NotchTab)

QList<NotchTab> allTabs();
// The stored name of a tab ("home", "messages", ...).
QString rawValue(NotchTab tab);
std::optional<NotchTab> fromRawValue(const QString &raw);
QString label(NotchTab tab);
QString symbolName(NotchTab tab);
}

using NotchTab = NotchTabs::NotchTab;
