// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Painting the game window into an offscreen image: a full paint at device
// pixel ratio 1 and 2, and the repaint after a tick of only what it changed.

#include "scene.h"
#include "stats.h"
#include "desktop/gameview.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

/// The game window at level 10 with the whole trail lit: every object drawn.
struct PaintedGame {
    bench::LoopingGame game{10};
    desktop::GameView view{game.host};
    QImage image;

    explicit PaintedGame(qreal ratio)
    {
        game.lightWholeTrail();  // "Vallider" with "0": no clock, the benchmark ticks
        game.host.showChanges(); // the window's size, from the game's frame
        image = QImage(view.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        view.render(&image);
    }
};

void fullPaint(benchmark::State& state)
{
    PaintedGame painted(static_cast<qreal>(state.range(0)));
    for (auto _ : state) {
        painted.view.render(&painted.image);
        benchmark::ClobberMemory();
    }
}

// One tick of play, the region it changed, and the repaint of that region alone.
void tickAndRepaint(benchmark::State& state)
{
    PaintedGame painted(static_cast<qreal>(state.range(0)));
    double area = 0;
    for (auto _ : state) {
        painted.game.tick(); // through the host, which tells the window what changed
        const QRegion changes = painted.view.lastRepaint();
        painted.view.render(&painted.image, changes.boundingRect().topLeft(), changes);
        benchmark::ClobberMemory();
        for (const QRect& rect : changes)
            area += double(rect.width()) * rect.height();
    }
    if (painted.game.hit())
        state.SkipWithError("the head hit something: the loop is not clear");
    const double window = double(painted.view.width()) * painted.view.height();
    state.counters["repainted_%"] = benchmark::Counter(100.0 * area / window, benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(fullPaint)->ArgName("ratio")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Apply([](auto* b) {
    bench::withSpread(b);
});
BENCHMARK(tickAndRepaint)->ArgName("ratio")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Apply([](auto* b) {
    bench::withSpread(b);
});

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
