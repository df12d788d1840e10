/*
 * Tests that the settings window controller makes its window through the factory only when none is
 * open, raises the same window on a later show, and forgets it once closed. The Controller fixture
 * counts factory calls in made and records each activate call, so a test can tell a new window
 * from one raised again.
 */
#include "settings/SettingsWindowController.h"
#include "platform/WindowActivationPort.h"

#include <QTest>
#include <QWindow>

namespace {

struct RecordingActivation final : WindowActivationPort {
    // Records each window passed in, in call order.
    void activate(QWindow &window) override { activated << &window; }
    QList<QWindow *> activated;
};

struct Controller {
    RecordingActivation activation;
    int made = 0;
    // The factory counts each window it builds; made is declared before the controller, so it is
    // already 0 when the controller is built.
    SettingsWindowController controller {[this] {
                                             ++made;
                                             return new QWindow;
                                         },
        activation};
};

}

class SettingsWindowControllerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aSecondShowRaisesTheSameWindow()
    {
        Controller c;
        c.controller.show();
        QWindow *window = c.controller.window();
        QVERIFY(window && window->isVisible());
        c.controller.show();
        QCOMPARE(c.made, 1);
        QCOMPARE(c.controller.window(), window);
        // Each show activates the window, including the one that found it already open.
        QCOMPARE(c.activation.activated, QList<QWindow *>({window, window}));
    }

    void closingDropsTheWindowAndTheNextShowMakesANewOne()
    {
        Controller c;
        c.controller.show();
        QPointer<QWindow> first = c.controller.window();
        first->close();
        QVERIFY(!c.controller.window());
        // The window is deleted after close returns, so the test waits for the QPointer to clear.
        QTRY_VERIFY(!first);
        c.controller.show();
        QCOMPARE(c.made, 2);
        QVERIFY(c.controller.window());
        QCOMPARE(c.activation.activated.size(), 2);
    }
};

VANTO_TEST_MAIN(SettingsWindowControllerTest)
#include "SettingsWindowControllerTest.moc"
