/*
 * Gives each display mode a stored key and a label, and picks the screens that get an island under
 * a mode from the system's list.
 */
#include "shared/NotchDisplayMode.h"

namespace {
constexpr EnumCase<NotchDisplayMode> notchDisplayModeCases[] = {
    {NotchDisplayMode::notchedScreenOnly, "notchedScreenOnly",
        QT_TRANSLATE_NOOP("Labels", "Notched Screen Only")},
    {NotchDisplayMode::mainScreen, "mainScreen", QT_TRANSLATE_NOOP("Labels", "Main Screen")},
    {NotchDisplayMode::allScreens, "allScreens", QT_TRANSLATE_NOOP("Labels", "All Screens")},
};

bool hasCameraNotch(const ScreenInfo &screen)
{
    // A screen counts as notched only with a positive top safe area and both auxiliary top areas
    // present. Lacking either area rules it out.
    return screen.safeAreaTop > 0 && screen.auxiliaryTopLeftArea && screen.auxiliaryTopRightArea;
}
}

template <> std::span<const EnumCase<NotchDisplayMode>> casesOf<NotchDisplayMode>()
{
    return notchDisplayModeCases;
}

QList<ScreenInfo> targetScreens(NotchDisplayMode mode, const QList<ScreenInfo> &screens)
{
    switch (mode) {
    case NotchDisplayMode::notchedScreenOnly: {
        QList<ScreenInfo> notched;
        std::copy_if(screens.begin(), screens.end(), std::back_inserter(notched), hasCameraNotch);
        return notched;
    }
    case NotchDisplayMode::mainScreen:
        // Yields the first, menu-bar screen, or an empty list when there are no screens.
        return screens.mid(0, 1);
    case NotchDisplayMode::allScreens:
        return screens;
    }
    // A value outside the enum gets no screens.
    return {};
}
