#pragma once

#include "app/ClipboardChangeGate.h"
#include "core/Rect.h"
#include "notch/IslandPanel.h"

#include <QQmlEngine>
#include <memory>

class AppSettings;
class IslandRegistry;
class NotchAlertCenter;
class NotchViewModel;
class PanelWindowPort;

// Makes the window of each island with its views: the island's compact item,
// its context for feature views and the view tree, all owned by the panel.
class IslandPanels {
public:
    IslandPanels(
        AppSettings &settings, NotchAlertCenter &alerts, IslandRegistry &registry, PanelWindowPort &windows);

    std::unique_ptr<IslandPanel> make(NotchViewModel &island, const Rect &frame);

private:
    AppSettings &m_settings;
    NotchAlertCenter &m_alerts;
    IslandRegistry &m_registry;
    PanelWindowPort &m_windows;
    QQmlEngine m_engine;
    ClipboardChangeGate m_clipboardChanges;
};
