#pragma once

#include "app/ClipboardChangeGate.h"
#include "core/Rect.h"
#include "notch/IslandPanel.h"

#include <QQmlEngine>
#include <functional>
#include <memory>

class AppSettings;
class IslandRegistry;
class NotchAlertCenter;
class NotchViewModel;
class PanelWindowPort;

// Makes the window of each island with its views: the island's compact item,
// its context for feature views and the view tree, all owned by the panel.
// firstFrameShown runs once, after the first island's first frame is on the
// screen: what the closed island does not need can start from there.
class IslandPanels {
public:
    IslandPanels(AppSettings &settings, NotchAlertCenter &alerts, IslandRegistry &registry,
        PanelWindowPort &windows, std::function<void()> firstFrameShown);

    std::unique_ptr<IslandPanel> make(NotchViewModel &island, const Rect &frame);

private:
    AppSettings &m_settings;
    NotchAlertCenter &m_alerts;
    IslandRegistry &m_registry;
    PanelWindowPort &m_windows;
    std::function<void()> m_firstFrameShown;
    QQmlEngine m_engine;
    ClipboardChangeGate m_clipboardChanges;
};
