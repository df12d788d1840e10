// The weather sky of the full-screen effect: one frame painted into an image
// of a 1920x1080 point screen, as the software scene graph paints the sky
// item, per weather kind at device pixel ratios 1 and 2, the time moving on a
// frame each iteration; and the once-per-effect drawing of what stands still.
// The global pool is capped at one thread, as the app caps it.
//   WeatherSkyBench --save-frames DIR   writes each kind's frame at t = 1 s.
#include "features/home/WeatherSkyPainter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QThreadPool>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

const QSizeF screen(1920, 1080);

QImage canvas(qreal ratio)
{
    QImage image((screen * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    return image;
}

void paintFrame(benchmark::State &state)
{
    const auto kind = WeatherKind(state.range(0));
    const qreal ratio = qreal(state.range(1));
    WeatherSkyPainter sky(kind, screen, ratio);
    QImage image = canvas(ratio);
    int frame = 0;
    for (auto _ : state) {
        const double t = (frame++ % 180) / 60.0;
        image.fill(Qt::transparent);
        QPainter painter(&image);
        sky.paint(painter, WeatherSky::frame(kind, screen, t));
    }
}

void bake(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(
            WeatherSkyPainter(WeatherKind(state.range(0)), screen, qreal(state.range(1))));
}

// Kinds: 0 clear day, 1 clear night, 2 partly cloudy, 3 cloudy, 4 fog,
// 5 drizzle, 6 rain, 7 snow, 8 thunderstorm.
BENCHMARK(paintFrame)
    ->ArgNames({"kind", "ratio"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8}, {1, 2}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(bake)
    ->ArgNames({"kind", "ratio"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8}, {1, 2}})
    ->Unit(benchmark::kMillisecond);

int saveFrames(const QString &folder)
{
    for (int kind = 0; kind <= int(WeatherKind::thunderstorm); ++kind) {
        WeatherSkyPainter sky(WeatherKind(kind), screen, 1);
        QImage image = canvas(1);
        image.fill(QColor(90, 110, 130));
        QPainter painter(&image);
        const double t = kind == int(WeatherKind::thunderstorm) ? 0.55 : 1.9;
        sky.paint(painter, WeatherSky::frame(WeatherKind(kind), screen, t));
        painter.end();
        image.save(folder + "/" + QString::number(kind) + ".png");
    }
    return 0;
}

}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    if (argc == 3 && std::strcmp(argv[1], "--save-frames") == 0)
        return saveFrames(QString::fromLocal8Bit(argv[2]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
