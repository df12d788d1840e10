#pragma once

#include "platform/ScreenInfo.h"
#include "shared/StoredEnum.h"

enum class NotchDisplayMode { notchedScreenOnly, mainScreen, allScreens };

template <> std::span<const EnumCase<NotchDisplayMode>> casesOf<NotchDisplayMode>();

// The screens that get an island, from the system's list (menu-bar screen first).
QList<ScreenInfo> targetScreens(NotchDisplayMode mode, const QList<ScreenInfo> &screens);
