#pragma once

#include "notch/NotchTab.h"

#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class IslandRegistry;
class NotchViewModel;

// The open island's header: its tabs with the view each fills the island with,
// the selected one, the unread dot and the settings button. A click animates
// the selection; a selection made elsewhere (the controller, a drop) does not.
class NotchHeaderModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made with its island")
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)
    Q_PROPERTY(NotchTab selectedTab READ selectedTab NOTIFY selectedTabChanged)
    Q_PROPERTY(NotchTab unreadTab READ unreadTab CONSTANT)
    Q_PROPERTY(bool showsUnreadDot READ showsUnreadDot NOTIFY showsUnreadDotChanged)
    Q_PROPERTY(bool animatesSelection READ animatesSelection NOTIFY selectionAnimationChanged)
    Q_PROPERTY(int selectionDuration READ selectionDuration NOTIFY selectionAnimationChanged)
    Q_PROPERTY(QEasingCurve selectionEasing READ selectionEasing NOTIFY selectionAnimationChanged)
    Q_PROPERTY(QUrl batteryIndicatorView READ batteryIndicatorView NOTIFY batteryIndicatorViewChanged)

public:
    NotchHeaderModel(NotchViewModel &island, IslandRegistry &registry, QObject *parent = nullptr);

    QVariantList tabs() const;
    NotchTab selectedTab() const;
    NotchTab unreadTab() const { return NotchTab::Messages; }
    bool showsUnreadDot() const;
    bool animatesSelection() const { return m_animatesSelection; }
    int selectionDuration() const;
    QEasingCurve selectionEasing() const;
    QUrl batteryIndicatorView() const;

    // A tab button's click.
    Q_INVOKABLE void select(NotchTab tab);
    Q_INVOKABLE void openSettingsWindow() const;

Q_SIGNALS:
    void selectedTabChanged();
    void showsUnreadDotChanged();
    void selectionAnimationChanged();
    void batteryIndicatorViewChanged();

private:
    void setAnimatesSelection(bool animates);
    void updateUnreadDot();

    QPointer<NotchViewModel> m_island;
    IslandRegistry &m_registry;
    bool m_animatesSelection = false;
    bool m_selecting = false;
    bool m_reduceMotionAtSelection = false;
    bool m_showsUnreadDot = false;
};
