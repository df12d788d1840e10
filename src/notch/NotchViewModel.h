/*
 * Declares the island's view model as QML sees it. It has read-only flags and animation names that
 * only expand and collapse change. It also has writable tab, search-focus and size properties, and
 * a dismiss hook that the controller installs. Views bind to each flag and read the matching
 * animation, which the private setters change first.
 */
#pragma once

#include "core/DelayedAction.h"
#include "notch/NotchTab.h"

#include <QObject>
#include <QSizeF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class ReduceMotionPort;

// The observable state of one island and its staged open and close. Views read
// the flags and animate each change with the curve named by outlineAnimation or
// contentAnimation, which are set just before the flag they describe.
class NotchViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the island's window controller")
    Q_PROPERTY(bool isExpanded READ isExpanded NOTIFY isExpandedChanged)
    Q_PROPERTY(bool isContentVisible READ isContentVisible NOTIFY isContentVisibleChanged)
    Q_PROPERTY(bool showsOpenMaterial READ showsOpenMaterial NOTIFY showsOpenMaterialChanged)
    Q_PROPERTY(NotchTab selectedTab READ selectedTab WRITE setSelectedTab NOTIFY selectedTabChanged)
    Q_PROPERTY(bool pendingSearchFocus READ pendingSearchFocus WRITE setPendingSearchFocus NOTIFY
            pendingSearchFocusChanged)
    Q_PROPERTY(QSizeF notchSize READ notchSize WRITE setNotchSize NOTIFY notchSizeChanged)
    Q_PROPERTY(QSizeF openSize READ openSize WRITE setOpenSize NOTIFY openSizeChanged)
    Q_PROPERTY(Animation outlineAnimation READ outlineAnimation NOTIFY outlineAnimationChanged)
    Q_PROPERTY(Animation contentAnimation READ contentAnimation NOTIFY contentAnimationChanged)
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY reduceMotionChanged)

public:
    // Springs are (response, damping fraction); Shared is the 0.18 s ease-in-out.
    enum class Animation {
        None,
        OpenSpring, // 0.42, 0.78
        ContentSpring, // 0.36, 0.9
        CloseSpring, // 0.32, 0.9
        ContentHide, // 0.09 s ease-in
        Shared,
    };
    // Registered so QML can compare outlineAnimation and contentAnimation with the names above.
    Q_ENUM(Animation)

    NotchViewModel(Clock &clock, ReduceMotionPort &motion, QObject *parent = nullptr);

    bool isExpanded() const { return m_isExpanded; }
    bool isContentVisible() const { return m_isContentVisible; }
    bool showsOpenMaterial() const { return m_showsOpenMaterial; }
    NotchTab selectedTab() const { return m_selectedTab; }
    void setSelectedTab(NotchTab tab);
    bool pendingSearchFocus() const { return m_pendingSearchFocus; }
    void setPendingSearchFocus(bool pending);
    QSizeF notchSize() const { return m_notchSize; }
    void setNotchSize(QSizeF size);
    QSizeF openSize() const { return m_openSize; }
    void setOpenSize(QSizeF size);
    Animation outlineAnimation() const { return m_outlineAnimation; }
    Animation contentAnimation() const { return m_contentAnimation; }
    // Built anew from NotchTabs on each call; as a CONSTANT property it has no change signal.
    QVariantList tabs() const;
    // Read live from the port; reduceMotionChanged is forwarded from the port's changed signal.
    bool reduceMotion() const;

    // Cancels any pending stage and starts the open sequence; on an island already open every
    // setter is a no-op.
    void expand();
    // Cancels any pending stage; on a closed island the flags stay false and the later stages
    // change nothing.
    void collapse();
    // Stops a pending stage; the flags keep the values reached so far.
    void cancelTransition();
    // True between stages, for example during the 0.08 s before the content reveal.
    bool hasPendingTransition() const { return m_transition.isPending(); }

    // Replaces any earlier hook; passing nullptr clears it, as the controller does on tear down.
    void setOnDismissRequest(std::function<void()> onDismissRequest);
    // Asks the island to close; does nothing until the controller set the hook.
    void requestDismiss() const;

Q_SIGNALS:
    void isExpandedChanged();
    void isContentVisibleChanged();
    void showsOpenMaterialChanged();
    void selectedTabChanged();
    void pendingSearchFocusChanged();
    void notchSizeChanged();
    void openSizeChanged();
    void outlineAnimationChanged();
    void contentAnimationChanged();
    void reduceMotionChanged();

private:
    void setIsExpanded(bool expanded, Animation animation);
    void setIsContentVisible(bool visible, Animation animation);
    void setShowsOpenMaterial(bool shows);
    void setOutlineAnimation(Animation animation);
    void setContentAnimation(Animation animation);
    Animation unlessReduced(Animation spring) const;
    void shrinkOutline();

    ReduceMotionPort &m_motion;
    // One delayed action carries every stage, so cancelling it stops whichever stage is next.
    DelayedAction m_transition;
    std::function<void()> m_onDismissRequest;
    // All three flags start false: a new island is closed, with no content and no open material.
    bool m_isExpanded = false;
    bool m_isContentVisible = false;
    bool m_showsOpenMaterial = false;
    NotchTab m_selectedTab = NotchTab::Home;
    bool m_pendingSearchFocus = false;
    // Defaults until the controller pushes its geometry through setNotchSize and setOpenSize.
    QSizeF m_notchSize {185, 32};
    QSizeF m_openSize {480, 132};
    // None until the first change; NotchViewState maps None to a zero-length curve.
    Animation m_outlineAnimation = Animation::None;
    Animation m_contentAnimation = Animation::None;
};
