#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class AppSettings;
class BatteryService;
class BatteryViewModel;
class QJSEngine;
class QQmlEngine;

// As the QML singleton BatteryViews, gives each battery indicator its own
// view model over the one service. The application makes exactly one, before
// any QML view loads, and keeps it until the end.
class BatteryViews : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    BatteryViews(BatteryService &service, AppSettings &settings, QObject *parent = nullptr);
    ~BatteryViews() override;

    // The QML engine asks for the singleton here; it never owns it.
    static BatteryViews *create(QQmlEngine *engine, QJSEngine *scriptEngine);

    // The header's battery indicator.
    static QUrl indicatorView();

    // Each view model lives as long as its view (`owner`).
    Q_INVOKABLE BatteryViewModel *makeViewModel(QObject *owner);

private:
    BatteryService &m_service;
    AppSettings &m_settings;
};
