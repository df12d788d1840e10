/*
 * Holds one replaceable callback that opens the settings window; calls made before one is
 * installed do nothing.
 */
#include "shared/SettingsWindowAction.h"

namespace {
std::function<void()> &opener()
{
    static std::function<void()> installed;
    return installed;
}
}

void openSettingsWindow()
{
    if (opener())
        opener()();
}

void setSettingsWindowOpener(std::function<void()> value)
{
    opener() = std::move(value);
}
