// The yardsticks the island is measured against: a window of the island's
// panel size at the top centre of the primary screen, on the app's scene graph
// (software, with an alpha buffer).
//   vanto-bench-window minimal|rect CLOSED_W CLOSED_H OPEN_W OPEN_H RADIUS
// minimal: a bare Qt Quick window showing a black notch of the closed size.
// rect: that notch as a rounded rectangle (radius 10) that grows to the open
// size and radius while the pointer is over the window and shrinks back when
// it leaves, on the island's own open and close curves.
#include "shared/Motion.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

const QByteArray scene = R"(
import QtQuick
Window {
    id: window
    property real closedWidth
    property real closedHeight
    property real openWidth
    property real openHeight
    property real openRadius
    property bool grows: false
    property int openDuration
    property int closeDuration
    property var openEasing
    property var closeEasing

    flags: Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    // White like the bench's screen: without a compositor a transparent
    // window shows black.
    color: "white"
    visible: true

    HoverHandler { id: hover; enabled: window.grows }

    Rectangle {
        id: notch
        anchors.horizontalCenter: parent.horizontalCenter
        width: window.closedWidth
        height: window.closedHeight
        radius: 10
        color: "black"

        states: State {
            name: "open"
            when: hover.hovered
            PropertyChanges {
                target: notch
                width: window.openWidth
                height: window.openHeight
                radius: window.openRadius
            }
        }
        transitions: [
            Transition {
                to: "open"
                NumberAnimation {
                    properties: "width,height,radius"
                    duration: window.openDuration
                    easing: window.openEasing
                }
            },
            Transition {
                from: "open"
                NumberAnimation {
                    properties: "width,height,radius"
                    duration: window.closeDuration
                    easing: window.closeEasing
                }
            }
        ]
    }
}
)";

// The island's panel reaches beyond the open island by these margins.
constexpr int panelSideMargin = 40;
constexpr int panelBottomMargin = 48;

int usage()
{
    std::fputs("usage: vanto-bench-window minimal|rect CLOSED_W CLOSED_H OPEN_W OPEN_H RADIUS\n", stderr);
    return 2;
}

}

int main(int argc, char **argv)
{
    if (argc != 7 || (std::strcmp(argv[1], "rect") != 0 && std::strcmp(argv[1], "minimal") != 0))
        return usage();
    const bool grows = std::strcmp(argv[1], "rect") == 0;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQuickWindow::setDefaultAlphaBuffer(true);
    QGuiApplication app(argc, argv);

    const int openWidth = std::atoi(argv[4]);
    const int openHeight = std::atoi(argv[5]);
    const QSize panel(openWidth + 2 * panelSideMargin, openHeight + panelBottomMargin);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QVariantMap properties {{"grows", grows}, {"closedWidth", std::atof(argv[2])},
        {"closedHeight", std::atof(argv[3])}, {"openWidth", openWidth}, {"openHeight", openHeight},
        {"openRadius", std::atof(argv[6])}, {"openDuration", Motion::islandOpenDuration()},
        {"openEasing", QVariant::fromValue(Motion::islandOpenEasing())},
        {"closeDuration", Motion::islandCloseDuration()},
        {"closeEasing", QVariant::fromValue(Motion::islandCloseEasing())},
        {"x", screen.x() + (screen.width() - panel.width()) / 2}, {"y", screen.y()}, {"width", panel.width()},
        {"height", panel.height()}};

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(scene, QUrl());
    const std::unique_ptr<QObject> window(
        component.isReady() ? component.createWithInitialProperties(properties) : nullptr);
    if (!window) {
        std::fputs(qPrintable(component.errorString()), stderr);
        return 1;
    }
    return QGuiApplication::exec();
}
