/*
 * Computes the open content's margins from one stored corner radius. Every margin has a floor, so
 * small radii still keep a gap.
 */
#include "notch/ExpandedContentInsets.h"

#include <algorithm>

void ExpandedContentInsets::setCornerRadius(double radius)
{
    if (m_cornerRadius == radius)
        return;
    m_cornerRadius = radius;
    Q_EMIT cornerRadiusChanged();
}

double ExpandedContentInsets::side() const
{
    // The side margin is the larger of 45 % of the radius and 12, plus 14: radius 40 gives 18 + 14
    // = 32, and radius 20 gives 12 + 14 = 26.
    return std::max(m_cornerRadius * 0.45, 12.0) + 14;
}

double ExpandedContentInsets::contentBottom() const
{
    return std::max(m_cornerRadius * 0.5, 18.0);
}

double ExpandedContentInsets::highlightBottom() const
{
    return std::max(m_cornerRadius * 0.4, 12.0);
}
