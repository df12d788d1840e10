#pragma once

#include <functional>

// The one way to show the settings window: the menu, the island header and the
// weather row call openSettingsWindow(); the settings window installs the opener.
void openSettingsWindow();
void setSettingsWindowOpener(std::function<void()> opener);
