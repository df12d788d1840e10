#pragma once

#include <QString>

// The standard interface through which every D-Bus peer here is read.
inline const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
