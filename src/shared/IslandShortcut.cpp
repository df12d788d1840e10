/*
 * Gives each island shortcut a stored key and a translatable label, and turns a choice into the
 * modifiers held with Space for the hot key, or into nothing when no hot key is wanted.
 */
#include "shared/IslandShortcut.h"

namespace {
constexpr EnumCase<IslandShortcut> islandShortcutCases[] = {
    {IslandShortcut::none, "none", QT_TRANSLATE_NOOP("Labels", "None")},
    {IslandShortcut::controlOptionSpace, "controlOptionSpace", QT_TRANSLATE_NOOP("Labels", "Ctrl+Alt+Space")},
    {IslandShortcut::optionSpace, "optionSpace", QT_TRANSLATE_NOOP("Labels", "Alt+Space")},
    {IslandShortcut::shiftOptionSpace, "shiftOptionSpace", QT_TRANSLATE_NOOP("Labels", "Shift+Alt+Space")},
};
}

template <> std::span<const EnumCase<IslandShortcut>> casesOf<IslandShortcut>()
{
    return islandShortcutCases;
}

std::optional<Qt::KeyboardModifiers> hotKeyModifiers(IslandShortcut shortcut)
{
    switch (shortcut) {
    case IslandShortcut::none:
        return std::nullopt;
    case IslandShortcut::controlOptionSpace:
        return Qt::ControlModifier | Qt::AltModifier;
    case IslandShortcut::optionSpace:
        // A lone flag is wrapped into the flags type, which the two-flag cases already get from
        // operator|.
        return Qt::KeyboardModifiers(Qt::AltModifier);
    case IslandShortcut::shiftOptionSpace:
        return Qt::ShiftModifier | Qt::AltModifier;
    }
    // A value outside the enum also registers no hot key.
    return std::nullopt;
}
