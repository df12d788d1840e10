#pragma once

#include "platform/ClipboardContent.h"

#include <QDateTime>
#include <QUuid>

// One entry of the clipboard history. Every entry made, also by a copy back,
// gets a fresh identity.
struct ClipboardItem {
    QUuid id;
    ClipboardContent content;
    QDateTime copiedAt;

    static ClipboardItem make(ClipboardContent content, QDateTime copiedAt)
    {
        return {QUuid::createUuid(), std::move(content), std::move(copiedAt)};
    }
};
