#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// What one run of a script gave back.
struct ScriptOutcome {
    bool created = false; // false when the source could not be made into a script
    bool reportedError = false; // any error information came back, whatever the result
    std::optional<QString> text; // the result's text value
    std::optional<QByteArray> data; // the result's raw bytes
};

// Compiles and runs script source text. Blocking; called away from the main
// thread, possibly for several scripts at once.
class ScriptHostPort {
public:
    virtual ~ScriptHostPort() = default;

    virtual ScriptOutcome run(const QString &source) const = 0;
};
