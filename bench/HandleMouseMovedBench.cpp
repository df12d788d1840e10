// Cost of one pointer event in the hover state machine, per island, and of the
// manager routing one global move to every island. Islands run against fakes:
// virtual time, in-memory panels, no display.
#include "fakes/FakeDragPasteboard.h"
#include "fakes/FakeHotKey.h"
#include "fakes/FakeIslandEnvironment.h"
#include "fakes/FakeScreens.h"
#include "notch/NotchManager.h"
#include "notch/NotchWindowController.h"
#include "platform/ScreenInfo.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

using HoverState = NotchWindowController::HoverState;

namespace {

ScreenInfo screen(quint32 number, double x)
{
    ScreenInfo info;
    info.number = number;
    info.frame = {x, 0, 1920, 1080};
    info.visibleFrame = {x, 0, 1920, 1056};
    return info;
}

const IslandLayout layout {480, 100};
const Point farAway {100, 100};

struct Island {
    FakeIslandEnvironment fakes;
    NotchWindowController controller {screen(1, 0), layout, fakes.environment()};

    Point notchCentre() const
    {
        const Rect &hit = controller.geometry().notchHitRect;
        return {hit.midX(), hit.midY()};
    }

    Point insideOpen() const
    {
        const Rect &open = controller.geometry().openRect;
        return {open.minX() + 5, open.minY() + 5};
    }

    void move(Point location)
    {
        fakes.pointer.setLocation(location);
        controller.handleMouseMoved(location);
    }
};

// Reports the time per event per island next to the benchmark's own figures.
void countEvents(benchmark::State &state, int islands)
{
    // The counter divides iterations times islands by the run time, and kInvert turns that rate
    // into seconds per island event: 1000 iterations over 3 islands in 3 ms gives 1 µs.
    state.counters["per_island_event"] = benchmark::Counter(
        double(state.iterations()) * islands, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void closedPointerFarAway(benchmark::State &state)
{
    Island island;
    // The first move puts the island in its state for this point, so the loop then times only
    // repeats of that same sample.
    island.move(farAway);
    for (auto _ : state)
        island.controller.handleMouseMoved(farAway);
    if (island.controller.hoverState() != HoverState::closed)
        state.SkipWithError("island left the closed state");
    countEvents(state, 1);
}

// The clock stands still, so every sample is a rest and the wait never ends.
void openingPointerResting(benchmark::State &state)
{
    Island island;
    const Point notch = island.notchCentre();
    island.move(notch);
    for (auto _ : state)
        island.controller.handleMouseMoved(notch);
    if (island.controller.hoverState() != HoverState::opening)
        state.SkipWithError("island left the opening state");
    countEvents(state, 1);
}

void openPointerInside(benchmark::State &state)
{
    Island island;
    island.move(island.notchCentre());
    // With the fake clock moved on, the next move inside the open rect is expected to reach open;
    // the check after the loop reports an error if it did not.
    island.fakes.clock.advance(1);
    const Point inside = island.insideOpen();
    island.move(inside);
    for (auto _ : state)
        island.controller.handleMouseMoved(inside);
    if (island.controller.hoverState() != HoverState::open)
        state.SkipWithError("island did not stay open");
    countEvents(state, 1);
}

// One global move through the pointer port's signal to every island.
void managerRoutesGlobalMove(benchmark::State &state)
{
    const auto islands = int(state.range(0));
    FakeIslandEnvironment fakes;
    FakeScreens screens;
    FakeDragPasteboard drag;
    FakeHotKey hotKey;
    // With allScreens the manager should build one island per screen; the size check below reports
    // an error if it built any other count.
    fakes.settings.setDisplayMode(NotchDisplayMode::allScreens);
    QList<ScreenInfo> list;
    for (int i = 0; i < islands; ++i)
        list << screen(quint32(i + 1), 1920.0 * i);
    screens.set(list);
    NotchManager manager {fakes.environment(), {screens, drag, hotKey}};
    manager.start();
    if (manager.controllers().size() != islands) {
        state.SkipWithError("manager built the wrong number of islands");
        // After SkipWithError the state loop must not run, so the function returns at once.
        return;
    }
    for (auto _ : state)
        fakes.pointer.sendGlobal(MouseEventKind::Moved, farAway);
    countEvents(state, islands);
}

}

BENCHMARK(closedPointerFarAway);
BENCHMARK(openingPointerResting);
BENCHMARK(openPointerInside);
BENCHMARK(managerRoutesGlobalMove)->Arg(1)->Arg(3)->ArgName("islands");

int main(int argc, char **argv)
{
    // The offscreen platform is chosen only when the caller set none, and it must be set before
    // QGuiApplication picks its platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Unknown flags end the run with status 1 before any benchmark starts.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
