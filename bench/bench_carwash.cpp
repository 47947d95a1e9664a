// The car wash's dirt work on the real scene: one erasing pass of the brush machine (or of the
// hand wiper) into the three dirt layers, and one cleanliness count over the dirt layers (of a dirty car, and of a clean one), at a
// 1136 x 640 and at a 2048 x 1536 window; and a whole frame with a hand tool rubbing the car
// (a dry sponge splashing ten drops a move, or the wiper over 120 puffs).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench/BenchGame.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "scenes/carwash/CarWashScene.h"

using namespace engine;
using bench::kFrame;
using bench::touchAt;

namespace {

constexpr int kArrivalFrames = 140;  // the drive in and the layers made after it

// The scene at a window size with a standing car, foam on it (so the bottom layer is erased
// too) and an oil layer; the machine halfway along its sweep.
CarWashScene* standingCar(int w, int h, const std::string& dataDir) {
    bench::setUpGame(dataDir, static_cast<float>(w), static_cast<float>(h), 7);
    Scene* scene = CarWashScene::createScene();
    Director::getInstance().runWithScene(scene);
    for (int i = 0; i < kArrivalFrames; ++i) Director::getInstance().step(kFrame);
    auto* s = dynamic_cast<CarWashScene*>(scene->getChildren().front());
    s->createScratchLayerOil();
    s->bubbleCount = 1;
    s->washerEraser->setPosition((s->washerLeftPoint + s->washerRightPoint) * 0.5f);
    s->wiperEraser->setPosition(s->carBody->getPosition());
    return s;
}

void BM_CarWashErasingPass(benchmark::State& state) {
    const bench::DataDir dir("trb-bench-wash");
    CarWashScene* s = standingCar(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), dir.path());
    Sprite* eraser = state.range(2) ? s->washerEraser : s->wiperEraser;
    for (auto _ : state) s->erasingPass(eraser);
    // The pixels a pass goes over: the eraser's box in each of the three layers.
    const Rect box = eraser->getBoundingBox();
    state.counters["pixels_per_pass"] = 3.0 * std::ceil(box.size.width) * std::ceil(box.size.height);
    state.SetLabel(std::string(state.range(2) ? "brush machine" : "wiper") + ", three layers of " +
                   std::to_string(s->bottomDirtLayer->getPixelsWide()) + " x " +
                   std::to_string(s->bottomDirtLayer->getPixelsHigh()));
    bench::tearDownGame();
}

void BM_CarWashCleanlinessCount(benchmark::State& state) {
    const bench::DataDir dir("trb-bench-wash");
    CarWashScene* s = standingCar(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), dir.path());
    // A clean car is the slow case: the count passes, so the patch search reads every layer.
    if (state.range(2))
        for (RenderTexture* layer : {s->bottomDirtLayer, s->wholeDirtLayer, s->oilDirtLayer}) layer->clear(0, 0, 0, 0);
    bool clean = false;
    for (auto _ : state) {
        clean = s->isCarClean();
        benchmark::DoNotOptimize(clean);
    }
    state.counters["dirt_left_percent"] = 100 * s->dirtLeft();
    state.SetLabel(state.range(2) ? "clean car: count and patch search" : "dirty car: the count alone");
    bench::tearDownGame();
}

// One frame (the scene's update, no drawing) with a move of the held tool over the car.
void BM_CarWashRubbingFrame(benchmark::State& state) {
    const bench::DataDir dir("trb-bench-wash");
    CarWashScene* s = standingCar(1136, 640, dir.path());
    const bool wiper = state.range(0) == 1;
    s->bubbleCount = 0;
    if (wiper) {
        for (int i = 0; i < 120; ++i) s->populateBubble(s->carBody->getPosition() + Vec2(i * 3.0f - 180, 0));
    }
    Sprite* tool = wiper ? s->wiper : s->sponge;
    touchAt(InputEventType::TouchDown, bench::centreOf(tool));
    const Vec2 car = s->carBody->getPosition();
    // A second of rubbing first, so the drops of earlier moves are in the air.
    int i = 0;
    auto frame = [&] {
        touchAt(InputEventType::TouchMove, car + Vec2(i++ % 2 ? 20.0f : -20.0f, 0));
        Director::getInstance().step(kFrame);
    };
    for (int k = 0; k < 60; ++k) frame();
    for (auto _ : state) frame();
    state.counters["drops"] = static_cast<double>(s->bucket->getChildren().size() - 2);
    state.counters["puffs"] = static_cast<double>(s->bubbles.size());
    state.SetLabel(wiper ? "wiper over 120 puffs" : "dry sponge, ten drops a move");
    bench::tearDownGame();
}

}  // namespace

BENCHMARK(BM_CarWashRubbingFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CarWashErasingPass)
    ->Args({1136, 640, 1})
    ->Args({2048, 1536, 1})
    ->Args({1136, 640, 0})
    ->Args({2048, 1536, 0})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CarWashCleanlinessCount)
    ->Args({1136, 640, 0})
    ->Args({2048, 1536, 0})
    ->Args({1136, 640, 1})
    ->Args({2048, 1536, 1})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
