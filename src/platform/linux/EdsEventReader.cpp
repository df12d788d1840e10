/*
 * Turns the calendar components one query returned into StoreEvents, one for each occurrence
 * inside the window. read first gathers, for each UID, the original start of every occurrence
 * changed on its own. expand then builds a pattern event from each VEVENT and has libecal generate
 * its occurrences. For each one, addOccurrence copies the pattern and drops the occurrences a
 * changed instance replaces. Times are read in the client's zones and handed out in the local
 * zone.
 */
#include <libecal/libecal.h>

#include "platform/linux/EdsEventReader.h"
#include "platform/linux/EdsTime.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

QString text(const char *value)
{
    return value ? QString::fromUtf8(value) : QString();
}

QString urlOf(ICalComponent *component)
{
    ICalProperty *property = i_cal_component_get_first_property(component, I_CAL_URL_PROPERTY);
    if (!property)
        return {};
    const QString url = text(i_cal_property_get_url(property));
    g_object_unref(property);
    return url;
}

// The occurrence a changed instance stands in for, as seconds, read in the
// zone its TZID names.
std::optional<qint64> recurrenceId(ICalComponent *component, ECalClient *client)
{
    // Without a TZID, or with one the client cannot resolve, the id is read in the local zone.
    // Seconds since the epoch let ids from different zones compare as equal.
    ICalProperty *property = i_cal_component_get_first_property(component, I_CAL_RECURRENCEID_PROPERTY);
    if (!property)
        return std::nullopt;
    ICalParameter *tzid = i_cal_property_get_first_parameter(property, I_CAL_TZID_PARAMETER);
    ICalTimezone *zone = tzid ? EdsTime::zone(i_cal_parameter_get_tzid(tzid), client) : nullptr;
    ICalTime *time = i_cal_property_get_recurrenceid(property);
    const std::optional<QDateTime> id = EdsTime::toDateTime(time, zone ? zone : EdsTime::localZone());
    g_clear_object(&time);
    g_clear_object(&tzid);
    g_object_unref(property);
    return id ? std::optional(id->toSecsSinceEpoch()) : std::nullopt;
}

// More than one occurrence a minute: libecal works out every one of a day's
// before it hands back the first, which takes it minutes for one a second.
bool ruleRepeatsWithinAMinute(ICalProperty *property, ICalRecurrence *(*ruleOf)(ICalProperty *))
{
    ICalRecurrence *rule = ruleOf(property);
    if (!rule)
        return false;
    int seconds = 0;
    // Counts BYSECOND values up to the end marker. FREQ=MINUTELY;BYSECOND=0,30 gives 2 and counts
    // as dense; FREQ=MINUTELY alone gives 0 and does not.
    while (seconds < I_CAL_BY_SECOND_SIZE
        && i_cal_recurrence_get_by_second(rule, seconds) != I_CAL_RECURRENCE_ARRAY_MAX)
        ++seconds;
    const bool dense = i_cal_recurrence_get_freq(rule) == I_CAL_SECONDLY_RECURRENCE || seconds > 1;
    g_object_unref(rule);
    return dense;
}

// A rule that adds or excludes occurrences that often, on a day of up to
// 86400 of them, is past any real calendar's.
bool repeatsWithinAMinute(ICalComponent *component)
{
    const std::pair<ICalPropertyKind, ICalRecurrence *(*)(ICalProperty *)> rules[] = {
        {I_CAL_RRULE_PROPERTY, i_cal_property_get_rrule}, {I_CAL_EXRULE_PROPERTY, i_cal_property_get_exrule}};
    for (const auto &[kind, ruleOf] : rules) {
        // Checks every RRULE and EXRULE, not just the first, and unrefs each property before
        // fetching the next.
        for (ICalProperty *property = i_cal_component_get_first_property(component, kind); property;) {
            const bool dense = ruleRepeatsWithinAMinute(property, ruleOf);
            g_object_unref(property);
            if (dense)
                return true;
            property = i_cal_component_get_next_property(component, kind);
        }
    }
    return false;
}

// Reaches addOccurrence through libecal's user data: the event copied for each occurrence, the
// starts to skip, and the list to append to.
struct Expansion {
    StoreEvent pattern;
    const QSet<qint64> *changedOccurrences;
    std::vector<StoreEvent> *out;
};

// Fits EdsTime::zone to libecal's resolver signature; the client arrives as user data.
ICalTimezone *resolveZone(const gchar *tzid, gpointer client, GCancellable *, GError **)
{
    return EdsTime::zone(tzid, static_cast<ECalClient *>(client));
}

// A start without an end lasts no time, a day without an end one day.
void settle(StoreEvent &event)
{
    // An all-day event with no end first gets end = start, then start plus one day. A timed event
    // that ends before its start ends at its start.
    if (!event.end.isValid() || event.end < event.start)
        event.end = event.start;
    if (event.isAllDay && event.end == event.start)
        event.end = event.start.addDays(1);
}

gboolean addOccurrence(
    ICalComponent *, ICalTime *start, ICalTime *end, gpointer data, GCancellable *, GError **)
{
    auto *expansion = static_cast<Expansion *>(data);
    ICalTimezone *local = EdsTime::localZone();
    const std::optional<QDateTime> begins = EdsTime::toDateTime(start, local);
    // Skips an occurrence whose start equals a changed instance's recurrence id, because that
    // instance is expanded on its own. Returning TRUE keeps generation going.
    if (!begins || expansion->changedOccurrences->contains(begins->toSecsSinceEpoch()))
        return TRUE;
    StoreEvent event = expansion->pattern;
    event.start = *begins;
    // An end that cannot be converted stays invalid here, and settle then sets it from the start.
    event.end = EdsTime::toDateTime(end, local).value_or(QDateTime());
    settle(event);
    expansion->out->push_back(event);
    return TRUE;
}

}

EdsEventReader::EdsEventReader(
    ECalClient *client, QString sourceUid, std::optional<QColor> color, QDateTime from, QDateTime to)
    : m_client(client), m_sourceUid(std::move(sourceUid)), m_color(color), m_from(std::move(from)),
      m_to(std::move(to))
{
}

std::vector<StoreEvent> EdsEventReader::read(GSList *components) const
{
    // Occurrences changed on their own, by event UID.
    QHash<QString, QSet<qint64>> changed;
    std::vector<StoreEvent> events;
    for (GSList *item = components; item; item = item->next) {
        auto *component = static_cast<ICalComponent *>(item->data);
        // This first pass covers every component, so a repeating event skips its changed
        // occurrences whatever order the list has.
        if (const std::optional<qint64> id = recurrenceId(component, m_client))
            changed[text(i_cal_component_get_uid(component))].insert(*id);
    }
    for (GSList *item = components; item; item = item->next)
        expand(static_cast<ICalComponent *>(item->data), changed, events);
    // itemId begins with the source UID, so events sort by event UID, then start. The stable sort
    // keeps generation order when both are equal.
    std::stable_sort(events.begin(), events.end(), [](const StoreEvent &a, const StoreEvent &b) {
        return a.itemId != b.itemId ? a.itemId < b.itemId : a.start < b.start;
    });
    return events;
}

void EdsEventReader::expand(ICalComponent *component, const QHash<QString, QSet<qint64>> &changed,
    std::vector<StoreEvent> &events) const
{
    // Only VEVENTs are expanded, and a rule dense enough to stall libecal drops the whole event.
    if (i_cal_component_isa(component) != I_CAL_VEVENT_COMPONENT || repeatsWithinAMinute(component))
        return;
    const QString uid = text(i_cal_component_get_uid(component));
    StoreEvent pattern;
    // The source UID prefix keeps equal event UIDs from different calendars apart.
    pattern.itemId = m_sourceUid + u':' + uid;
    pattern.title = text(i_cal_component_get_summary(component));
    pattern.isCancelled = i_cal_component_get_status(component) == I_CAL_STATUS_CANCELLED;
    pattern.color = m_color;
    pattern.url = urlOf(component);
    pattern.location = text(i_cal_component_get_location(component));
    pattern.notes = text(i_cal_component_get_description(component));
    ICalTime *start = i_cal_component_get_dtstart(component);
    // A date-only DTSTART marks the event as all-day.
    pattern.isAllDay = start && i_cal_time_is_date(start);
    g_clear_object(&start);

    // A changed occurrence is one occurrence of its own; the repeating event
    // skips the occurrences that were changed.
    static const QSet<qint64> none;
    const auto found = changed.constFind(uid);
    // Only the repeating event itself skips changed occurrences; a changed instance has a
    // recurrence id and must not skip itself. Events with no changes use the empty set.
    const bool skipsChanged = found != changed.cend() && !recurrenceId(component, m_client);
    Expansion expansion {pattern, skipsChanged ? &found.value() : &none, &events};
    ICalTime *from = EdsTime::fromDateTime(m_from);
    ICalTime *to = EdsTime::fromDateTime(m_to);
    // Generates occurrences between m_from and m_to, using the local zone as the default zone.
    e_cal_recur_generate_instances_sync(component, from, to, addOccurrence, &expansion, resolveZone, m_client,
        EdsTime::localZone(), nullptr, nullptr);
    g_object_unref(from);
    g_object_unref(to);
}
