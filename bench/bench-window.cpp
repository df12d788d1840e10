// The yardsticks the island is measured against: a window of the island's
// panel size at the top centre of the primary screen, on the app's scene graph
// (software, with an alpha buffer).
//   vanto-bench-window minimal|rect CLOSED_W CLOSED_H OPEN_W OPEN_H RADIUS
//   vanto-bench-tray tray CLOSED_W CLOSED_H OPEN_W OPEN_H RADIUS
// minimal: a bare Qt Quick window showing a black notch of the closed size.
// tray: that window under QApplication with a tray icon and its widget menu,
// as the app's own tray needs (built as its own program, so the minimal
// window maps no widget library).
// rect: that notch as a rounded rectangle (radius 10) that grows to the open
// size and radius while the pointer is over the window and shrinks back when
// it leaves, on the island's own open and close curves.
#include "shared/Motion.h"

#include <QGuiApplication>
#ifdef VANTO_BENCH_TRAY
#include <QApplication>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>
#endif
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>
#include <algorithm>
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

#ifdef VANTO_BENCH_TRAY
using Application = QApplication;
const char *const modes[] = {"tray"};
#else
using Application = QGuiApplication;
const char *const modes[] = {"minimal", "rect"};
#endif

int usage()
{
    std::fputs(
        "usage: vanto-bench-window minimal|rect|tray CLOSED_W CLOSED_H OPEN_W OPEN_H RADIUS\n", stderr);
    return 2;
}

bool isMode(const char *name)
{
    return std::any_of(std::begin(modes), std::end(modes),
        [name](const char *mode) { return std::strcmp(mode, name) == 0; });
}

}

int main(int argc, char **argv)
{
    if (argc != 7 || !isMode(argv[1]))
        return usage();
    const bool grows = std::strcmp(argv[1], "rect") == 0;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQuickWindow::setDefaultAlphaBuffer(true);
    Application app(argc, argv);
#ifdef VANTO_BENCH_TRAY
    // As many entries as the app's tray menu, and an icon of its size.
    QMenu menu;
    for (const char *entry : {"Settings…", "Check for Updates…", "Theme", "Display"})
        menu.addAction(QString::fromUtf8(entry));
    menu.addSeparator();
    menu.addAction(QStringLiteral("Quit"), &app, &QApplication::quit);
    QPixmap icon(22, 22);
    icon.fill(Qt::black);
    QSystemTrayIcon tray {QIcon(icon)};
    tray.setToolTip(QStringLiteral("Tray"));
    tray.setContextMenu(&menu);
    tray.show();
#endif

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
    return Application::exec();
}
