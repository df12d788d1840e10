import QtQuick
import QtTest
import Vanto.Shared

Item {
    width: 100
    height: 100

    Rectangle {
        id: stage

        anchors.fill: parent
        color: "black"
    }

    Component {
        id: revealComponent

        ContentRevealModifier {
            width: 50
            height: 20
            duration: 0

            Rectangle {
                width: 50
                height: 20
            }
        }
    }

    Component {
        id: symbolComponent

        SymbolIcon {
            name: "capsule.fill"
            size: 48
        }
    }

    Component {
        id: animationComponent

        NumberAnimation {
            duration: Motion.islandOpenDuration
            easing: Motion.islandOpenEasing
        }
    }

    TestCase {
        name: "RevealAndSymbols"
        when: windowShown

        function test_hiddenContentIsTransparentAndSmallerFromTheTop() {
            const reveal = createTemporaryObject(revealComponent, stage, { isHidden: true })
            const content = reveal.children[0]
            compare(content.opacity, 0)
            fuzzyCompare(content.scale, 0.96, 1e-9)
            compare(content.transformOrigin, Item.Top)
            reveal.isHidden = false
            tryCompare(content, "opacity", 1)
            compare(content.scale, 1)
        }

        function test_revealRunsOnTheSharedCurveByDefault() {
            const reveal = createTemporaryObject(revealComponent, stage)
            compare(createTemporaryObject(revealComponent, stage, { duration: Motion.sharedDuration }).duration, 180)
            compare(reveal.easingCurve.type, Easing.BezierSpline)
        }

        function test_springPresetsReachQml() {
            const animation = createTemporaryObject(animationComponent, stage)
            compare(animation.easing.type, Easing.BezierSpline)
            verify(animation.duration > 400 && animation.duration < 1000)
            // Ten cubic segments of three points each, as x, y pairs.
            compare(animation.easing.bezierCurve.length, 60)
        }

        function test_symbolTakesItsColourOrGradient_data() {
            return [
                { tag: "plain", props: { color: "#ff0000" }, left: Qt.rgba(1, 0, 0, 1), right: Qt.rgba(1, 0, 0, 1) },
                { tag: "gradient", props: { colors: ["#0000ff", "#00ff00"] },
                  left: Qt.rgba(0, 0, 1, 1), right: Qt.rgba(0, 1, 0, 1) }
            ]
        }

        function test_symbolTakesItsColourOrGradient(data) {
            const symbol = createTemporaryObject(symbolComponent, stage, data.props)
            verify(symbol.known)
            compare(symbol.width, 48)
            waitForRendering(symbol)
            const image = grabImage(symbol)
            const left = image.pixel(4, 24)
            const right = image.pixel(44, 24)
            verify(Math.abs(left.r - data.left.r) < 0.15 && Math.abs(left.g - data.left.g) < 0.15
                   && Math.abs(left.b - data.left.b) < 0.15, "leading " + left)
            verify(Math.abs(right.r - data.right.r) < 0.15 && Math.abs(right.g - data.right.g) < 0.15
                   && Math.abs(right.b - data.right.b) < 0.15, "trailing " + right)
            compare(image.pixel(24, 4), Qt.rgba(0, 0, 0, 1))
        }

        function test_unknownSymbolDrawsNothing() {
            const symbol = createTemporaryObject(symbolComponent, stage, { name: "applelogo" })
            verify(!symbol.known)
            waitForRendering(symbol)
            compare(grabImage(symbol).pixel(24, 24), Qt.rgba(0, 0, 0, 1))
        }
    }
}
