#pragma once

#include "core/Rect.h"

#include <QString>
#include <optional>

// One screen as the island sees it, in global screen coordinates (core/Rect.h).
struct ScreenInfo {
    quint32 number = 0; // stable per output (the RandR output id on X11)
    QString name;
    Rect frame;
    Rect visibleFrame;
    double scale = 1;
    double safeAreaTop = 0;
    std::optional<Rect> auxiliaryTopLeftArea;
    std::optional<Rect> auxiliaryTopRightArea;
    double statusBarThickness = 24;

    bool hasNotchInformation() const
    {
        return safeAreaTop > 0 || auxiliaryTopLeftArea || auxiliaryTopRightArea;
    }
    friend bool operator==(const ScreenInfo &, const ScreenInfo &) = default;
};
