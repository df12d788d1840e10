#pragma once

#include <functional>
#include <memory>

class AppSettings;
class Clock;
class HapticsPort;
class IslandPanel;
class NotchViewModel;
class PointerMonitorPort;
class ReduceMotionPort;
class SessionLockPort;
struct Rect;

// Makes the window of one island around its view model, at the given frame.
using IslandPanelFactory = std::function<std::unique_ptr<IslandPanel>(NotchViewModel &, const Rect &)>;

// What every island shares: the application's services and the way its windows are made.
struct IslandEnvironment {
    Clock &clock;
    AppSettings &settings;
    ReduceMotionPort &reduceMotion;
    HapticsPort &haptics;
    PointerMonitorPort &pointer;
    SessionLockPort &sessionLock;
    IslandPanelFactory makePanel;
};
