#pragma once

#include "core/DelayedAction.h"
#include "notch/IslandEnvironment.h"
#include "notch/NotchGeometry.h"
#include "notch/NotchTab.h"
#include "notch/NotchViewModel.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <memory>
#include <optional>

struct ScreenInfo;

// One island on one screen: its panel, view model and geometry, and the hover
// state machine that decides when it opens and closes. The island manager feeds
// it every pointer event, the hot key, file drags and new messages.
class NotchWindowController : public QObject {
    Q_OBJECT
public:
    enum class HoverState { closed, opening, open, closing };
    Q_ENUM(HoverState)

    NotchWindowController(const ScreenInfo &screen, const IslandLayout &layout,
        const IslandEnvironment &environment, QObject *parent = nullptr);
    ~NotchWindowController() override;

    NotchViewModel &viewModel() { return m_viewModel; }
    IslandPanel &panel() { return *m_panel; }
    const NotchGeometry &geometry() const { return m_geometry; }
    void setGeometry(const NotchGeometry &geometry) { m_geometry = geometry; }
    HoverState hoverState() const { return m_hoverState; }
    bool isInteracting() const { return m_isInteracting; }
    bool isKeyboardPinned() const { return m_isKeyboardPinned; }

    // Keeps the hover state: an open island stays open in its new frame.
    void applyGeometry();
    void handleMouseMoved(Point location);
    void handleOutsideMouseDown();
    void handlePanelMouseDown();
    void handlePanelMouseUp();
    void beginFileDragOpen();
    void openForMessage();
    void toggleFromHotKey(bool focusSearch);
    void requestDismiss();
    void tearDown();

private:
    void expand(std::optional<NotchTab> tab);
    void collapse();
    void scheduleHoverOpen();
    void waitForRest(double delay, double remaining);
    void schedulePendingAction(double seconds, void (NotchWindowController::*action)());
    void cancelPendingHover();
    void moveWhileOpening(Point location);
    void moveWhileOpen(Point location);
    void setAcceptsMouse(bool accepts);
    void setLocked(bool locked);
    void beginModalInteraction();
    void endModalInteraction();
    bool isActive() const { return !m_tornDown && !m_locked; }
    bool isHeld() const { return m_isInteracting || m_modalInteractions > 0; }
    void expandOnShelf() { expand(NotchTab::Shelf); }

    struct HoverSample {
        Point location;
        double uptime = 0;
    };

    const IslandEnvironment m_environment;
    NotchViewModel m_viewModel;
    NotchGeometry m_geometry;
    bool m_locked;
    DelayedAction m_pendingHoverTask;
    std::unique_ptr<IslandPanel> m_panel;
    HoverState m_hoverState = HoverState::closed;
    bool m_isInteracting = false;
    bool m_isKeyboardPinned = false;
    bool m_acceptsMouse = false;
    bool m_tornDown = false;
    int m_modalInteractions = 0;
    QList<QMetaObject::Connection> m_tasks; // resign key, modal interactions, session lock
    double m_restingSince = 0;
    std::optional<HoverSample> m_lastHoverSample;
};
