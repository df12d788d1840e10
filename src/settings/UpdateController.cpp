#include "settings/UpdateController.h"

#include "platform/DefaultsStorePort.h"
#include "platform/WorkspacePort.h"
#include "settings/AppVersion.h"

UpdateController::UpdateController(
    Ports ports, const QUrl &feed, const QString &currentVersion, QObject *parent)
    : QObject(parent), m_http(ports.http), m_clock(ports.clock), m_defaults(ports.defaults),
      m_workspace(ports.workspace), m_feed(UpdateFeed::isSecure(feed) ? std::optional(feed) : std::nullopt),
      m_currentVersion(AppVersion::shown(currentVersion))
{
}

UpdateController::~UpdateController()
{
    if (m_request)
        m_http.cancel(*m_request);
}

void UpdateController::start()
{
    const auto stored = m_defaults.value(automaticChecksKey);
    if (stored && stored->isBool())
        m_checksAutomatically = stored->toBool();
    m_started = true;
    Q_EMIT checksAutomaticallyChanged();
    scheduleAutomaticChecks();
}

// Stored in every case, as the launch hands the value back; a new setting
// restarts the automatic checks from now.
void UpdateController::setChecksAutomatically(bool on)
{
    m_defaults.set(automaticChecksKey, on);
    if (on == m_checksAutomatically)
        return;
    m_checksAutomatically = on;
    Q_EMIT checksAutomaticallyChanged();
    if (m_started)
        scheduleAutomaticChecks();
}

// A check now, then one every interval, while automatic checks are on.
void UpdateController::scheduleAutomaticChecks()
{
    if (m_nextCheck)
        m_clock.cancel(*m_nextCheck);
    m_nextCheck.reset();
    if (!m_checksAutomatically || !m_feed)
        return;
    check(Trigger::automatic);
    m_nextCheck = m_clock.schedule(checkInterval, this, [this] {
        m_nextCheck.reset();
        scheduleAutomaticChecks();
    });
}

void UpdateController::checkNow()
{
    if (m_feed)
        check(Trigger::user);
}

// One check at a time; the user asking during an automatic one waits for its outcome.
void UpdateController::check(Trigger trigger)
{
    if (trigger == Trigger::user) {
        m_userWaits = true;
        show(tr("Checking for updates…"), std::nullopt);
    }
    if (m_request)
        return;
    m_request = m_http.get(*m_feed, [this](const HttpClient::Result &result) { finish(result); });
    m_timeout = m_clock.schedule(timeout, this, [this] {
        m_timeout.reset();
        m_http.cancel(*m_request);
        finish(std::nullopt);
    });
    Q_EMIT outcomeChanged();
}

// Nothing for a check that timed out. Only the user's check shows every
// outcome; an automatic one offers each newer version once and is otherwise quiet.
void UpdateController::finish(const std::optional<HttpClient::Result> &result)
{
    if (m_timeout)
        m_clock.cancel(*m_timeout);
    m_timeout.reset();
    m_request.reset();
    const bool userWaits = std::exchange(m_userWaits, false);
    const bool answered = result && result->transportOk && result->status >= 200 && result->status < 300;
    const auto feed = answered ? UpdateFeed::parse(result->body) : std::nullopt;
    const bool newer = feed && AppVersion::isNewer(feed->version, m_currentVersion);
    const bool offeredBefore = newer && std::exchange(m_lastVersionOffered, feed->version) == feed->version;
    if (!userWaits && (!newer || offeredBefore)) {
        Q_EMIT outcomeChanged();
        return;
    }
    if (newer)
        show(tr("Vanto %1 is available. You have %2.").arg(feed->version, m_currentVersion), feed);
    else if (feed)
        show(tr("You're up to date."), std::nullopt);
    else
        show(tr("Couldn't check for updates. Check your connection and try again later."), std::nullopt);
}

void UpdateController::show(const QString &text, std::optional<UpdateFeed> offer)
{
    m_outcomeText = text;
    m_offer = std::move(offer);
    Q_EMIT outcomeChanged();
    Q_EMIT outcomeShown();
}

void UpdateController::openDownloadPage()
{
    if (m_offer)
        m_workspace.openUrl(m_offer->downloadPage);
    dismiss();
}

void UpdateController::dismiss()
{
    Q_EMIT outcomeDismissed();
}
