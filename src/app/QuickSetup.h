#pragma once

// Qt Quick settings that must be made before the first window exists.
namespace QuickSetup {
void apply();
}
