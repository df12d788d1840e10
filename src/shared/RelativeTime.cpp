/*
 * Puts the gap between two moments into words of the locale. phraseFor picks a counted unit
 * (Phrase) or a unit with a word of its own (Named), and format hands that to an ICU relative
 * formatter cached per locale. Gaps under an hour count seconds or minutes; past that, calendar
 * dates in local time decide.
 */
#include "shared/RelativeTime.h"
#include "shared/IcuLocale.h"

#include <map>
#include <memory>
#include <string>
#include <unicode/reldatefmt.h>
#include <variant>

namespace RelativeTime {

namespace {

// Making a formatter loads the locale's data; lists ask once per row. One per
// locale and thread, as ICU's formatters are not to be shared between threads.
icu::RelativeDateTimeFormatter *formatterFor(const icu::Locale &locale)
{
    thread_local std::map<std::string, std::unique_ptr<icu::RelativeDateTimeFormatter>> formatters;
    // Keyed by the ICU locale name. A failed creation leaves the entry null, so the next call
    // tries again.
    std::unique_ptr<icu::RelativeDateTimeFormatter> &formatter = formatters[locale.getName()];
    if (!formatter) {
        UErrorCode status = U_ZERO_ERROR;
        formatter = std::make_unique<icu::RelativeDateTimeFormatter>(locale, status);
        if (U_FAILURE(status))
            formatter.reset();
    }
    return formatter.get();
}

struct Phrase {
    double count;
    UDateRelativeUnit unit;
};

// A whole unit back with a word of its own ("yesterday", "last week").
struct Named {
    UDateAbsoluteUnit unit;
};

// Counts truncate: 20 days gives 2 weeks, 200 days 6 months and 800 days 2 years, while 45 days
// reads "last month" and 400 days "last year".
std::variant<Phrase, Named> inDays(qint64 days)
{
    if (days == 1)
        return Named {UDAT_ABSOLUTE_DAY};
    if (days < 7)
        return Phrase {double(days), UDAT_RELATIVE_DAYS};
    if (days < 14)
        return Named {UDAT_ABSOLUTE_WEEK};
    if (days < 31)
        return Phrase {double(days / 7), UDAT_RELATIVE_WEEKS};
    if (days < 61)
        return Named {UDAT_ABSOLUTE_MONTH};
    if (days < 365)
        return Phrase {double(days / 30), UDAT_RELATIVE_MONTHS};
    if (days < 730)
        return Named {UDAT_ABSOLUTE_YEAR};
    return Phrase {double(days / 365), UDAT_RELATIVE_YEARS};
}

std::variant<Phrase, Named> phraseFor(const QDateTime &then, const QDateTime &now)
{
    // A then later than now clamps to 0 and reads as now.
    const qint64 seconds = std::max<qint64>(0, then.secsTo(now));
    if (seconds < 1)
        return Named {UDAT_ABSOLUTE_NOW};
    if (seconds < 60)
        return Phrase {double(seconds), UDAT_RELATIVE_SECONDS};
    if (seconds < 3600)
        return Phrase {double(seconds / 60), UDAT_RELATIVE_MINUTES};
    // Calendar days as the user lives them, whatever zone each time was kept in.
    const qint64 days = then.toLocalTime().date().daysTo(now.toLocalTime().date());
    // Hours are used only within the same local date: 23:00 to 01:00 is 2 hours, but the dates
    // differ by one, so it reads "yesterday".
    if (seconds < 86400 && days == 0)
        return Phrase {double(seconds / 3600), UDAT_RELATIVE_HOURS};
    // Clamped to at least 1, so every gap past this point reads "yesterday" or further back.
    return inDays(std::max<qint64>(1, days));
}

}

QString format(const QDateTime &then, const QDateTime &now, const QLocale &locale)
{
    icu::RelativeDateTimeFormatter *formatter = formatterFor(IcuLocale::of(locale));
    if (!formatter)
        return {};
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString text;
    const auto phrase = phraseFor(then, now);
    if (const auto *named = std::get_if<Named>(&phrase)) {
        // Every named unit but now takes the past direction ("last week"); now takes the plain
        // one.
        const UDateDirection direction
            = named->unit == UDAT_ABSOLUTE_NOW ? UDAT_DIRECTION_PLAIN : UDAT_DIRECTION_LAST;
        formatter->format(direction, named->unit, text, status);
    } else {
        const auto &counted = std::get<Phrase>(phrase);
        formatter->format(counted.count, UDAT_DIRECTION_LAST, counted.unit, text, status);
    }
    if (U_FAILURE(status))
        return {};
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

}
