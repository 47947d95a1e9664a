// One frame of the garage at 1136 x 640: at rest, and busy (three caps off, two of their
// fluids poured so those caps pulse, the third bottle pulsing). Counts what the frame asks of
// the renderer (quads, draw calls) and times update plus drawing on the software renderer.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "app/GameApp.h"
#include "app/Globals.h"
#include "bridge/Host.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backend/Backend.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/EventLog.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/render/DrawList.h"
#include "engine/store/SettingsStore.h"
#include "scenes/garage/GarageScene.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWidth = 1136, kHeight = 640;

class SilentHost : public Host {
public:
    bool callStaticVoidMethod(const std::string&, const std::string&, const std::string&,
                              const std::vector<std::string>&) override {
        return true;
    }
};

struct Garage {
    std::unique_ptr<RenderBackend> renderer;
    GarageScene* scene = nullptr;
    std::string dir;
};

void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) Director::getInstance().step(kFrame);
}

// A finger at a design point (the harness's mouse, finger 0).
void touch(InputEventType type, const Vec2& p) {
    Director& d = Director::getInstance();
    const Vec2 w = d.viewToWindow(d.convertToUI(p));
    InputEvent e;
    e.type = type;
    e.x = w.x;
    e.y = w.y;
    d.handleInput(e);
}

void dragTo(Node* from, const Vec2& to) {
    const Size s = from->getContentSize();
    touch(InputEventType::TouchDown, from->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)));
    step();
    touch(InputEventType::TouchMove, to);
    step();
    touch(InputEventType::TouchUp, to);
    step();
}

std::unique_ptr<Garage> startGarage(bool busy) {
    auto g = std::make_unique<Garage>();
    char tmpl[] = "/tmp/trb-garage-XXXXXX";
    g->dir = ::mkdtemp(tmpl);
    Log::setPrintLevel(LogLevel::Error);
    Director::destroyInstance();
    Clocks::resetEngineTime();
    Clocks::setRandom(std::make_unique<SeededRandom>(7));
    EventLog::instance().setEnabled(false);
    setAssetRoot(TRB_ASSET_DIR);
    AudioEngine::install(createRecordingAudio(TRB_ASSET_DIR));
    SettingsStore::install(std::make_unique<SettingsStore>(g->dir + "/settings.xml"));
    Host::install(std::make_unique<SilentHost>());
    setOpenURLDryRun(true);
    g->renderer = createOffscreenRenderer(kWidth, kHeight);
    Director& d = Director::getInstance();
    d.setRenderBackend(g->renderer.get());
    d.setFrameSize(kWidth, kHeight);
    GameApp::adaptToWindow(kWidth, kHeight);
    Scene* scene = GarageScene::createScene();
    d.runWithScene(scene);
    step(120);
    g->scene = dynamic_cast<GarageScene*>(scene->getChildren().front());
    if (busy) {
        GarageScene* s = g->scene;
        for (int i : {1, 2, 3}) {
            const Size c = s->caps[i]->getContentSize();
            const Vec2 at = s->caps[i]->convertToWorldSpace(Vec2(c.width / 2, c.height / 2));
            touch(InputEventType::TouchDown, at);
            step();
            touch(InputEventType::TouchUp, at);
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
    Director::destroyInstance();
    AutoreleasePool::drain();
    g->renderer.reset();
    Host::install(nullptr);
    std::remove((g->dir + "/settings.xml").c_str());
    ::rmdir(g->dir.c_str());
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
