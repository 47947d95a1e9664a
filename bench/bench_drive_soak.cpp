// One simulated hour of driving at full speed through each of the three area lists, on the
// headless director with the manual clocks: how many nodes are alive (the landscape must stay
// bounded, as every element removes itself at the end of its travel) and whether the process's
// memory stays flat. Reports counters; the wall time is only the cost of simulating the hour.
// Also the cost of one touch through the cockpit's device rows, begun and lifted, and of one
// cabin frame with every running device on.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "bench/BenchGame.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "scenes/drive/TestDriveScene.h"

using namespace engine;
using bench::countNodes;
using bench::kFrame;

namespace {

constexpr int kHourFrames = 60 * 60 * 60;
constexpr int kSampleEvery = 60 * 10;  // frames between two counts

size_t landscapeNodes(const TestDriveScene* s) {
    size_t total = 0;
    for (const Node* c : s->gameLayer->getChildren())
        if (c->getTag() >= 2 && c->getTag() <= 10) total += countNodes(c);
    return total;
}

// Resident memory in kilobytes.
long residentKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The game at 1136 x 640, its random source seeded with 7.
ManualWallClock* setUpGame(const std::string& dataDir) {
    ManualWallClock* wall = bench::setUpGame(dataDir, 1136, 640, 7);
    bench::loadSpriteSheet();
    return wall;
}

// Engine on and the gas held for the whole hour, as a child would: after a red light or a
// level crossing has stopped the car, the held pedal drives on.
void driveOff(TestDriveScene* s, ManualWallClock* wall) {
    s->motion.setEngineOn(true);
    s->devices.touchBegan(bench::centreOf(s->cockpit.gasPedal), 1);
    while (s->motion.speed() < 100) {
        s->motion.velocityUpDown(0);
        bench::step(wall);
    }
}

void BM_DriveSoakOneHour(benchmark::State& state) {
    const size_t list = static_cast<size_t>(state.range(0));
    const bench::DataDir dir("trb-soak");
    size_t maxNodes = 0, maxLandscape = 0, sumLandscape = 0, samples = 0, areaChanges = 0;
    // Frames of each weather and of a standing car; trains and traffic lights met.
    size_t rainFrames = 0, snowFrames = 0, stormFrames = 0, standingFrames = 0, trains = 0, lights = 0;
    long rssAfterFirstMinutes = 0, rssHalfHour = 0, rssEnd = 0, rssMax = 0;
    for (auto _ : state) {
        ManualWallClock* wall = setUpGame(dir.path());
        Scene* scene = TestDriveScene::createScene();
        Director::getInstance().runWithScene(scene);
        Director::getInstance().step(kFrame);
        auto* s = dynamic_cast<TestDriveScene*>(scene->getChildren().front());
        s->landscape.stateForTest().areaSequence = s->landscape.state().areaSequences[list];
        s->landscape.stateForTest().isDesertSequence = list == 1;
        s->landscape.stateForTest().currentArea = s->landscape.state().areaSequence.front();
        driveOff(s, wall);
        int lastArea = s->landscape.state().currentArea;
        Sprite *lastTrain = nullptr, *lastLight = nullptr;
        for (int frame = 0; frame < kHourFrames; ++frame) {
            bench::step(wall);
            rainFrames += s->weather.raining();
            snowFrames += s->weather.snowing();
            stormFrames += s->weather.stormy();
            standingFrames += s->motion.speed() == 0;
            if (Sprite* l = s->roadEvents.locomotive.get(); l && l != lastTrain) {
                ++trains;
                lastTrain = l;
            }
            if (Sprite* t = s->roadEvents.trafficLightBody.get(); t && t != lastLight) {
                ++lights;
                lastLight = t;
            }
            if (s->landscape.state().currentArea != lastArea) {
                ++areaChanges;
                lastArea = s->landscape.state().currentArea;
            }
            if (frame % kSampleEvery == 0) {
                const size_t all = countNodes(scene), land = landscapeNodes(s);
                maxNodes = std::max(maxNodes, all);
                maxLandscape = std::max(maxLandscape, land);
                sumLandscape += land;
                ++samples;
                const long rss = residentKb();
                rssMax = std::max(rssMax, rss);
                if (frame == 5 * 60 * 60) rssAfterFirstMinutes = rss;
                if (frame == kHourFrames / 2) rssHalfHour = rss;
            }
        }
        rssEnd = residentKb();
        bench::tearDownGame();
    }
    state.counters["maxNodes"] = static_cast<double>(maxNodes);
    state.counters["maxLandscapeNodes"] = static_cast<double>(maxLandscape);
    state.counters["meanLandscapeNodes"] = samples ? static_cast<double>(sumLandscape) / samples : 0;
    state.counters["areaChanges"] = static_cast<double>(areaChanges);
    state.counters["rainMin"] = static_cast<double>(rainFrames) / 3600;
    state.counters["snowMin"] = static_cast<double>(snowFrames) / 3600;
    state.counters["stormMin"] = static_cast<double>(stormFrames) / 3600;
    state.counters["standingMin"] = static_cast<double>(standingFrames) / 3600;
    state.counters["crossings"] = static_cast<double>(trains);
    state.counters["trafficLights"] = static_cast<double>(lights);
    state.counters["rssAt5minKB"] = static_cast<double>(rssAfterFirstMinutes);
    state.counters["rssAt30minKB"] = static_cast<double>(rssHalfHour);
    state.counters["rssEndKB"] = static_cast<double>(rssEnd);
    state.counters["rssMaxKB"] = static_cast<double>(rssMax);
}

// A touch that begins and lifts at a point of the cockpit: arg 0 the road through the windscreen
// (every row tried, none matches), 1 the tree freshener (the second row, held and let go), 2 the
// start button (the last row; the engine's start runs once, later touches find it busy).
void BM_TouchThroughTheRows(benchmark::State& state) {
    const bench::DataDir dir("trb-touch");
    setUpGame(dir.path());
    Scene* scene = TestDriveScene::createScene();
    Director::getInstance().runWithScene(scene);
    Director::getInstance().step(kFrame);
    auto* s = dynamic_cast<TestDriveScene*>(scene->getChildren().front());
    const Vec2 points[] = {Vec2(568, 420), bench::centreOf(s->cockpit.treeFreshener), bench::centreOf(s->cockpit.startButton)};
    const Vec2 p = points[state.range(0)];
    for (auto _ : state) {
        benchmark::DoNotOptimize(s->devices.touchBegan(p, 1));
        s->devices.touchEnded(1);
    }
    bench::tearDownGame();
}

// One frame of the standing car's cabin: arg 0 at rest, 1 with every running device on (the vent
// blowing crumbs, the wipers on fast, the hazard lights and the indicator blinking, the cabin lamp
// and the headlights on). Counts the crumbs and nodes alive at the most, over ten minutes.
void BM_CabinFrame(benchmark::State& state) {
    const bench::DataDir dir("trb-cabin");
    ManualWallClock* wall = setUpGame(dir.path());
    Scene* scene = TestDriveScene::createScene();
    Director::getInstance().runWithScene(scene);
    Director::getInstance().step(kFrame);
    auto* s = dynamic_cast<TestDriveScene*>(scene->getChildren().front());
    if (state.range(0) == 1) {
        s->toys.airVentKnobTouched();
        s->lights.hazardButtonTouched();
        s->lights.cabinLampTouched();
        s->cockpit.wiperStalk->setRotation(45);
        s->wipers.startWiping(0.38f, 0.05f, 8.0f);
        // The indicator stalk one notch up: right, blinking.
        s->lights.indicatorStalkTouchBegan(Vec2(0, 0));
        s->lights.indicatorStalkTouchMoved(Vec2(0, 16), Vec2(0, 16));
    }
    size_t maxCrumbs = 0, maxNodes = 0;
    long frames = 0;
    for (auto _ : state) {
        bench::step(wall);
        if (++frames % 60 == 0) {
            size_t crumbs = 0;
            for (Node* c : s->gameLayer->getChildren())
                if (auto* sp = dynamic_cast<Sprite*>(c); sp && sp->getImageName() == "okruszek.png") ++crumbs;
            maxCrumbs = std::max(maxCrumbs, crumbs);
            maxNodes = std::max(maxNodes, countNodes(scene));
        }
    }
    state.counters["maxCrumbs"] = static_cast<double>(maxCrumbs);
    state.counters["maxNodes"] = static_cast<double>(maxNodes);
    bench::tearDownGame();
}

}  // namespace

BENCHMARK(BM_CabinFrame)->Arg(0)->Arg(1)->Iterations(36000)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_TouchThroughTheRows)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kNanosecond);

// 0: meadow, town, forest, fields; 1: desert, meadow, thin forest, fields; 2: the snowy list.
BENCHMARK(BM_DriveSoakOneHour)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
