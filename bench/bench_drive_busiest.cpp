// The drive's frame cost at its busiest: full speed through a town with its houses and
// lanterns, rain with puddles and a storm with lightning, the wipers at their fast stroke
// wiping the windscreen, and the radio on. One iteration is one frame: the director's update
// (actions, schedules, the landscape) and the draw list built from the scene. Run at two window
// sizes; reports the nodes alive and the quads drawn.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/BenchGame.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/render/DrawList.h"
#include "scenes/drive/TestDriveScene.h"

using namespace engine;
using bench::step;

namespace {

// Seconds of driving before measuring, so the town, the puddles and the storm are in full swing.
constexpr double kWarmUp = 30;
// The fast wiper stroke: up in 0.38 s, a pause of 0.05 s, back in 0.38 s.
constexpr float kStroke = 0.38f, kPause = 0.05f, kFastSoundRepeat = 8.0f;

// The wipers sweeping at their fast stroke, as the wiper stalk's fast notch starts them (the
// right one's strokes fade the inner patches).
void fastWipers(TestDriveScene* s) {
    s->cockpit.wiperStalk->setRotation(45);
    s->wipers.startWiping(kStroke, kPause, kFastSoundRepeat);
}

// A town at full speed in a storm: engine on, gas held to 100, the built-up area with its
// lanterns, rain with a storm, fast wipers, the radio.
TestDriveScene* busiestDrive(ManualWallClock* wall) {
    Scene* scene = TestDriveScene::createScene();
    Director::getInstance().runWithScene(scene);
    step(wall);
    auto* s = dynamic_cast<TestDriveScene*>(scene->getChildren().front());
    s->landscape.stateForTest().areaSequence = {1};
    s->landscape.stateForTest().isDesertSequence = false;
    s->landscape.stateForTest().currentArea = 1;
    s->motion.setEngineOn(true);
    s->devices.touchBegan(bench::centreOf(s->cockpit.gasPedal), 1);
    while (s->motion.speed() < 100) {
        s->motion.velocityUpDown(0);
        step(wall);
    }
    // The town is under way already: no sign, so no red light stops the car.
    s->landscape.stateForTest().areLanternsOn = true;
    s->schedule([s](float dt) { s->roadEvents.emittLantern(dt); }, 0.1f, "emittLantern");
    s->weather.beginRain();
    s->weather.beginStorm();
    fastWipers(s);
    s->radio.playRadioAfterEnterTheGame();
    for (int i = 0; i < static_cast<int>(kWarmUp * 60); ++i) step(wall);
    return s;
}

void BM_DriveBusiestFrame(benchmark::State& state) {
    const float w = static_cast<float>(state.range(0)), h = static_cast<float>(state.range(1));
    const bench::DataDir dir("trb-busy");
    ManualWallClock* wall = bench::setUpGame(dir.path(), w, h, 5);
    bench::loadSpriteSheet();
    TestDriveScene* s = busiestDrive(wall);
    Director& d = Director::getInstance();
    DrawList list;
    size_t maxNodes = 0, maxQuads = 0, frames = 0, slowCar = 0;
    for (auto _ : state) {
        step(wall);
        d.buildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
        if (++frames % 60 == 0) maxNodes = std::max(maxNodes, bench::countNodes(d.getRunningScene()));
        maxQuads = std::max(maxQuads, list.vertices.size() / 4);
        slowCar += s->motion.speed() < 100;
    }
    state.counters["maxNodes"] = static_cast<double>(maxNodes);
    state.counters["maxQuads"] = static_cast<double>(maxQuads);
    state.counters["framesBelowTopSpeed"] = static_cast<double>(slowCar);
    state.counters["raining"] = s->weather.raining() && s->weather.stormy() ? 1 : 0;
    bench::tearDownGame();
}

}  // namespace

BENCHMARK(BM_DriveBusiestFrame)->Args({1136, 640})->Args({2400, 1080})->Unit(benchmark::kMicrosecond)->MinTime(3.0);

BENCHMARK_MAIN();
