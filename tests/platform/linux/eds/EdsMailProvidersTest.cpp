#include "platform/linux/EdsCalendarStore.h"
#include "platform/linux/EdsClients.h"

#include <QFile>
#include <QTest>

class EdsMailProvidersTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { EdsClients::leaveMailProvidersUnloaded(); }

private Q_SLOTS:
    // Reaching the calendars loads none of Camel's mail providers, and leaves
    // the environment of the programs the app starts as it was.
    void theCalendarLoadsNoMailProvider()
    {
        QVERIFY(!qEnvironmentVariableIsSet("EDS_CAMEL_PROVIDER_DIR"));
        EdsCalendarStore store;
        QTRY_VERIFY_WITH_TIMEOUT(store.isAvailable(), 20000);

        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        QVERIFY(mapped.contains("libecal"));
        QVERIFY2(!mapped.contains("camel-providers"), "a mail provider was loaded");
        QVERIFY(!qEnvironmentVariableIsSet("EDS_CAMEL_PROVIDER_DIR"));
    }
};

VANTO_TEST_MAIN(EdsMailProvidersTest)
#include "EdsMailProvidersTest.moc"
