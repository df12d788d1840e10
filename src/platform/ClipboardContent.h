#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <variant>

// An image exactly as its owner offered it: the encoded bytes and their type
// ("image/png", "image/jpeg", ...). Never decoded to be stored.
struct ClipboardImage {
    QByteArray bytes;
    QString type;

    bool operator==(const ClipboardImage &) const = default;
};

// What one clipboard entry holds: a text, an image or a list of file URLs.
using ClipboardContent = std::variant<QString, ClipboardImage, QList<QUrl>>;
