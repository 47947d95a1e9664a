// What the game benchmarks share: the headless game set up on the manual clocks with the
// recording audio, a silent host and a settings store in a temporary folder; stepping frames;
// a finger at a design point; counting the nodes of a tree; and the tear-down.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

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
#include "engine/input/InputEvent.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/platform/Platform.h"
#include "engine/store/SettingsStore.h"

namespace bench {

// One frame of the game, in seconds.
inline constexpr float kFrame = 1.0f / 60.0f;

// A host that answers every call and does nothing.
class SilentHost : public Host {
public:
    bool callStaticVoidMethod(const std::string&, const std::string&, const std::string&,
                              const std::vector<std::string>&) override {
        return true;
    }
};

// A fresh temporary folder for the game's data ("/tmp/PREFIX-XXXXXX"), removed with its
// settings file when it goes.
class DataDir {
public:
    explicit DataDir(const char* prefix) {
        std::string tmpl = std::string("/tmp/") + prefix + "-XXXXXX";
        if (const char* made = ::mkdtemp(tmpl.data())) path_ = made;
    }
    ~DataDir() {
        if (path_.empty()) return;
        std::remove((path_ + "/settings.xml").c_str());
        ::rmdir(path_.c_str());
    }
    DataDir(const DataDir&) = delete;
    DataDir& operator=(const DataDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Sets up the headless game for a window of width x height pixels: errors only in the log, a
// new director, the engine clock at 0, the random source seeded with `seed`, a manual wall clock
// (returned; it moves only with step()), no event log, the recording audio, the settings in
// dataDir, the silent host, no address opened. With a renderer the director draws through it.
inline engine::ManualWallClock* setUpGame(const std::string& dataDir, float width, float height, unsigned seed,
                                          engine::RenderBackend* renderer = nullptr) {
    using namespace engine;
    Log::setPrintLevel(LogLevel::Error);
    Director::destroyInstance();
    Clocks::resetEngineTime();
    Clocks::setRandom(std::make_unique<SeededRandom>(seed));
    auto wall = std::make_unique<ManualWallClock>();
    ManualWallClock* clock = wall.get();
    Clocks::setWall(std::move(wall));
    EventLog::instance().setEnabled(false);
    setAssetRoot(TRB_ASSET_DIR);
    AudioEngine::install(createRecordingAudio(TRB_ASSET_DIR));
    SettingsStore::install(std::make_unique<SettingsStore>(dataDir + "/settings.xml"));
    Host::install(std::make_unique<SilentHost>());
    setOpenURLDryRun(true);
    Director& d = Director::getInstance();
    if (renderer) d.setRenderBackend(renderer);
    d.setFrameSize(width, height);
    GameApp::adaptToWindow(width, height);
    return clock;
}

// The shared sprite sheet the drive's cockpit draws from.
inline void loadSpriteSheet() {
    using namespace engine;
    spriteFrameCache = &Director::getInstance().getSpriteFrameCache();
    spriteFrameCache->addSpriteFramesWithFile("utils.plist");
}

// Ends the game set up by setUpGame: the director and every node go, and the host.
inline void tearDownGame() {
    using namespace engine;
    Director::destroyInstance();
    AutoreleasePool::drain();
    Host::install(nullptr);
}

// Runs frames of the director, the wall clock moving with them.
inline void step(engine::ManualWallClock* wall, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
        engine::Director::getInstance().step(kFrame);
        wall->advance(kFrame);
    }
}

// Marks where a benchmark's steady state begins, after its warm-up: an instruction count can
// start there (valgrind --tool=callgrind --zero-before=bench::steadyFromHere).
[[gnu::noinline]] inline void steadyFromHere() { asm volatile(""); }

// The node and everything below it.
inline size_t countNodes(const engine::Node* n) {
    size_t total = 1;
    for (const engine::Node* c : n->getChildren()) total += countNodes(c);
    return total;
}

// The centre of a node's box, in the scene's (design) space.
inline engine::Vec2 centreOf(const engine::Node* n) {
    const engine::Size s = n->getContentSize();
    return n->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
}

// The mouse (finger 0) goes down, moves or lifts at a design point.
inline void touchAt(engine::InputEventType type, const engine::Vec2& p) {
    using namespace engine;
    Director& d = Director::getInstance();
    const Vec2 w = d.viewToWindow(d.convertToUI(p));
    InputEvent e;
    e.type = type;
    e.x = w.x;
    e.y = w.y;
    d.handleInput(e);
}

}  // namespace bench
