#pragma once

#include "platform/ScriptHostPort.h"

#include <QObject>
#include <functional>
#include <memory>

// Runs scripts away from the main thread and hands the result to `done` on
// context's thread; a result for a context that is gone is dropped. Nothing is
// cached, retried or logged; the runner keeps no state besides its host.
class ScriptRunner {
public:
    explicit ScriptRunner(std::shared_ptr<const ScriptHostPort> host);

    // An empty text is a valid result; absent means the script failed.
    void runAppleScriptReturningString(
        const QString &source, QObject *context, std::function<void(std::optional<QString>)> done) const;
    // Empty bytes count as no result.
    void runAppleScriptReturningData(
        const QString &source, QObject *context, std::function<void(std::optional<QByteArray>)> done) const;
    void runAppleScriptSucceeded(
        const QString &source, QObject *context, std::function<void(bool)> done) const;

    static std::optional<QString> textResult(const ScriptOutcome &outcome);
    static std::optional<QByteArray> dataResult(const ScriptOutcome &outcome);
    static bool succeeded(const ScriptOutcome &outcome);

private:
    std::shared_ptr<const ScriptHostPort> m_host;
};
