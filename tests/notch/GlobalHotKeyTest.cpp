/*
 * Tests that GlobalHotKey registers and releases a global shortcut through a fake port. The port
 * records whether a key is registered and how many releases happened, and it refuses any modifier
 * set listed in it. registerKey takes the chosen modifiers, or nullopt to clear the key. The tests
 * cover which presses reach the callback, what a refusal leaves behind, how stateChanged counts
 * each choice, and releasing the key on destruction.
 */
#include "notch/GlobalHotKey.h"
#include "fakes/FakeHotKey.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

class GlobalHotKeyTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pressesArriveOnlyWhileRegistered()
    {
        FakeHotKey port;
        GlobalHotKey hotKey(port);
        int presses = 0;
        hotKey.setOnPress([&] { ++presses; });

        QVERIFY(hotKey.registerKey(Qt::KeyboardModifiers(Qt::AltModifier)));
        Q_EMIT port.pressed();
        // Clearing with nullopt succeeds and unregisters, so the second press does not reach the
        // callback.
        QVERIFY(hotKey.registerKey(std::nullopt));
        QVERIFY(!port.registered);
        Q_EMIT port.pressed();
        QCOMPARE(presses, 1);
    }

    void aRefusedKeyIsReportedAndLeavesNothingRegistered()
    {
        FakeHotKey port;
        port.refused << Qt::KeyboardModifiers(Qt::AltModifier);
        GlobalHotKey hotKey(port);
        QVERIFY(hotKey.registerKey(Qt::ControlModifier | Qt::AltModifier));
        // The Control+Alt key is released before the refused Alt key is tried, which is why
        // exactly one unregistration is recorded and nothing stays registered.
        QVERIFY(!hotKey.registerKey(Qt::KeyboardModifiers(Qt::AltModifier)));
        QVERIFY(!hotKey.isRegistered());
        QVERIFY(!port.registered);
        QCOMPARE(port.unregistrations, 1);
    }

    void theRefusalLastsUntilTheNextChoice()
    {
        FakeHotKey port;
        port.refused << Qt::KeyboardModifiers(Qt::AltModifier);
        GlobalHotKey hotKey(port);
        QSignalSpy changed(&hotKey, &GlobalHotKey::stateChanged);
        hotKey.registerKey(Qt::KeyboardModifiers(Qt::AltModifier));
        QVERIFY(hotKey.isRefused());
        QCOMPARE(changed.count(), 1);
        hotKey.registerKey(std::nullopt);
        QVERIFY(!hotKey.isRefused());
        hotKey.registerKey(Qt::ShiftModifier | Qt::AltModifier);
        QVERIFY(!hotKey.isRefused());
        QVERIFY(hotKey.isRegistered());
        // The three notifications come from the refusal, the clearing and the successful
        // registration.
        QCOMPARE(changed.count(), 3);
    }

    void destroyingItReleasesTheKey()
    {
        FakeHotKey port;
        auto hotKey = std::make_unique<GlobalHotKey>(port);
        hotKey->registerKey(Qt::ShiftModifier | Qt::AltModifier);
        hotKey.reset();
        QVERIFY(!port.registered);
    }
};

VANTO_TEST_GUILESS_MAIN(GlobalHotKeyTest)
#include "GlobalHotKeyTest.moc"
