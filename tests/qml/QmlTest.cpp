#include <QQmlEngine>
#include <QtPlugin>
#include <QtQuickTest>

// Runs every tst_*.qml of this folder against the project's QML modules.
class Setup : public QObject {
    Q_OBJECT

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/")); }
};

QUICK_TEST_MAIN_WITH_SETUP(vanto, Setup)

#include "QmlTest.moc"
