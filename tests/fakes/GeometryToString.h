#pragma once

#include "core/Rect.h"

#include <QMetaType>
#include <QTest>

Q_DECLARE_METATYPE(Point)
Q_DECLARE_METATYPE(Rect)

// Readable QCOMPARE failures for the geometry value types (found by ADL).
inline char *toString(const Point &p)
{
    return QTest::toString(QStringLiteral("Point(%1, %2)").arg(p.x).arg(p.y));
}

inline char *toString(const Rect &r)
{
    return QTest::toString(
        QStringLiteral("Rect(%1, %2, %3, %4)").arg(r.x).arg(r.y).arg(r.width).arg(r.height));
}
