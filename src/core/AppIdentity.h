#pragma once

// Names the configuration, data and cache folders.
namespace AppIdentity {
inline constexpr char id[] = "dev.vanto.Vanto";
inline constexpr char name[] = "Vanto";
}
