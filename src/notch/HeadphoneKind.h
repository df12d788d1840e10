/*
 * Lists five headphone kinds as a scoped enumeration, with no other members.
 */
#pragma once

enum class HeadphoneKind { AirPods, AirPodsPro, AirPodsMax, Beats, Headphones };
