#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The message text kept in a message's archived body (an NSAttributedString
// written by the typed-stream archiver): the string that follows the first
// "NSString" class name. Reads only inside the given bytes, whatever they hold.
namespace ArchivedBody {
std::optional<QString> text(const QByteArray &body);
}
