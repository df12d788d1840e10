#pragma once

#include <QPoint>
#include <QProcess>
#include <QRgb>
#include <QStringList>

// The 1920x1080 test screen the end-to-end tests drive the real program on:
// its notch at the top centre, over a backdrop of one colour.
namespace EndToEndScreen {

inline const QPoint insideNotch {960, 12};
inline const QPoint awayFromIsland {960, 700};
inline const QRgb backdropColor = qRgb(220, 200, 40);

inline bool isXtestDone(const QStringList &commands)
{
    return QProcess::execute(qEnvironmentVariable("VANTO_XTEST_INPUT"), commands) == 0;
}

inline QStringList moveTo(QPoint point)
{
    return {"move", QString::number(point.x()), QString::number(point.y())};
}

inline bool isDark(QRgb color)
{
    return qMax(qRed(color), qMax(qGreen(color), qBlue(color))) < 100;
}

}
