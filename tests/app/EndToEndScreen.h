#pragma once

#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRgb>
#include <QStringList>

// The 1920x1080 test screen the end-to-end tests drive the real program on:
// its notch at the top centre, over a backdrop of one colour.
namespace EndToEndScreen {

inline const QPoint insideNotch {960, 12};
inline const QPoint awayFromIsland {960, 700};
inline const QRgb backdropColor = qRgb(220, 200, 40);

// A program on the test display.
inline QProcessEnvironment onTheDisplay()
{
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    return env;
}

// The real program on the test display, its folders all below root.
inline QProcessEnvironment withFoldersBelow(const QString &root)
{
    auto env = onTheDisplay();
    env.insert("XDG_CONFIG_HOME", root + "/config");
    env.insert("XDG_RUNTIME_DIR", root + "/runtime");
    env.insert("XDG_DATA_HOME", root + "/data");
    env.insert("XDG_CACHE_HOME", root + "/cache");
    return env;
}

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
