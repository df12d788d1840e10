/*
 * Runs scripts through a shared host on a background task and hands the result to done. The three
 * static reducers read an outcome by one rule: it succeeded only if it was created and reported no
 * error.
 */
#include "shared/ScriptRunner.h"

#include "core/BackgroundTask.h"

ScriptRunner::ScriptRunner(std::shared_ptr<const ScriptHostPort> host) : m_host(std::move(host)) { }

bool ScriptRunner::succeeded(const ScriptOutcome &outcome)
{
    return outcome.created && !outcome.reportedError;
}

std::optional<QString> ScriptRunner::textResult(const ScriptOutcome &outcome)
{
    if (!succeeded(outcome))
        return std::nullopt;
    // On success the text is returned as it is, even when empty.
    return outcome.text;
}

std::optional<QByteArray> ScriptRunner::dataResult(const ScriptOutcome &outcome)
{
    // Missing data and empty data both count as no result, even when the script succeeded.
    if (!succeeded(outcome) || !outcome.data || outcome.data->isEmpty())
        return std::nullopt;
    return outcome.data;
}

// The host is shared with the work so a script still running at shutdown never
// outlives it.
void ScriptRunner::runAppleScriptReturningString(
    const QString &source, QObject *context, std::function<void(std::optional<QString>)> done) const
{
    // The lambda captures the shared host and a copy of the source, not the runner, so the work
    // needs nothing else from this object.
    runInBackground<std::optional<QString>>(
        context, [host = m_host, source] { return textResult(host->run(source)); }, std::move(done));
}

void ScriptRunner::runAppleScriptReturningData(
    const QString &source, QObject *context, std::function<void(std::optional<QByteArray>)> done) const
{
    runInBackground<std::optional<QByteArray>>(
        context, [host = m_host, source] { return dataResult(host->run(source)); }, std::move(done));
}

void ScriptRunner::runAppleScriptSucceeded(
    const QString &source, QObject *context, std::function<void(bool)> done) const
{
    runInBackground<bool>(
        context, [host = m_host, source] { return succeeded(host->run(source)); }, std::move(done));
}
