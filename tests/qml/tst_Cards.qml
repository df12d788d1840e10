import QtQuick
import QtTest
import Vanto.Shared

// Renders a card and an action button per theme on black and samples pixels.
Item {
    width: 200
    height: 120

    Rectangle {
        id: stage

        width: 200
        height: 120
        color: "black"
    }

    Component {
        id: scene

        Item {
            property alias card: card
            property alias button: button

            anchors.fill: parent

            NotchCard {
                id: card

                x: 10
                y: 10
                width: 180
                height: 100
                notchTheme: palette

                NotchCardActionButton {
                    id: button

                    text: "Turn On"
                    notchTheme: palette
                }
            }

            ThemePalette {
                id: palette
            }
        }
    }

    Component {
        id: spyComponent

        SignalSpy {
            signalName: "clicked"
        }
    }

    TestCase {
        id: testCase

        name: "Cards"
        when: windowShown

        function sceneWith(theme) {
            const item = createTemporaryObject(scene, stage);
            if (theme !== "")
                item.card.notchTheme.theme = theme;
            waitForRendering(item);
            return item;
        }

        function fuzzyCompareColor(actual, expected, label, tolerance = 0.02) {
            verify(Math.abs(actual.r - expected.r) < tolerance && Math.abs(actual.g - expected.g) < tolerance && Math.abs(actual.b - expected.b) < tolerance, label + ": " + actual + " expected " + expected);
        }

        // A fill of colour c at opacity a over black.
        function overBlack(c, a) {
            return Qt.rgba(c.r * a, c.g * a, c.b * a, 1);
        }

        function test_cardAndButton_data() {
            return [{
                    "tag": "aurora by default",
                    "theme": "",
                    "fill": overBlack(Qt.rgba(0.25, 0.95, 0.70, 1), 0.14),
                    "start": Qt.rgba(0.25, 0.95, 0.70, 1),
                    "end": Qt.rgba(0.75, 0.40, 1.00, 1)
                }, {
                    "tag": "classic",
                    "theme": "classic",
                    "fill": overBlack(Qt.rgba(1, 1, 1, 1), 0.08),
                    "start": Qt.rgba(1, 1, 1, 1),
                    "end": Qt.rgba(0.72, 0.72, 0.72, 1)
                }];
        }

        function test_cardAndButton(data) {
            const item = sceneWith(data.theme);
            const button = item.button;
            const origin = button.mapToItem(stage, 0, 0);
            compare(origin.x, 21);
            compare(origin.y, 21);
            const image = grabImage(stage);
            fuzzyCompareColor(image.pixel(180, 100), data.fill, "card fill");
            fuzzyCompareColor(image.pixel(5, 5), Qt.rgba(0, 0, 0, 1), "outside the card");
            // The capsule's ends are round: its corner shows the card behind it.
            fuzzyCompareColor(image.pixel(21, 21), data.fill, "capsule corner");
            // The gradient's ends, probed one pixel inside the capsule's ends.
            const midY = 21 + Math.round(button.height / 2);
            fuzzyCompareColor(image.pixel(22, midY), data.start, "leading end", 0.06);
            fuzzyCompareColor(image.pixel(21 + Math.floor(button.width) - 2, midY), data.end, "trailing end", 0.06);
        }

        function test_buttonLayout() {
            const button = sceneWith("").button;
            const label = findChild(button, "label");
            verify(button.implicitWidth > 20);
            compare(button.implicitWidth, label.implicitWidth + 20);
            compare(button.implicitHeight, label.implicitHeight + 8);
            compare(label.font.pixelSize, 11);
            compare(label.font.weight, Font.DemiBold);
        }

        function test_buttonRunsItsAction() {
            const button = sceneWith("").button;
            const spy = createTemporaryObject(spyComponent, testCase, {
                    "target": button
                });
            mouseClick(button);
            compare(spy.count, 1);
        }
    }
}
