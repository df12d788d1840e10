#pragma once

#include <QString>
#include <QStringView>
#include <QUrl>

// Finds the join link of a video call in an event's texts. Invitations are
// outside input, often long HTML: the scan is linear in the text's length
// and never backtracks.
namespace MeetingLinkScanner {

// The first "https://" run (up to white space, "<", ">" or a double quote)
// that names a video-call host; empty when there is none.
QStringView firstMatch(QStringView text);
// The first match in `text`, when it parses as an address.
QUrl firstJoinUrl(QStringView text);
// The join link of an event: its URL field, then its location, then its notes.
QUrl joinUrl(const QString &url, const QString &location, const QString &notes);

}
