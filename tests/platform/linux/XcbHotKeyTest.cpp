/*
 * Checks the X11 hot key adapter against a live display. XcbHotKey grabs space with the given
 * modifiers on its own XcbConnection, and a QSignalSpy on HotKeyPort::pressed counts what the
 * server delivers when XTest types the chord. Each test builds its own connections, so the grabs a
 * test holds end with its objects. Lock keys are pressed before the chord and pressed again after
 * it, which puts them back as they were. A second connection plays another program that wants the
 * same grab.
 */
#include "platform/linux/XcbHotKey.h"
#include "LogCapture.h"
#include "XTestInput.h"
#include "platform/linux/XcbConnection.h"

#include <QSignalSpy>
#include <QTest>

class XcbHotKeyTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row registers the modifiers and types a chord that names the same modifiers plus space.
    // The lock column lists keys that are on while the chord is typed, so one registration must
    // match whatever lock modifiers the server adds.
    void firesWhateverTheLockKeys_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("chord");
        QTest::addColumn<QStringList>("locks");

        const QString ctrlAlt = QStringLiteral("Control_L+Alt_L+space");
        QTest::newRow("control alt") << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier)
                                     << ctrlAlt << QStringList();
        QTest::newRow("num lock on") << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier)
                                     << ctrlAlt << QStringList {"Num_Lock"};
        QTest::newRow("caps lock on") << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier)
                                      << ctrlAlt << QStringList {"Caps_Lock"};
        QTest::newRow("both locks on") << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier)
                                       << ctrlAlt << QStringList {"Num_Lock", "Caps_Lock"};
        QTest::newRow("alt") << Qt::KeyboardModifiers(Qt::AltModifier) << QStringLiteral("Alt_L+space")
                             << QStringList();
        QTest::newRow("shift alt") << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::AltModifier)
                                   << QStringLiteral("Shift_L+Alt_L+space") << QStringList {"Num_Lock"};
    }

    void firesWhateverTheLockKeys()
    {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, chord);
        QFETCH(QStringList, locks);

        XcbConnection connection;
        XcbHotKey hotKey(connection);
        QSignalSpy pressed(&hotKey, &HotKeyPort::pressed);
        QVERIFY(hotKey.registerKey(modifiers));

        // Pressing a lock key once turns it on; the second toggle after the chord turns it off
        // again before the count is checked.
        QVERIFY(toggle(locks));
        QVERIFY(xtestInput({"key", chord}));
        QVERIFY(toggle(locks));
        // Exactly one signal means the grab fired once for the chord, not once for each lock
        // combination.
        QTRY_COMPARE(pressed.count(), 1);
    }

    void anotherClientsGrabIsReported()
    {
        const Qt::KeyboardModifiers modifiers = Qt::ControlModifier | Qt::AltModifier;
        XcbConnection first;
        XcbHotKey holder(first);
        QVERIFY(holder.registerKey(modifiers));

        XcbConnection second;
        XcbHotKey latecomer(second);
        LogCapture log;
        // The first connection still holds the grab, so this one is refused: registerKey returns
        // false and one warning names the chord.
        QVERIFY(!latecomer.registerKey(modifiers));
        QCOMPARE(log.warnings.size(), 1);
        QCOMPARE(log.warnings.first().category, "vanto.platform.linux");
        QCOMPARE(log.warnings.first().message,
            "The hot key Ctrl+Alt+Space cannot be used: another program holds it");
        // A refused key leaves nothing half-grabbed behind.
        holder.unregisterKey();
        QVERIFY(latecomer.registerKey(modifiers));
        // The roles are now swapped: the old holder is refused and logs the second warning.
        QVERIFY(!holder.registerKey(modifiers));
        QCOMPARE(log.warnings.size(), 2);
    }

    void replacingTheKeyReleasesTheOldOne()
    {
        XcbConnection connection;
        XcbHotKey hotKey(connection);
        QSignalSpy pressed(&hotKey, &HotKeyPort::pressed);
        QVERIFY(hotKey.registerKey(Qt::ControlModifier | Qt::AltModifier));
        // Registering again on the same object replaces the Ctrl+Alt grab with Shift+Alt.
        QVERIFY(hotKey.registerKey(Qt::ShiftModifier | Qt::AltModifier));

        XcbConnection other;
        XcbHotKey probe(other);
        // A separate connection can grab Ctrl+Alt only if the first object let go of it. The probe
        // then releases it so it cannot catch the chord typed next.
        QVERIFY(probe.registerKey(Qt::ControlModifier | Qt::AltModifier));
        probe.unregisterKey();

        QVERIFY(xtestInput({"key", "Shift_L+Alt_L+space"}));
        // Only the new chord is typed, and it must reach the replaced grab exactly once.
        QTRY_COMPARE(pressed.count(), 1);
    }

private:
    // Builds one XTest key command per lock, so each listed lock key changes state. An empty list
    // succeeds without sending any input.
    static bool toggle(const QStringList &locks)
    {
        QStringList commands;
        for (const QString &lock : locks) {
            commands << "key" << lock;
        }
        return commands.isEmpty() || xtestInput(commands);
    }
};

VANTO_TEST_MAIN(XcbHotKeyTest)
#include "XcbHotKeyTest.moc"
