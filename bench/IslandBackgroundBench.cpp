// The island background's drawing, layer by layer: one frame of the open
// island's morph painted into an image of the panel's size, as the software
// scene graph paints it, at device pixel ratios 1 and 2. The global pool is
// capped at one thread, as the app caps it.
#include "notch/NotchLayerScene.h"
#include "notch/NotchLayerStack.h"
#include "notch/NotchLayerStyle.h"
#include "notch/NotchShadow.h"
#include "notch/NotchShape.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QThreadPool>
#include <benchmark/benchmark.h>

namespace {

// The panel and the open island with empty settings, in points; the bench
// paints a frame three quarters into the open morph.
const QSizeF panel(701, 202);
const NotchShape morphing {560, 130, 12, 24};

enum Part { shadowOnly = -1, everything = -2 };

NotchLayerScene sceneOf(NotchTheme theme, int part, qreal ratio)
{
    NotchLayerScene scene;
    const NotchShape::Clamped size = morphing.clamped();
    scene.frame = QRectF(panel.width() / 2 - size.width / 2, 0, size.width, size.height);
    scene.outline = morphing.path(QRectF(QPointF(), panel));
    scene.edge = morphing.edge(QRectF(QPointF(), panel));
    const NotchShadow shadow = NotchShadow::forIsland(theme, true);
    if (part == shadowOnly || part == everything) {
        scene.shadow = NotchShadowNinePatch(
            shadow, size.top, size.bottom, ratio, NotchShadowNinePatch::phaseOf(shadow, scene.frame, ratio));
    }
    const auto entries = NotchLayerStack::forIsland(theme, true, false).entries;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (part != everything && part != i)
            continue;
        const NotchLayerStyle style = NotchLayerStyle::forLayer(entries[i].layer, theme);
        const QImage masked = style.needsMaskedPaint() ? style.maskedPaint() : QImage();
        scene.layers << NotchLayerScene::Layer {
            style.brush(scene.frame, masked), style.strokeWidth, entries[i].opacity};
    }
    return scene;
}

void paintFrame(benchmark::State &state)
{
    const qreal ratio = qreal(state.range(0));
    const NotchLayerScene scene = sceneOf(NotchTheme::aurora, int(state.range(1)), ratio);
    QImage image((panel * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        scene.paint(painter);
    }
}

// Layers of the themed open island: 0 black, 1 tint, 2 border.
BENCHMARK(paintFrame)
    ->ArgNames({"ratio", "layer"})
    ->ArgsProduct({{1, 2}, {everything, shadowOnly, 0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);

}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
