#include "shared/ClockFormat.h"
#include "shared/IcuLocale.h"

#include <map>
#include <memory>
#include <string>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>

namespace {

icu::UnicodeString toIcu(const QString &text)
{
    return icu::UnicodeString(reinterpret_cast<const char16_t *>(text.utf16()), int32_t(text.size()));
}

QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

std::unique_ptr<icu::SimpleDateFormat> makeFormatter(const icu::Locale &icuLocale, const char *skeleton)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(icuLocale, status));
    if (U_FAILURE(status))
        return {};
    const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(skeleton), status);
    auto formatter = std::make_unique<icu::SimpleDateFormat>(pattern, icuLocale, status);
    if (U_FAILURE(status))
        return {};
    return formatter;
}

// The pattern generator takes milliseconds to make and the clock asks every
// second: one formatter per locale and skeleton, per thread, as ICU's
// formatters are not to be shared between threads.
icu::SimpleDateFormat *formatterFor(const QLocale &locale, const char *skeleton)
{
    thread_local std::map<std::pair<std::string, std::string>, std::unique_ptr<icu::SimpleDateFormat>>
        formatters;
    const icu::Locale icuLocale = IcuLocale::of(locale);
    std::unique_ptr<icu::SimpleDateFormat> &formatter = formatters[{icuLocale.getName(), skeleton}];
    if (!formatter)
        formatter = makeFormatter(icuLocale, skeleton);
    return formatter.get();
}

// Formats with the locale's best pattern for the skeleton, at the offset the
// date carries, so the text shows the same wall time as the QDateTime.
QString format(const QDateTime &at, const QLocale &locale, const char *skeleton)
{
    icu::SimpleDateFormat *formatter = formatterFor(locale, skeleton);
    if (!formatter)
        return {};
    formatter->adoptTimeZone(
        new icu::SimpleTimeZone(at.offsetFromUtc() * 1000, toIcu(QStringLiteral("local"))));
    icu::UnicodeString text;
    formatter->format(UDate(at.toMSecsSinceEpoch()), text);
    return fromIcu(text);
}

}

namespace ClockFormat {

QString time(const QDateTime &at, const QLocale &locale)
{
    return format(at, locale, "jmm");
}

QString date(const QDateTime &at, const QLocale &locale)
{
    return format(at, locale, "EEEEMMMMd");
}

QString dayAndMonth(const QDateTime &at, const QLocale &locale)
{
    return format(at, locale, "MMMd");
}

}
