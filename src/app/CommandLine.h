#pragma once

#include <QStringList>
#include <cstdio>
#include <optional>

// Answers --help and --version before the app needs a display. Every other
// argument is left to Qt (-display, -platform and the like).
namespace CommandLine {

// The exit code when the arguments asked for an answer only, written to `out`;
// nothing when the app should start.
std::optional<int> answer(const QStringList &arguments, std::FILE *out);

}
