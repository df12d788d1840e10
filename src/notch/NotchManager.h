#pragma once

#include "notch/FileDragDetector.h"
#include "notch/GlobalHotKey.h"
#include "notch/IslandEnvironment.h"
#include "notch/PanelConfiguration.h"
#include "platform/PointerMonitorPort.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class DragPasteboardPort;
class HotKeyPort;
class NotchWindowController;
class ScreenPort;

// Owns every island: one window controller per screen chosen by the display
// mode, rebuilt when the screens or the island's size settings change. Feeds the
// controllers the pointer, file drags from other applications, new messages and
// the global hot key.
class NotchManager : public QObject {
    Q_OBJECT
public:
    struct Ports {
        ScreenPort &screens;
        DragPasteboardPort &dragPasteboard;
        HotKeyPort &hotKey;
    };
    // Installs (or, given an empty function, removes) the hook that the messages
    // service calls after new incoming messages arrived.
    using MessageHookSetter = std::function<void(std::function<void()>)>;

    // Builds no island and starts nothing until start().
    NotchManager(IslandEnvironment islands, Ports ports, MessageHookSetter setMessageHook = {},
        QObject *parent = nullptr);
    ~NotchManager() override;

    void start();
    // After stop no island, monitor, observation or hot key remains.
    void stop();

    const PanelConfiguration &configuration() const { return m_configuration; }
    // In the order of the target screens.
    QList<NotchWindowController *> controllers() const;
    NotchWindowController *controller(quint32 screenNumber) const;
    const GlobalHotKey &hotKey() const { return m_hotKey; }

private:
    struct Island {
        quint32 screenNumber = 0;
        std::unique_ptr<NotchWindowController> controller;
    };

    void rebuildControllers();
    std::unique_ptr<NotchWindowController> takeController(quint32 screenNumber);
    void reconfigure();
    void registerHotKey();
    void installMouseMonitors();
    void removeMouseMonitors();
    void handleGlobalMouseEvent(MouseEventKind kind, Point location);
    void handleLocalMouseEvent(MouseEventKind kind, Point location, QWindow *window);
    void handleFileDrag(Point location);
    void handleIncomingMessage();
    void handleHotKey();

    IslandEnvironment m_islands;
    Ports m_ports;
    MessageHookSetter m_setMessageHook;
    PanelConfiguration m_configuration;
    std::vector<Island> m_controllers;
    FileDragDetector m_fileDragDetector;
    GlobalHotKey m_hotKey;
    QList<QMetaObject::Connection> m_observations;
    QList<QMetaObject::Connection> m_mouseMonitors;
    bool m_started = false;
};
