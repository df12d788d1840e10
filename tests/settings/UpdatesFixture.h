/*
 * Builds an UpdateController over fake HTTP, clock, defaults and workspace ports so a test can run
 * an update check and read its outcome. feed() renders a JSON feed body for a given version and
 * download URL. Updates owns the fakes and the controller, and a spy counts each outcomeShown
 * emission.
 */
#pragma once

#include "fakes/FakeClock.h"
#include "fakes/FakeDefaultsStore.h"
#include "fakes/FakeHttpClient.h"
#include "fakes/FakeWorkspace.h"
#include "settings/UpdateController.h"

#include <QSignalSpy>

// An update controller over fakes, its feed answered by the test.
namespace UpdatesFixture {

inline const QUrl feedUrl("https://updates.example.org/vanto.json");

inline QByteArray feed(const QString &version, const QString &url = "https://example.org/download")
{
    return QStringLiteral("{\"version\": \"%1\", \"url\": \"%2\", \"notes\": \"ignored\"}")
        .arg(version, url)
        .toUtf8();
}

struct Updates {
    FakeHttpClient http;
    FakeClock clock;
    FakeDefaultsStore defaults;
    FakeWorkspace workspace;
    // Members are built in declaration order, so the fakes exist before the controller takes them,
    // and the spy below connects to an already built controller.
    UpdateController controller;
    QSignalSpy shown {&controller, &UpdateController::outcomeShown};

    explicit Updates(const QUrl &feed = feedUrl, const QString &version = "1.1")
        : controller({http, clock, defaults, workspace}, feed, version)
    {
    }
};

}
