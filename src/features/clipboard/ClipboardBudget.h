#pragma once

#include <QtGlobal>

// Memory limits of the clipboard history. An entry over its limit is skipped;
// a history over its budget drops its oldest images first.
namespace ClipboardBudget {
constexpr int maxItems = 25;
constexpr qint64 maxTextBytes = 4 * 1024 * 1024;
constexpr qint64 maxFileListBytes = 1024 * 1024;
constexpr qint64 maxImageBytes = 64 * 1024 * 1024;
constexpr qint64 historyBytes = 128 * 1024 * 1024;
// Long enough for "secret" and nothing more.
constexpr qint64 maxHintBytes = 64;
}
