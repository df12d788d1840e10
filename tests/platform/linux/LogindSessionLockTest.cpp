/*
 * Tests LogindSessionLock against a mock logind on the system bus and a mock screen saver on the
 * session bus, both run through DBusMock. The lock finds its session either through XDG_SESSION_ID
 * or, when that is empty, by asking logind for the session of its process id. It then follows the
 * session's LockedHint and the screen saver's active state, and it is locked while either one says
 * so. lockedChanged is recorded with QSignalSpy and reduced to its list of edges, and settled() is
 * awaited before state is read so that no lookup is still pending.
 */
#include "platform/linux/LogindSessionLock.h"
#include "DBusMock.h"

#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QSignalSpy>

namespace {

// These are the bus names and object paths the mocks register; sessionPath is the path of session
// c1, on which the hint is set.
const QString login1 = "org.freedesktop.login1";
const QString managerPath = "/org/freedesktop/login1";
const QString sessionPath = "/org/freedesktop/login1/session/c1";
const QString screenSaver = "org.freedesktop.ScreenSaver";
const QString screenSaverPath = "/org/freedesktop/ScreenSaver";

// This chooses how the lock has to find its session: through the XDG_SESSION_ID variable, or
// through a GetSessionByPID call to logind.
enum class FindBy { SessionId, Pid };

// logind with one session, c1, that this process belongs to.
class MockLogind {
public:
    explicit MockLogind(FindBy findBy, bool locked = false)
        : m_logind(DBusMock::System, login1, {"-t", "logind"})
    {
        // Creates session c1 in the logind template, so that an object exists at sessionPath.
        m_logind.mock(managerPath, "AddSession", {"c1", "seat0", 0u, "root", true});
        if (findBy == FindBy::Pid) {
            // Only in the Pid case, GetSessionByPID is added; it maps any process id (u) to the
            // object path (o) of c1, so this lookup is the only way to reach the session.
            m_logind.mock(managerPath, "AddMethod",
                {"org.freedesktop.login1.Manager", "GetSessionByPID", "u", "o",
                    QString("ret = dbus.ObjectPath('%1')").arg(sessionPath)});
        }
        // The variable is set to empty rather than unset to force the process-id lookup, and the
        // destructor unsets it so the next test starts without it.
        qputenv("XDG_SESSION_ID", findBy == FindBy::SessionId ? "c1" : "");
        if (locked) {
            // Setting the hint before any lock exists means only the lock's initial read can see
            // it, not a change signal.
            setLockedHint(true);
        }
    }
    ~MockLogind() { qunsetenv("XDG_SESSION_ID"); }

    // One PropertiesChanged, as the desktop's locker causes.
    void setLockedHint(bool locked)
    {
        m_logind.call(sessionPath, "org.freedesktop.login1.Session", "SetLockedHint", {locked});
    }

private:
    DBusMock m_logind;
};

// A screen saver on the session bus, inactive when asked unless told otherwise.
class MockScreenSaver {
public:
    explicit MockScreenSaver(bool active = false)
        : m_saver(DBusMock::Session, screenSaver,
            {"-t", qEnvironmentVariable("VANTO_TEST_PEERS") + "/screen_saver_template.py", "-p",
                active ? R"({"active": true})" : "{}"})
    {
    }

    // Counts as asked once the mock has recorded a GetActive call on the screen saver path, which
    // shows that the lock has found the screen saver and read its state.
    bool wasAsked() const { return m_saver.calledMethods(screenSaverPath).contains("GetActive"); }

    void emitActiveChanged(bool active)
    {
        // EmitSignal takes the interface, the signal name, the signature and the argument list;
        // the bool is wrapped in a QVariantList so that it travels as the single b argument.
        m_saver.mock(screenSaverPath, "EmitSignal",
            {screenSaver, "ActiveChanged", "b", QVariant::fromValue(QVariantList {active})});
    }

private:
    DBusMock m_saver;
};

// Turns each recorded lockedChanged emission into its first argument, giving the sequence of
// locked states; for example, one lock followed by one unlock gives true, false.
QList<bool> edges(const QSignalSpy &spy)
{
    QList<bool> result;
    for (const QList<QVariant> &arguments : spy) {
        result << arguments.at(0).toBool();
    }
    return result;
}

// The adapter's chain of lookups has run to its end.
bool settled(const LogindSessionLock &lock)
{
    // A lookup still in flight shows up as a QDBusPendingCallWatcher child of the lock, so no such
    // children means nothing is waiting for an answer.
    return lock.findChildren<QDBusPendingCallWatcher *>().isEmpty();
}

}

// The registration lets FindBy serve as a column type in the data-driven tests.
Q_DECLARE_METATYPE(FindBy)

class LogindSessionLockTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Both buses are needed, because logind is mocked on the system bus and the screen saver
        // on the session bus.
        if (!QDBusConnection::systemBus().isConnected() || !QDBusConnection::sessionBus().isConnected())
            QSKIP("needs the private buses of the test run");
    }

    void findBy_data()
    {
        // Holds the shared rows for the tests that run once for each way of finding the session.
        QTest::addColumn<FindBy>("findBy");
        QTest::newRow("session id") << FindBy::SessionId;
        QTest::newRow("process id") << FindBy::Pid;
    }

    void followsLockedHint_data() { findBy_data(); }
    void followsLockedHint()
    {
        QFETCH(FindBy, findBy);
        MockLogind logind(findBy);
        LogindSessionLock lock;
        QSignalSpy changed(&lock, &SessionLockPort::lockedChanged);
        // Waiting until settled ensures the initial unlocked read is complete, so the first edge
        // comes from the hint change below.
        QTRY_VERIFY(settled(lock));
        QVERIFY(!lock.isLocked());

        logind.setLockedHint(true);
        QTRY_VERIFY(lock.isLocked());
        logind.setLockedHint(false);
        QTRY_VERIFY(!lock.isLocked());
        // There are exactly two edges, because the initial unlocked state emits nothing.
        QCOMPARE(edges(changed), (QList<bool> {true, false}));
    }

    void readsALockThatWasThereBefore_data() { findBy_data(); }
    void readsALockThatWasThereBefore()
    {
        QFETCH(FindBy, findBy);
        // The hint is already true when the lock starts, so the lock can only become locked
        // through its initial read.
        MockLogind logind(findBy, true);
        LogindSessionLock lock;
        QTRY_VERIFY(lock.isLocked());
    }

    void withoutALogindSessionFollowsTheScreenSaver()
    {
        // A logind that has no session c1 leaves the lock with only the screen saver to follow.
        DBusMock logind(DBusMock::System, login1, {"-t", "logind"});
        MockScreenSaver saver;
        LogindSessionLock lock;
        QSignalSpy changed(&lock, &SessionLockPort::lockedChanged);
        // Waiting for GetActive ensures the lock listens before the first ActiveChanged is sent.
        QTRY_VERIFY(saver.wasAsked());

        saver.emitActiveChanged(true);
        QTRY_VERIFY(lock.isLocked());
        saver.emitActiveChanged(false);
        QTRY_VERIFY(!lock.isLocked());
        // A repeated report is no edge; the next lock shows it was delivered.
        saver.emitActiveChanged(false);
        saver.emitActiveChanged(true);
        QTRY_VERIFY(lock.isLocked());
        // There are three edges for four signals, because the repeated false changes nothing.
        QCOMPARE(edges(changed), (QList<bool> {true, false, true}));
    }

    // With a logind session, a locker may set LockedHint, only start the
    // screen saver, or both: the session is locked while either says so.
    void followsLockedHintAndTheScreenSaver_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<bool>>("expectedEdges");
        QTest::newRow("screen saver only")
            << QStringList {"saver on", "saver off"} << QList<bool> {true, false};
        QTest::newRow("hint only") << QStringList {"hint on", "hint off"} << QList<bool> {true, false};
        // While both sources are on, ending one keeps the session locked, so every row expects a
        // single true followed by a single false.
        QTest::newRow("both, saver ends first")
            << QStringList {"hint on", "saver on", "saver off", "hint off"} << QList<bool> {true, false};
        QTest::newRow("both, hint ends first")
            << QStringList {"saver on", "hint on", "hint off", "saver off"} << QList<bool> {true, false};
    }

    void followsLockedHintAndTheScreenSaver()
    {
        QFETCH(QStringList, steps);
        QFETCH(QList<bool>, expectedEdges);
        MockLogind logind(FindBy::SessionId);
        MockScreenSaver saver;
        LogindSessionLock lock;
        QSignalSpy changed(&lock, &SessionLockPort::lockedChanged);
        QTRY_VERIFY(settled(lock));
        QTRY_VERIFY(saver.wasAsked());
        bool hint = false;
        bool active = false;
        for (const QString &step : steps) {
            // A step names a source and its new state; for example, "hint on" sets the hint to
            // true, and after each step the expected lock is hint || active.
            const bool on = step.endsWith(" on");
            if (step.startsWith("hint")) {
                hint = on;
                logind.setLockedHint(on);
            } else {
                active = on;
                saver.emitActiveChanged(on);
            }
            QTRY_COMPARE(lock.isLocked(), hint || active);
        }
        QCOMPARE(edges(changed), expectedEdges);
    }

    void followsAScreenSaverThatStartsLater()
    {
        // The lock starts before any MockScreenSaver exists and has to notice the screen saver
        // when its name appears on the bus.
        LogindSessionLock lock;
        QTRY_VERIFY(settled(lock));
        MockScreenSaver saver;
        saver.emitActiveChanged(true);
        QTRY_VERIFY(lock.isLocked());
    }

    // A screen saver that quits while active no longer locks the session; one
    // that comes back active does again.
    void followsAScreenSaverThatQuitsOrRestarts_data()
    {
        QTest::addColumn<bool>("restarts");
        QTest::addColumn<bool>("locked");
        QTest::newRow("quits") << false << false;
        QTest::newRow("restarts active") << true << true;
        QTest::newRow("restarts inactive") << true << false;
    }

    void followsAScreenSaverThatQuitsOrRestarts()
    {
        QFETCH(bool, restarts);
        QFETCH(bool, locked);
        // std::optional lets the screen saver be destroyed and recreated while the same lock stays
        // alive.
        auto saver = std::make_optional<MockScreenSaver>();
        LogindSessionLock lock;
        QTRY_VERIFY(saver->wasAsked());
        saver->emitActiveChanged(true);
        QTRY_VERIFY(lock.isLocked());

        // Destroying the mock removes the screen saver from the bus while it still reports itself
        // active.
        saver.reset();
        if (restarts) {
            // locked also serves as the new screen saver's active state: a restart as active must
            // lock the session, and a restart as inactive must not.
            saver.emplace(locked);
            QTRY_VERIFY(saver->wasAsked());
        }
        QTRY_VERIFY(settled(lock));
        QTRY_COMPARE(lock.isLocked(), locked);
    }

    void withoutAnyPeerStaysUnlocked()
    {
        LogindSessionLock lock;
        QSignalSpy changed(&lock, &SessionLockPort::lockedChanged);
        // With no mocks on either bus, every lookup finds nothing, and the lock must settle
        // without ever emitting.
        QTRY_VERIFY(settled(lock));
        QVERIFY(!lock.isLocked());
        QCOMPARE(changed.count(), 0);
    }
};

VANTO_TEST_GUILESS_MAIN(LogindSessionLockTest)
#include "LogindSessionLockTest.moc"
