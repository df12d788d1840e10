/*
 * Turns a QDateTime into the Home clock's time and date texts through ICU. Each call builds a
 * pattern generator for the locale, asks it for the best pattern for a fixed skeleton, and formats
 * the instant in a fixed-offset zone taken from the date. Nothing is cached, and a failure in
 * making the generator or the formatter yields an empty string.
 */
#include "features/home/ClockFormat.h"

#include <memory>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>

namespace {

icu::UnicodeString toIcu(const QString &text)
{
    // QString and ICU both hold UTF-16, so the code units are handed over as they are, with the
    // length counted in units.
    return icu::UnicodeString(reinterpret_cast<const char16_t *>(text.utf16()), int32_t(text.size()));
}

QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

// Formats with the locale's best pattern for the skeleton, at the offset the
// date carries, so the text shows the same wall time as the QDateTime.
QString format(const QDateTime &at, const QLocale &locale, const char *skeleton)
{
    UErrorCode status = U_ZERO_ERROR;
    // QLocale names such as en_US use the underscore form that ICU's Locale also reads.
    const icu::Locale icuLocale(locale.name().toLatin1().constData());
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(icuLocale, status));
    if (U_FAILURE(status))
        return {};
    const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(skeleton), status);
    icu::SimpleDateFormat formatter(pattern, icuLocale, status);
    if (U_FAILURE(status))
        return {};
    // A zone at the date's own offset in milliseconds (+3600 s becomes 3600000) makes ICU show the
    // QDateTime's wall time rather than the system zone's; the formatter takes ownership of it.
    formatter.adoptTimeZone(
        new icu::SimpleTimeZone(at.offsetFromUtc() * 1000, toIcu(QStringLiteral("local"))));
    icu::UnicodeString text;
    formatter.format(UDate(at.toMSecsSinceEpoch()), text);
    return fromIcu(text);
}

}

namespace ClockFormat {

QString time(const QDateTime &at, const QLocale &locale)
{
    // Skeleton j asks for the locale's preferred hour cycle, followed by two-digit minutes.
    return format(at, locale, "jmm");
}

QString date(const QDateTime &at, const QLocale &locale)
{
    return format(at, locale, "EEEEMMMMd");
}

}
