// Plays the full-screen weather effect of each kind on the current X display
// (with a compositing manager running) through the app's own presenter, window
// and X adapters, and prints per kind the frames drawn and the time of each
// (as the scene graph's render loop logs it: polish, sync, render and swap, on
// the software backend), the process's CPU time per frame (every thread: the
// painter hands large fills to a pool thread), the longest gap between frames, then the process's
// memory and CPU around the effects. First the same figures for a yardstick
// measured in the same run: a full-screen translucent window that refills its
// whole area each frame and does nothing else.
//   vanto-weather-effect-probe [KIND...]   kinds by number, all by default
#include "core/ScreenCoordinates.h"
#include "fakes/FakeReduceMotion.h"
#include "features/home/WeatherEffectPanel.h"
#include "features/home/WeatherEffectPresenter.h"
#include "platform/linux/BootTimeClock.h"
#include "platform/linux/QtScreens.h"
#include "platform/linux/XcbConnection.h"
#include "platform/linux/XcbPanelWindows.h"
#include "platform/linux/XcbPointerMonitor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

struct Frames {
    QList<double> drawMs;
    QList<double> syncMs; // the sky and card painted
    QList<double> renderMs; // composed into the window
    QList<double> swapMs; // sent to the X server
    QList<double> gapMs;
    QList<double> cpuMs; // every thread's CPU from one swap to the next
};

Frames *loggedFrames = nullptr;

// "Frame rendered with 'software' renderloop in 9ms, polish=0, sync=5, render=3, swap=0, ..."
void takeFrameTimes(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    static const QRegularExpression frame(
        QStringLiteral(" in (\\d+)ms, polish=\\d+, sync=(\\d+), render=(\\d+), swap=(\\d+)"));
    if (loggedFrames && qstrcmp(context.category, "qt.scenegraph.time.renderloop") == 0) {
        if (const QRegularExpressionMatch match = frame.match(message); match.hasMatch()) {
            loggedFrames->drawMs << match.captured(1).toDouble();
            loggedFrames->syncMs << match.captured(2).toDouble();
            loggedFrames->renderMs << match.captured(3).toDouble();
            loggedFrames->swapMs << match.captured(4).toDouble();
        }
    }
}

double processCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double percentile(QList<double> values, double share)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(qsizetype(share * values.size()), values.size() - 1)];
}

// Summed over every thread of the process: CPU nanoseconds and context switches.
std::pair<qint64, qint64> cpuAndSwitches()
{
    qint64 ns = 0;
    qint64 switches = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(task + "/schedstat"));
        if (stat.open(QIODevice::ReadOnly))
            ns += stat.readAll().split(' ').value(0).toLongLong();
        QFile status(tasks.filePath(task + "/status"));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches") || line.startsWith("nonvoluntary_ctxt_switches"))
                switches += line.split(':').value(1).trimmed().toLongLong();
        }
    }
    return {ns, switches};
}

// A line of /proc/self/status in MiB: VmRSS, RssAnon, RssFile or RssShmem.
double statusMib(const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key + ':'))
            return line.split(':').value(1).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

// Runs the event loop, idle, until `done` is emitted or `limitMs` pass.
template <class Sender, class Signal> void waitFor(const Sender *sender, Signal done, int limitMs)
{
    QEventLoop loop;
    QObject::connect(sender, done, &loop, &QEventLoop::quit);
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    loop.exec();
}

void idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("qt.scenegraph.time.renderloop.debug=true"));
    qInstallMessageHandler(takeFrameTimes);
    QList<int> kinds;
    for (int i = 1; i < argc; ++i)
        kinds << QByteArray(argv[i]).toInt();
    if (kinds.isEmpty())
        kinds = {0, 1, 2, 3, 4, 5, 6, 7, 8};

    XcbConnection x11;
    XcbPanelWindows windows(x11);
    QtScreens screens;
    XcbPointerMonitor pointer(x11);
    FakeReduceMotion reduceMotion;
    BootTimeClock clock;
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    Frames frames;
    loggedFrames = &frames;
    QElapsedTimer sinceSwap;
    double cpuAtSwap = -1;
    const auto watchFrames = [&](QQuickWindow &window) {
        QObject::connect(
            &window, &QQuickWindow::frameSwapped, &window,
            [&] {
                const double cpu = processCpuMs();
                if (sinceSwap.isValid()) {
                    frames.gapMs << sinceSwap.nsecsElapsed() / 1e6;
                    frames.cpuMs << cpu - cpuAtSwap;
                }
                sinceSwap.start();
                cpuAtSwap = cpu;
            },
            Qt::DirectConnection);
    };
    WeatherEffectPresenter presenter({reduceMotion, screens, pointer, windows}, clock,
        [&](const Rect &screen, const WeatherEffectSummary &summary) {
            const QRect geometry
                = ScreenCoordinates(QGuiApplication::primaryScreen()->geometry()).toQt(screen).toRect();
            auto panel = std::make_unique<WeatherEffectPanel>(engine, windows, clock, geometry, summary);
            watchFrames(panel->window());
            return panel;
        });

    if (!windows.hasCompositor())
        waitFor(&windows, &PanelWindowPort::compositorChanged, 5000);
    if (!windows.hasCompositor()) {
        std::fputs("No compositing manager on this display: the effect is not shown.\n", stderr);
        return 1;
    }
    // The app has drawn its island before any effect: a small window of text
    // stands in for it, so the figure after counts the effect's own memory.
    {
        QQmlComponent island(&engine);
        island.setData(
            "import QtQuick\nimport QtQuick.Window\nWindow { width: 300; height: 40; visible: true; "
            "color: \"black\"; Text { text: \"12° Rain\"; color: \"white\"; font.pixelSize: 14 } }",
            {});
        std::unique_ptr<QObject> shown(island.create());
        idle(500);
    }
    idle(500);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    std::printf("screen %dx%d points at scale %.0f\n", screen.width(), screen.height(),
        QGuiApplication::primaryScreen()->devicePixelRatio());
    std::printf("%-5s %6s %7s %7s %7s %6s %8s %9s %9s %7s   %s\n", "kind", "frames", "median", "p95", "max",
        ">16ms", "max gap", "cpu med", "cpu p95", "cpu/ref", "median sync/render/swap");
    double referenceCpu = 0;
    const auto report = [&](const char *name) {
        const auto over
            = std::count_if(frames.drawMs.begin(), frames.drawMs.end(), [](double ms) { return ms > 16; });
        const double cpu = percentile(frames.cpuMs, 0.5);
        if (referenceCpu == 0)
            referenceCpu = cpu;
        std::printf(
            "%-5s %6lld %5.0fms %5.0fms %5.0fms %6lld %6.0fms %7.2fms %7.2fms %6.1fx   %.0f/%.0f/%.0f ms\n",
            name, qlonglong(frames.drawMs.size()), percentile(frames.drawMs, 0.5),
            percentile(frames.drawMs, 0.95), percentile(frames.drawMs, 1), qlonglong(over),
            percentile(frames.gapMs, 1), cpu, percentile(frames.cpuMs, 0.95), cpu / referenceCpu,
            percentile(frames.syncMs, 0.5), percentile(frames.renderMs, 0.5), percentile(frames.swapMs, 0.5));
    };
    {
        frames = {};
        sinceSwap.invalidate();
        QQuickWindow yardstick;
        yardstick.setFlags(
            Qt::FramelessWindowHint | Qt::BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus);
        yardstick.setColor(Qt::transparent);
        yardstick.setGeometry(QGuiApplication::primaryScreen()->geometry());
        QQmlComponent fill(&engine);
        fill.setData(
            "import QtQuick\nRectangle { color: Qt.rgba(0, 0, 0, 0.2); FrameAnimation { running: true; "
            "onTriggered: parent.opacity = parent.opacity > 0.95 ? 0.9 : 1 } }",
            {});
        std::unique_ptr<QObject> object(fill.create());
        auto *item = qobject_cast<QQuickItem *>(object.get());
        item->setParentItem(yardstick.contentItem());
        item->setSize(yardstick.size());
        watchFrames(yardstick);
        yardstick.show();
        idle(3000);
        report("ref");
    }
    idle(1000);
    const QByteArrayList parts {"VmRSS", "RssAnon", "RssFile", "RssShmem"};
    QList<double> before;
    for (const QByteArray &part : parts)
        before << statusMib(part);
    for (int kind : kinds) {
        frames = {};
        sinceSwap.invalidate();
        presenter.present({WeatherKind(kind), QStringLiteral("12°"), QStringLiteral("Berlin")});
        if (presenter.isPresenting())
            waitFor(&presenter, &WeatherEffectPresenter::presentingChanged, 10000);
        report(QByteArray::number(kind).constData());
    }
    idle(1000);
    const auto [cpuStart, switchesStart] = cpuAndSwitches();
    idle(2000);
    const auto [cpuEnd, switchesEnd] = cpuAndSwitches();
    std::printf(
        "RSS before the first effect %.1f MiB, 3 s after the last %.1f MiB (%+.1f; anon %+.1f, file %+.1f, "
        "shared %+.1f)\n",
        before[0], statusMib(parts[0]), statusMib(parts[0]) - before[0], statusMib(parts[1]) - before[1],
        statusMib(parts[2]) - before[2], statusMib(parts[3]) - before[3]);
    std::printf("from 1 s to 3 s after the last effect: CPU %.1f ms, %lld context switches\n",
        (cpuEnd - cpuStart) / 1e6, qlonglong(switchesEnd - switchesStart));
    return 0;
}
