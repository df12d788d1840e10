/*
 * Tests that PortalReduceMotion reports reduced motion from the desktop settings portal and, with
 * no portal running, from a kdeglobals file. Each portal test starts a mock Settings service whose
 * Read method runs a small Python answer, then waits with QTRY because the class's answer arrives
 * after construction. The first test also emits SettingChanged and expects exactly one changed
 * signal. The last test runs no mock and passes the path of a kdeglobals file with
 * AnimationDurationFactor=0.
 */
#include "platform/linux/PortalReduceMotion.h"
#include "DBusMock.h"

#include <QDBusConnection>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString portal = "org.freedesktop.portal.Desktop";
const QString desktopPath = "/org/freedesktop/portal/desktop";
// Every Read returns False, so enable-animations reads as off and motion should be reduced.
const QString gnomeAnswers = "ret = dbus.Boolean(False)";
// The GNOME group fails with NotFound, forcing the class onto its KDE key; any other group answers
// 0.0, which must also mean reduce.
const QString gnomeMissingKdeAnswers = "if args[0] == 'org.gnome.desktop.interface':\n"
                                       "    raise dbus.exceptions.DBusException('no such key', "
                                       "name='org.freedesktop.portal.Error.NotFound')\n"
                                       "ret = dbus.Double(0.0)";
}

// Runs a mock settings portal on the test run's private session bus.
class MockPortal {
public:
    // readCode is the Python body run for each Read call; args[0] is the group.
    explicit MockPortal(const QString &readCode)
        : m_portal(DBusMock::Session, portal, {portal, desktopPath, "org.freedesktop.portal.Settings"})
    {
        // Read takes two strings and returns one variant, matching the "ss" and "v" signatures.
        m_portal.mock(
            desktopPath, "AddMethod", {"org.freedesktop.portal.Settings", "Read", "ss", "v", readCode});
    }

    void emitChange(const QString &group, const QString &key, const QVariant &value)
    {
        const QVariantList args {group, key, value};
        // The three values go in one list so EmitSignal sends them as the "ssv" arguments in
        // order.
        m_portal.mock(desktopPath, "EmitSignal",
            {"org.freedesktop.portal.Settings", "SettingChanged", "ssv", QVariant::fromValue(args)});
    }

private:
    DBusMock m_portal;
};

class PortalReduceMotionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("needs the private session bus of the test run");
    }

    void gnomeAnimationsOffMeansReduceAndFollowsChanges()
    {
        MockPortal portal(gnomeAnswers);
        PortalReduceMotion motion({});
        QTRY_VERIFY(motion.reduceMotion());
        // The spy is made after the first read settles, so it counts only the signalled change.
        QSignalSpy changed(&motion, &ReduceMotionPort::changed);
        portal.emitChange("org.gnome.desktop.interface", "enable-animations", true);
        QTRY_VERIFY(!motion.reduceMotion());
        // One SettingChanged must give exactly one changed, not a repeat from a later re-read.
        QCOMPARE(changed.count(), 1);
    }

    void fallsBackToKdeThroughThePortal()
    {
        MockPortal portal(gnomeMissingKdeAnswers);
        PortalReduceMotion motion({});
        QTRY_VERIFY(motion.reduceMotion());
    }

    void withoutAPortalReadsKdeGlobals()
    {
        QTemporaryDir dir;
        QFile globals(dir.filePath("kdeglobals"));
        QVERIFY(globals.open(QIODevice::WriteOnly));
        globals.write("[KDE]\nAnimationDurationFactor=0\n");
        globals.close();
        // No MockPortal exists here, so the class must fall back to this file.
        PortalReduceMotion motion(globals.fileName());
        QTRY_VERIFY(motion.reduceMotion());
    }
};

VANTO_TEST_GUILESS_MAIN(PortalReduceMotionTest)
#include "PortalReduceMotionTest.moc"
