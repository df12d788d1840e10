/*
 * Checks that XdgFileShare offers its actions only while the service or program behind them can be
 * reached. The environment is changed between calls to see the answers follow it.
 */
#include "platform/linux/XdgFileShare.h"

#include <QDBusConnection>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Share entries are offered only when what they call is there: a file manager
// on the test run's private session bus, xdg-email on the PATH.
class XdgFileShareTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showingNeedsAFileManagerOnTheBus()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            QSKIP("needs the private session bus of the test run");
        XdgFileShare share;
        QVERIFY(!share.canShowInFileManager());
        QVERIFY(bus.registerService("org.freedesktop.FileManager1"));
        // The same object answers differently once the name is registered, so the check runs again
        // on every call.
        QVERIFY(share.canShowInFileManager());
        QVERIFY(bus.unregisterService("org.freedesktop.FileManager1"));
        QVERIFY(!share.canShowInFileManager());
    }

    void emailNeedsXdgEmailOnThePath_data()
    {
        QTest::addColumn<QFile::Permissions>("permissions");
        QTest::addColumn<bool>("canEmail");
        QTest::newRow("runnable") << (QFile::ReadOwner | QFile::ExeOwner) << true;
        // The same script, with and without the owner's execute bit.
        QTest::newRow("not runnable") << QFile::Permissions(QFile::ReadOwner) << false;
    }

    void emailNeedsXdgEmailOnThePath()
    {
        QFETCH(QFile::Permissions, permissions);
        QFETCH(bool, canEmail);
        QTemporaryDir bin;
        QFile program(bin.filePath("xdg-email"));
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.write("#!/bin/sh\n");
        program.close();
        QVERIFY(program.setPermissions(permissions));
        const QByteArray path = qgetenv("PATH");
        // PATH holds only the temporary folder, so the only xdg-email that can be found is the
        // script written here.
        qputenv("PATH", QFile::encodeName(bin.path()));
        const bool found = XdgFileShare().canEmail();
        // PATH is restored before the comparison, so a failed check does not leave it changed for
        // later tests.
        qputenv("PATH", path);
        QCOMPARE(found, canEmail);
    }
};

VANTO_TEST_MAIN(XdgFileShareTest)
#include "XdgFileShareTest.moc"
