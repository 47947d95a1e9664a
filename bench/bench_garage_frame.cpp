// One frame of the garage at 1136 x 640: at rest, and busy (three caps off, two of their
// fluids poured so those caps pulse, the third bottle pulsing). Counts what the frame asks of
// the renderer (quads, draw calls) and times update plus drawing on the software renderer.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchGame.h"
#include "engine/backend/Backend.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/render/DrawList.h"
#include "scenes/garage/GarageScene.h"

using namespace engine;
using bench::touchAt;

namespace {

constexpr int kWidth = 1136, kHeight = 640;

struct Garage {
    bench::DataDir dir{"trb-garage"};
    std::unique_ptr<RenderBackend> renderer;
    GarageScene* scene = nullptr;
};

ManualWallClock* gWall = nullptr;

void step(int frames = 1) { bench::step(gWall, frames); }

void dragTo(Node* from, const Vec2& to) {
    touchAt(InputEventType::TouchDown, bench::centreOf(from));
    step();
    touchAt(InputEventType::TouchMove, to);
    step();
    touchAt(InputEventType::TouchUp, to);
    step();
}

std::unique_ptr<Garage> startGarage(bool busy) {
    auto g = std::make_unique<Garage>();
    g->renderer = createOffscreenRenderer(kWidth, kHeight);
    gWall = bench::setUpGame(g->dir.path(), kWidth, kHeight, 7, g->renderer.get());
    Director& d = Director::getInstance();
    Scene* scene = GarageScene::createScene();
    d.runWithScene(scene);
    step(120);
    g->scene = dynamic_cast<GarageScene*>(scene->getChildren().front());
    if (busy) {
        GarageScene* s = g->scene;
        for (int i : {1, 2, 3}) {
            const Vec2 at = bench::centreOf(s->caps[i]);
            touchAt(InputEventType::TouchDown, at);
            step();
            touchAt(InputEventType::TouchUp, at);
            step(130);
        }
        // Bottles 1 and 2 poured: their caps pulse, and bottle 3 still pulses to be poured.
        for (int i : {1, 2}) {
            dragTo(s->bottles[i], s->engineLayer->convertToWorldSpace(s->reservoirPoints[i]));
            step(300);
        }
    }
    return g;
}

void stopGarage(std::unique_ptr<Garage>& g) {
    bench::tearDownGame();
    g.reset();
}

// Arg 0 at rest, 1 busy: update and draw list, with the frame's quads and draw calls.
void BM_GarageFrame(benchmark::State& state) {
    auto g = startGarage(state.range(0) == 1);
    Director& d = Director::getInstance();
    DrawList list;
    for (auto _ : state) {
        step();
        d.buildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["quads"] = static_cast<double>(list.indices.size()) / 6;
    state.counters["draw_calls"] = static_cast<double>(list.batches.size());
    // What pulses: the caps waiting to go back on, and the bottle waiting to be poured.
    int pulsing = g->scene->pulsingBottleIndex != -1 ? 1 : 0;
    for (auto* cap : g->scene->caps) pulsing += cap->getTag() == GarageScene::kCapPulsing ? 1 : 0;
    state.counters["pulsing"] = pulsing;
    stopGarage(g);
}
BENCHMARK(BM_GarageFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The whole frame drawn by SDL's software renderer into a 1136 x 640 surface.
void BM_GarageFrameSoftware(benchmark::State& state) {
    auto g = startGarage(state.range(0) == 1);
    Director& d = Director::getInstance();
    for (auto _ : state) {
        step();
        d.drawScene();
    }
    stopGarage(g);
}
BENCHMARK(BM_GarageFrameSoftware)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
