#include "features/calendar/MeetingLinkScanner.h"

#include <array>

namespace {

constexpr QStringView scheme = u"https://";

// Zoom and Webex under any sub-domain; Google Meet; Teams for work and for
// personal accounts; FaceTime.
constexpr std::array<QStringView, 6> hosts = {
    u"zoom.us",
    u"webex.com",
    u"meet.google.com",
    u"teams.microsoft.com",
    u"teams.live.com",
    u"facetime.apple.com",
};

bool isDelimiter(QChar c)
{
    return c.isSpace() || c == u'<' || c == u'>' || c == u'"';
}

bool namesHost(QStringView run)
{
    for (QStringView host : hosts) {
        if (run.contains(host))
            return true;
    }
    return false;
}

// Within one delimiter-free segment only the first "https://" can start a
// match: every later one sees a part of the same run.
QStringView matchInSegment(QStringView segment)
{
    const qsizetype start = segment.indexOf(scheme);
    if (start < 0 || !namesHost(segment.sliced(start + scheme.size())))
        return {};
    return segment.sliced(start);
}

}

namespace MeetingLinkScanner {

QStringView firstMatch(QStringView text)
{
    qsizetype begin = 0;
    while (begin < text.size()) {
        qsizetype end = begin;
        while (end < text.size() && !isDelimiter(text[end]))
            ++end;
        const QStringView match = matchInSegment(text.sliced(begin, end - begin));
        if (!match.isEmpty())
            return match;
        begin = end + 1;
    }
    return {};
}

QUrl firstJoinUrl(QStringView text)
{
    const QStringView match = firstMatch(text);
    if (match.isEmpty())
        return {};
    const QUrl url(match.toString(), QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() ? url : QUrl();
}

QUrl joinUrl(const QString &url, const QString &location, const QString &notes)
{
    for (const QString *text : {&url, &location, &notes}) {
        const QUrl link = firstJoinUrl(*text);
        if (!link.isEmpty())
            return link;
    }
    return {};
}

}
