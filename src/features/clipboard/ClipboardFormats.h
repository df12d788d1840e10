#pragma once

#include "platform/ClipboardContent.h"

#include <QStringList>
#include <optional>

// How the offered types and bytes of a clipboard entry are understood.
namespace ClipboardFormats {

// Types by which other applications mark an entry that must not be kept.
bool isIgnored(const QStringList &types);
// The password managers' hint target; its value "secret" conceals the entry.
QString passwordHintType();
bool hintConceals(const std::optional<QByteArray> &hint);

QString fileListType();
// The first preferred text or image type the owner offers, or an empty text.
QString textType(const QStringList &types);
QString imageType(const QStringList &types);

// Every entry a local file, at least one, in order; otherwise nothing.
std::optional<QList<QUrl>> fileUrls(const QByteArray &uriList);
// The text as read, unless it holds nothing but white space.
std::optional<QString> text(const QByteArray &bytes, const QString &type);
// The bytes kept as they are, when their header says they are an image whose
// preview can be shown: one claiming more pixels is taken as unreadable.
std::optional<ClipboardImage> image(const QByteArray &bytes, const QString &type);

// Memory an entry holds.
qint64 bytesHeld(const ClipboardContent &content);
// The same entry for the history: canonically equal texts, equal file lists.
bool duplicates(const ClipboardContent &a, const ClipboardContent &b);

}
