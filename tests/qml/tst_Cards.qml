import QtQuick
import QtTest
import Vanto.Shared

TestCase {
    name: "Cards"
    width: 200
    height: 120
    when: windowShown

    function test_defaultIsAurora() {
        const card = createTemporaryObject(cardComponent, this)
        compare(card.notchTheme.theme, "aurora")
    }

    Component {
        id: cardComponent
        NotchCard {}
    }
}
