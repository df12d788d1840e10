#include "platform/linux/JsonDefaultsStore.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class JsonDefaultsStoreTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void valuesKeepTheirKindsAcrossARestart()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("config/defaults.json");
        {
            JsonDefaultsStore store(path);
            store.set("playsHaptics", false);
            store.set("islandWidth", 700.5);
            store.set("theme", "ocean");
            store.set("appShortcutPaths", QJsonArray {"/a.desktop"});
        }
        JsonDefaultsStore reread(path);
        QCOMPARE(reread.value("playsHaptics"), QJsonValue(false));
        QCOMPARE(reread.value("islandWidth"), QJsonValue(700.5));
        QCOMPARE(reread.value("theme"), QJsonValue("ocean"));
        QCOMPARE(reread.value("appShortcutPaths"), QJsonValue(QJsonArray {"/a.desktop"}));
        QVERIFY(!reread.value("missing"));
    }

    void writesAreCoalescedAndFlushedOnDemand()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("defaults.json");
        JsonDefaultsStore store(path);
        QSignalSpy changed(&store, &DefaultsStorePort::changed);
        store.set("a", 1);
        store.set("b", 2);
        store.remove("a");
        QCOMPARE(changed.count(), 3);
        QVERIFY(!QFile::exists(path));
        store.flush();
        QCOMPARE(readFile(path), QJsonObject({{"b", 2}}));
        store.set("c", 3);
        QTRY_COMPARE(readFile(path), QJsonObject({{"b", 2}, {"c", 3}}));
    }

    void aDamagedFileIsKeptAsideNotReplaced()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("defaults.json");
        writeRaw(path, "{\"theme\": \"ocean\", broken");
        {
            JsonDefaultsStore store(path);
            QVERIFY(!store.value("theme"));
            store.set("islandWidth", 600);
        }
        QCOMPARE(readFile(path), QJsonObject({{"islandWidth", 600}}));
        const auto aside = QDir(dir.path()).entryList({"defaults.json.damaged-*"});
        QCOMPARE(aside.size(), 1);
        QFile kept(dir.filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("{\"theme\": \"ocean\", broken"));
    }

    void aFileThatIsNotAnObjectIsKeptAside()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("defaults.json");
        writeRaw(path, "[1, 2]");
        JsonDefaultsStore store(path);
        QVERIFY(!store.value("0"));
        QCOMPARE(QDir(dir.path()).entryList({"defaults.json.damaged-*"}).size(), 1);
    }

private:
    static void writeRaw(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static QJsonObject readFile(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }
};

QTEST_GUILESS_MAIN(JsonDefaultsStoreTest)
#include "JsonDefaultsStoreTest.moc"
