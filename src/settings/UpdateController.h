#pragma once

#include "core/Clock.h"
#include "platform/HttpClient.h"
#include "settings/UpdateFeed.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <optional>

class DefaultsStorePort;
class WorkspacePort;

// Checks the update feed named at build time, at start and every 24 hours
// while automatic checks are on, and whenever the user asks. A newer version
// is only offered: the offer opens its download page in the browser, and
// nothing is ever downloaded or run. Without a feed nothing is checked and the
// views offer no check. Main thread only.
class UpdateController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app")
    Q_PROPERTY(bool offersChecks READ offersChecks CONSTANT)
    Q_PROPERTY(QString currentVersion READ currentVersion CONSTANT)
    Q_PROPERTY(bool checksAutomatically READ checksAutomatically WRITE setChecksAutomatically NOTIFY
            checksAutomaticallyChanged)
    Q_PROPERTY(bool isChecking READ isChecking NOTIFY outcomeChanged)
    Q_PROPERTY(QString outcomeText READ outcomeText NOTIFY outcomeChanged)
    Q_PROPERTY(bool hasOffer READ hasOffer NOTIFY outcomeChanged)

public:
    struct Ports {
        HttpClient &http;
        Clock &clock;
        DefaultsStorePort &defaults;
        WorkspacePort &workspace;
    };

    static constexpr double checkInterval = 24 * 60 * 60;
    static constexpr double timeout = 30;
    static inline const QString automaticChecksKey = QStringLiteral("automaticallyChecksForUpdates");

    UpdateController(Ports ports, const QUrl &feed, const QString &currentVersion, QObject *parent = nullptr);
    ~UpdateController() override;

    bool offersChecks() const { return m_feed.has_value(); }
    QString currentVersion() const { return m_currentVersion; }
    bool checksAutomatically() const { return m_checksAutomatically; }
    void setChecksAutomatically(bool on);
    bool isChecking() const { return m_request.has_value(); }
    QString outcomeText() const { return m_outcomeText; }
    bool hasOffer() const { return m_offer.has_value(); }

    // Launch: reads the stored preference and starts the automatic checks.
    void start();
    // The user's check: its outcome is always shown.
    Q_INVOKABLE void checkNow();
    // Opens the offered version's page and puts the outcome away.
    Q_INVOKABLE void openDownloadPage();
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void checksAutomaticallyChanged();
    void outcomeChanged();
    // The outcome of the user's check, or a newer version found by an
    // automatic one, wants to be seen.
    void outcomeShown();
    void outcomeDismissed();

private:
    enum class Trigger { automatic, user };

    void scheduleAutomaticChecks();
    void check(Trigger trigger);
    void finish(const std::optional<HttpClient::Result> &result);
    void show(const QString &text, std::optional<UpdateFeed> offer);

    HttpClient &m_http;
    Clock &m_clock;
    DefaultsStorePort &m_defaults;
    WorkspacePort &m_workspace;
    std::optional<QUrl> m_feed;
    QString m_currentVersion;
    bool m_checksAutomatically = true;
    bool m_started = false;
    bool m_userWaits = false;
    std::optional<HttpClient::RequestId> m_request;
    std::optional<Clock::TaskId> m_timeout;
    std::optional<Clock::TaskId> m_nextCheck;
    QString m_outcomeText;
    std::optional<UpdateFeed> m_offer;
    QString m_lastVersionOffered;
};
