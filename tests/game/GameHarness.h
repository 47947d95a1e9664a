// A fresh game for each scene test: a director on the manual clock at 1136 x 640, the
// recording audio, a seeded random source, a settings store in a temporary folder, a host
// that records its calls, and helpers to step frames, touch at design points and read the
// event log.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/Globals.h"
#include "app/PlayTime.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/EventLog.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/TransitionFade.h"
#include "engine/platform/Platform.h"
#include "engine/store/SettingsStore.h"
#include "bridge/Host.h"

// Records every call the game makes to its host.
class RecordingHost : public Host {
public:
    struct Call {
        std::string className, method, signature;
        std::vector<std::string> args;
    };
    bool callStaticVoidMethod(const std::string& className, const std::string& method, const std::string& signature,
                              const std::vector<std::string>& args) override {
        calls.push_back({className, method, signature, args});
        return true;
    }
    std::vector<Call> calls;
};

class GameHarness : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        using namespace engine;
        Log::setPrintLevel(LogLevel::Error);
        Log::clearCaptured();
        Clocks::resetEngineTime();
        Clocks::setRandom(std::make_unique<SeededRandom>(7));
        EventLog::instance().setEnabled(true);
        EventLog::instance().clear();
        setAssetRoot(TRB_ASSET_DIR);
        AudioEngine::install(createRecordingAudio(TRB_ASSET_DIR));
        char tmpl[] = "/tmp/trb-game-XXXXXX";
        dir_ = ::mkdtemp(tmpl);
        SettingsStore::install(std::make_unique<SettingsStore>(dir_ + "/settings.xml"));
        auto host = std::make_unique<RecordingHost>();
        host_ = host.get();
        Host::install(std::move(host));
        setOpenURLDryRun(true);
        adapt(1136, 640);
        spriteFrameCache = &Director::getInstance().getSpriteFrameCache();
        spriteFrameCache->addSpriteFramesWithFile("utils.plist");
        isMusicOn = isSoundOn = 0.8f;
        language = "english";
        moreAppsDetails.clear();
        // Every test starts with no play-time limit, as a first launch does.
        PlayTime::get().load();
    }

    void TearDown() override {
        using namespace engine;
        Director::destroyInstance();
        AutoreleasePool::drain();
        Host::install(nullptr);
        moreAppsDetails.clear();
        std::remove((dir_ + "/settings.xml").c_str());
        ::rmdir(dir_.c_str());
        if (wall_) {
            Clocks::setWall(nullptr);
            wall_ = nullptr;
        }
        if (!emptyAssets_.empty()) {
            ::rmdir(emptyAssets_.c_str());
            emptyAssets_.clear();
        }
    }

    // Points the game at a new empty asset folder (removed at the end): no picture, no sound.
    void useEmptyAssets() {
        char tmpl[] = "/tmp/trb-noassets-XXXXXX";
        emptyAssets_ = ::mkdtemp(tmpl);
        engine::setAssetRoot(emptyAssets_);
        engine::AudioEngine::install(engine::createRecordingAudio(emptyAssets_));
    }

    // A new director for the next case of a table, at 1136 x 640 with the shared sprite sheet;
    // the clocks, settings and host stay.
    static void restartDirector() {
        using namespace engine;
        Director::destroyInstance();
        AutoreleasePool::drain();
        adapt(1136, 640);
        spriteFrameCache = &Director::getInstance().getSpriteFrameCache();
        spriteFrameCache->addSpriteFramesWithFile("utils.plist");
    }

    // Puts a manual wall clock (at startMs) in place of the system's for this test; TearDown
    // takes it away. framesWithWall() moves it with the frames; frames() leaves it standing.
    engine::ManualWallClock* installManualWall(int64_t startMs = 1'700'000'000'000) {
        auto wall = std::make_unique<engine::ManualWallClock>(startMs);
        wall_ = wall.get();
        engine::Clocks::setWall(std::move(wall));
        return wall_;
    }
    // Frames with the manual wall clock moving along.
    void framesWithWall(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Director::getInstance().step(kFrame);
            wall_->advance(kFrame);
        }
    }
    // The same, whole frames until at least `s` seconds have passed.
    void secondsWithWall(double s) { framesWithWall(static_cast<int>(s * 60.0 + 0.5)); }

    // The window shape at launch.
    static void adapt(float w, float h) {
        engine::Director::getInstance().setFrameSize(w, h);
        GameApp::adaptToWindow(w, h);
    }

    // Runs the scene as the first one and lets one frame pass.
    void run(engine::Scene* scene) {
        engine::Director::getInstance().runWithScene(scene);
        frames(1);
    }
    // Runs a new scene of T (T::createScene()) the same way; its layer, or null.
    template <class T>
    T* startScene() {
        run(T::createScene());
        return layer<T>();
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance().step(kFrame);
    }
    // Steps whole frames until at least `seconds` have passed.
    static void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    static double now() { return engine::Clocks::engineTime(); }

    // The scene on screen, or the one a running fade leads to.
    static engine::Scene* currentScene() {
        engine::Scene* s = engine::Director::getInstance().getRunningScene();
        if (auto* fade = dynamic_cast<engine::TransitionFade*>(s)) return fade->getInScene();
        return s;
    }
    static std::string currentSceneName() {
        engine::Scene* s = currentScene();
        return s ? s->getName() : "";
    }
    // The scene's layer of type T, or null.
    template <class T>
    static T* layer() {
        engine::Scene* s = currentScene();
        if (!s || s->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(s->getChildren().front());
    }
    static bool inputEnabled() { return engine::Director::getInstance().getEventDispatcher().isEnabled(); }

    // Touches at a point in design units (engine coordinates, y up).
    static engine::Vec2 toWindow(const engine::Vec2& p) {
        auto& d = engine::Director::getInstance();
        return d.viewToWindow(d.convertToUI(p));
    }
    // A finger by id (0 is the mouse, the harness's own; touchscreen fingers are 1, 2, ...), at a
    // design point.
    static void finger(engine::InputEventType type, long long id, const engine::Vec2& p) {
        engine::Vec2 w = toWindow(p);
        engine::InputEvent e;
        e.type = type;
        e.id = id;
        e.x = w.x;
        e.y = w.y;
        engine::Director::getInstance().handleInput(e);
    }
    static void fingerDown(long long id, const engine::Vec2& p) { finger(engine::InputEventType::TouchDown, id, p); }
    static void fingerMove(long long id, const engine::Vec2& p) { finger(engine::InputEventType::TouchMove, id, p); }
    static void fingerUp(long long id, const engine::Vec2& p) { finger(engine::InputEventType::TouchUp, id, p); }
    static void touch(engine::InputEventType type, const engine::Vec2& p) { finger(type, 0, p); }
    static void down(const engine::Vec2& p) { touch(engine::InputEventType::TouchDown, p); }
    static void move(const engine::Vec2& p) { touch(engine::InputEventType::TouchMove, p); }
    static void up(const engine::Vec2& p) { touch(engine::InputEventType::TouchUp, p); }
    static void tap(const engine::Vec2& p) {
        down(p);
        frames(1);
        up(p);
        frames(1);
    }
    // Touches at the centre of a node, wherever it hangs.
    static engine::Vec2 centreOf(engine::Node* n) {
        const engine::Size s = n->getContentSize();
        return n->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
    }
    static void tapNode(engine::Node* n) { tap(centreOf(n)); }
    // A finger (the mouse) goes down at every point of a grid over the design view, 71 by 64
    // units apart, moves 10 units up and right and lifts there: touches wherever a child might.
    static void touchAllOver() {
        for (float x = 0; x <= 1136; x += 71)
            for (float y = 0; y <= 640; y += 64) {
                down(engine::Vec2(x, y));
                move(engine::Vec2(x + 10, y + 10));
                up(engine::Vec2(x + 10, y + 10));
            }
    }
    static void keyBack() {
        engine::InputEvent e;
        e.type = engine::InputEventType::KeyBack;
        engine::Director::getInstance().handleInput(e);
    }

    // Event log lines of a type containing a fragment.
    static std::vector<std::string> events(const std::string& type, const std::string& fragment = "") {
        std::vector<std::string> out;
        for (auto& l : engine::EventLog::instance().linesOfType(type))
            if (l.find(fragment) != std::string::npos) out.push_back(l);
        return out;
    }
    // The engine time stamped on an event line.
    static double timeOf(const std::string& line) {
        auto at = line.find("\"t\":");
        return at == std::string::npos ? -1 : std::stod(line.substr(at + 4));
    }
    static void clearEvents() { engine::EventLog::instance().clear(); }
    // How many times a sound file has been started.
    static size_t played(const std::string& file) { return events("effect.play", "\"file\":\"" + file + "\"").size(); }
    // The arguments of every analytics entry the game has sent its host, in order.
    std::vector<std::vector<std::string>> analyticsEntries() const {
        std::vector<std::vector<std::string>> out;
        for (const auto& call : host_->calls)
            if (call.method == "addAnalyticsData1") out.push_back(call.args);
        return out;
    }
    // The addresses asked to be opened, in order.
    static std::vector<std::string> openedURLs() {
        std::vector<std::string> out;
        for (auto& l : events("url.open")) {
            auto at = l.find("\"url\":\"");
            if (at == std::string::npos) continue;
            at += 7;
            out.push_back(l.substr(at, l.find('"', at) - at));
        }
        return out;
    }
    // The last value stored under a settings key ("" when none was stored).
    static std::string lastStored(const std::string& key) {
        auto lines = events("settings.set", "\"key\":\"" + key + "\"");
        if (lines.empty()) return "";
        const std::string& l = lines.back();
        auto at = l.find("\"value\":");
        return at == std::string::npos ? "" : l.substr(at + 8, l.rfind('}') - at - 8);
    }

    RecordingHost* host_ = nullptr;
    std::string dir_;
    // The empty asset folder of useEmptyAssets(), or "".
    std::string emptyAssets_;
    // The manual wall clock of installManualWall(), or null while the system's runs.
    engine::ManualWallClock* wall_ = nullptr;
};
