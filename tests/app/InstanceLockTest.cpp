#include "app/InstanceLock.h"

#include <QTemporaryDir>
#include <QTest>

class InstanceLockTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void onlyOneHolderAtATime()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("app.lock");
        {
            InstanceLock first(path);
            QVERIFY(first.acquire());
            InstanceLock second(path);
            QVERIFY(!second.acquire());
        }
        InstanceLock afterwards(path);
        QVERIFY(afterwards.acquire());
    }

    void livesInTheRuntimeFolderElseAPerUserTempName()
    {
        QTemporaryDir runtime;
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        QCOMPARE(InstanceLock::standardPath(), runtime.filePath("dev.vanto.Vanto.lock"));

        qunsetenv("XDG_RUNTIME_DIR");
        const QString fallback = InstanceLock::standardPath();
        QVERIFY(fallback.startsWith(QDir::tempPath() + "/dev.vanto.Vanto-"));
        QVERIFY(fallback.endsWith(".lock"));
    }
};

QTEST_GUILESS_MAIN(InstanceLockTest)
#include "InstanceLockTest.moc"
