#pragma once

#include "shared/StoredEnum.h"

#include <Qt>

enum class IslandShortcut { none, controlOptionSpace, optionSpace, shiftOptionSpace };

template <> std::span<const EnumCase<IslandShortcut>> casesOf<IslandShortcut>();

// The modifiers held with Space; none registers no hot key. Option is Alt here.
std::optional<Qt::KeyboardModifiers> hotKeyModifiers(IslandShortcut shortcut);
