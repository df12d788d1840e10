#include "fakes/CompactIsland.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeDefaultsStore.h"
#include "fakes/FakeReduceMotion.h"
#include "fakes/QuickItems.h"
#include "notch/CompactActivityModel.h"
#include "notch/CompactActivitySources.h"
#include "notch/NotchAlertCenter.h"
#include "notch/NotchViewModel.h"
#include "shared/AppSettings.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(Vanto_NotchPlugin)
Q_IMPORT_QML_PLUGIN(Vanto_SharedPlugin)

class CompactViewsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sidesFrameTheNotchAndTheBarStaysInItsTrack()
    {
        CompactIsland f;
        auto &[clock, motion, defaults, settings, alerts, registry, island, model] = f;
        alerts.show(NotchAlert::volume({1.5, false}), 1.5);

        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine, QUrl("qrc:/Vanto/Notch/qml/CompactActivityView.qml"));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        std::unique_ptr<QObject> view(component.createWithInitialProperties(
            {{"model", QVariant::fromValue(&model)}, {"notchWidth", 185.0}, {"height", 32.0}}));
        QVERIFY2(view, qPrintable(component.errorString()));
        auto *row = qobject_cast<QQuickItem *>(view.get());
        QTRY_COMPARE(row->implicitWidth(), 317.0);

        QQuickItem *fill = findItem(row, "fill");
        QVERIFY(fill);
        QCOMPARE(fill->width(), 40.0);
    }
};

QTEST_MAIN(CompactViewsTest)
#include "CompactViewsTest.moc"
