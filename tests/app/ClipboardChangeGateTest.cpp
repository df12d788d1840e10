/*
 * Checks that ClipboardChangeGate lets QClipboard::dataChanged through only while some
 * NotchViewModel it follows shows its content, counting emissions with a QSignalSpy.
 */
#include "app/ClipboardChangeGate.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeReduceMotion.h"
#include "notch/NotchViewModel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <memory>

class ClipboardChangeGateTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt's text fields follow the clipboard's changes to know whether they
    // could paste: with every island closed none is on screen to care.
    void changesReachTextFieldsOnlyWhileAnIslandShowsItsContent()
    {
        FakeClock clock;
        FakeReduceMotion motion;
        NotchViewModel first(clock, motion);
        // Held by pointer so it can be destroyed mid-test, showing that the gate drops a model
        // that goes away while another still shows its content.
        auto second = std::make_unique<NotchViewModel>(clock, motion);
        ClipboardChangeGate gate;
        gate.follow(first);
        gate.follow(*second);
        QClipboard &clipboard = *QGuiApplication::clipboard();
        QSignalSpy changes(&clipboard, &QClipboard::dataChanged);

        clipboard.setText(QStringLiteral("closed"));
        QCOMPARE(changes.size(), 0);

        second->expand();
        // Expanding alone does not show the content; one step of the fake clock lets it appear, as
        // the next check confirms.
        clock.advance(1);
        QVERIFY(second->isContentVisible());
        clipboard.setText(QStringLiteral("open"));
        QCOMPARE(changes.size(), 1);

        second->collapse();
        clipboard.setText(QStringLiteral("closed again"));
        // Collapsing hides the content at once: this change is held back with no clock step.
        QCOMPARE(changes.size(), 1);

        first.expand();
        clock.advance(1);
        second.reset();
        clipboard.setText(QStringLiteral("the other island open"));
        QCOMPARE(changes.size(), 2);
        // Holding back the signal does not hold back the text itself.
        QCOMPARE(clipboard.text(), QStringLiteral("the other island open"));
    }
};

VANTO_TEST_MAIN(ClipboardChangeGateTest)
#include "ClipboardChangeGateTest.moc"
