#pragma once

#include <QLocale>
#include <unicode/locid.h>

// The ICU locale for a QLocale, script included. The session's POSIX locale
// may carry a modifier that QLocale drops ("sr_RS@latin" is Serbian written in
// Latin); when it names the same language, its script or variant is kept.
namespace IcuLocale {
icu::Locale of(const QLocale &locale);
}
