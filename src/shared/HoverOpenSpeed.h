#pragma once

#include "shared/StoredEnum.h"

enum class HoverOpenSpeed { quick, normal, relaxed };

template <> std::span<const EnumCase<HoverOpenSpeed>> casesOf<HoverOpenSpeed>();

// Seconds the pointer must rest on the closed island (or a file drag wait) before it opens.
double hoverOpenDelay(HoverOpenSpeed speed);
