/*
 * Joins the kind's translated label with the place, and leaves out a missing or empty place.
 */
#include "features/home/WeatherEffectSummary.h"

QString WeatherEffectSummary::subtitle() const
{
    const QString label = WeatherKinds::label(kind);
    if (!place || place->isEmpty())
        return label;
    return label + QStringLiteral(" \u00b7 ") + *place;
}
