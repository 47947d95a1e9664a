// The game in a browser: the page's canvas, the frame loop on the browser's animation frames,
// and the calls the page makes (start after the first tap, tab hidden or shown, the back key).
// Settings and the analytics log live in /data/, which the page keeps in the browser's storage.
#include <emscripten.h>
#include <dirent.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "bridge/HelperClass.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backend/Backend.h"
#include "engine/core/Director.h"
#include "engine/core/EventLog.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/store/SettingsStore.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/SceneDump.h"
#include "host/web/VoiceLoader.h"
#include "host/web/WebPage.h"
#include "scenes/common/SceneTable.h"

using namespace engine;

namespace {
constexpr int kMaxCatchUpFrames = 5;
constexpr const char* kAssetRoot = "/assets";
constexpr const char* kEventsFile = "/tmp/events.jsonl";

struct WebGame {
    std::unique_ptr<AppWindow> window;
    GameApp* app = nullptr;
    std::vector<InputEvent> events;
    double last = 0;     // seconds of the monotonic clock at the last frame
    double backlog = 0;  // seconds of game time not yet stepped
    bool hidden = false;
    bool redraw = true;
    int backPresses = 0;  // back key presses from the page, not yet passed on
    double gameSeconds = 0;  // seconds of game time stepped since the start
};
WebGame* gGame = nullptr;

void handleEvents(WebGame& g) {
    Director& d = Director::getInstance();
    g.events.clear();
    g.window->pollEvents(g.events);
    for (; g.backPresses > 0; --g.backPresses) g.events.push_back({InputEventType::KeyBack, 0, 0, 0});
    // A phone turned round sends several sizes at once: the scene adapts to the last.
    const InputEvent* resized = nullptr;
    for (auto& e : g.events) {
        switch (e.type) {
            case InputEventType::Quit:  // a page is never closed from inside
            case InputEventType::WindowMinimized:
            case InputEventType::WindowRestored: break;  // the page's visibility says it
            case InputEventType::WindowResized: resized = &e; break;
            default: d.handleInput(e); break;
        }
    }
    if (resized) {
        g.app->applicationDidResize(resized->x, resized->y);
        g.redraw = true;
    }
}

void frame() {
    WebGame& g = *gGame;
    if (g.hidden) return;
    Director& d = Director::getInstance();
    handleEvents(g);
    double now = monotonicSeconds();
    g.backlog += now - g.last;
    g.last = now;
    const float interval = d.getAnimationInterval();
    if (!d.isAnimating()) {
        HelperClass::drainHostCallbacks();
        g.backlog = 0;
        return;
    }
    int n = 0;
    while (g.backlog >= interval && n < kMaxCatchUpFrames) {
        HelperClass::drainHostCallbacks();
        d.step(interval);
        g.gameSeconds += interval;
        g.backlog -= interval;
        ++n;
    }
    if (n == kMaxCatchUpFrames) g.backlog = 0;  // far behind (a slow phone): drop the backlog
    if (n > 0 || g.redraw) {
        d.drawScene();
        g.redraw = false;
        notifyFrameDrawn();
    }
}
}  // namespace

extern "C" {

// Called by the page from the handler of the first tap, so the browser lets sound start.
// Opens the canvas and the mixer, then runs the game on animation frames. Returns 0 on
// success, 1 when the canvas cannot be drawn on.
EMSCRIPTEN_KEEPALIVE int trb_start(int recordEvents) {
    if (gGame) return 0;
    if (recordEvents) {
        EventLog::instance().setEnabled(true);
        EventLog::instance().openFile(kEventsFile);
    }
    const std::string dataDir = std::string(kWebDataDir) + "/";
    SettingsStore::install(std::make_unique<SettingsStore>(dataDir + "settings.xml"));
    Host::install(std::make_unique<DesktopHost>(dataDir + "analytics.jsonl"));

    WindowConfig cfg;
    cfg.title = "Tiny Road Buddy";
    cfg.resizable = true;  // the canvas follows the page's size
    std::string error;
    auto window = createWindow(cfg, &error);
    if (!window) {
        std::fprintf(stderr, "tiny-road-buddy: cannot draw on the page: %s\n", error.c_str());
        return 1;
    }
    auto audio = createMixerAudio(assetRoot(), &error);
    if (audio) AudioEngine::install(std::move(audio));
    else Log::warn("audio", "no sound (" + error + "); playing silently");

    gGame = new WebGame;
    gGame->window = std::move(window);
    Director& d = Director::getInstance();
    d.setRenderBackend(&gGame->window->renderer());
    d.setFrameSize(static_cast<float>(gGame->window->width()), static_cast<float>(gGame->window->height()));
    GameApp::firstSceneFactory() = [] { return makeScene(SceneId::Intro); };
    GameApp::sceneRebuilder() = [] { rebuildShownScene(); };
    GameApp::sceneRelayouter() = [] { return relayoutShownScene(); };
    installVoiceLoader();
    gGame->app = gameMain();
    gGame->app->applicationDidFinishLaunching();
    gGame->last = monotonicSeconds();
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}

// The page's tab was hidden (1) or shown again (0): the game pauses and resumes as an app
// sent to the background does.
EMSCRIPTEN_KEEPALIVE void trb_set_hidden(int hidden) {
    if (!gGame || gGame->hidden == (hidden != 0)) return;
    gGame->hidden = hidden != 0;
    if (gGame->hidden) {
        Director::getInstance().cancelAllTouches();
        gGame->app->applicationDidEnterBackground();
        persistUserData();
    } else {
        gGame->app->applicationWillEnterForeground();
        gGame->last = monotonicSeconds();
        gGame->backlog = 0;
        gGame->redraw = true;
    }
}

// The phone's back key, which the page catches as a step back in the tab's history.
EMSCRIPTEN_KEEPALIVE void trb_back() {
    if (gGame) ++gGame->backPresses;
}

// For the browser test, as the headless runner's @IMAGE targets: the centre of the Nth (from 1)
// visible node showing image, "x y" in canvas pixels, or "" when none does.
EMSCRIPTEN_KEEPALIVE const char* trb_find_image(const char* image, int index) {
    static std::string answer;
    Vec2 centre;
    answer = findImageCentre(image, index, centre) ? std::to_string(centre.x) + " " + std::to_string(centre.y) : "";
    return answer.c_str();
}

// For the browser test: decodes every sound in the assets with the mixer, as the game plays
// them. "OK TOTAL" and then the names of the files that failed, one a line.
EMSCRIPTEN_KEEPALIVE const char* trb_probe_sounds() {
    static std::string answer;
    std::string failed;
    int ok = 0, total = 0;
    if (DIR* dir = ::opendir(kAssetRoot)) {
        while (const dirent* e = ::readdir(dir)) {
            const std::string name = e->d_name;
            if (name.size() < 4 || name.compare(name.size() - 4, 4, ".mp3") != 0) continue;
            ++total;
            double seconds = 0;
            if (probeSoundFile(std::string(kAssetRoot) + "/" + name, &seconds) && seconds > 0) ++ok;
            else failed += "\n" + name;
        }
        ::closedir(dir);
    }
    answer = std::to_string(ok) + " " + std::to_string(total) + failed;
    return answer.c_str();
}

// Seconds of game time since the start: the browser test waits on it, since on a slow
// machine game time falls behind the clock.
EMSCRIPTEN_KEEPALIVE double trb_game_seconds() { return gGame ? gGame->gameSeconds : 0; }

// The running scene as the headless runner's dump writes it (JSON).
EMSCRIPTEN_KEEPALIVE const char* trb_dump_scene() {
    static std::string dump;
    dump = dumpSceneJSON();
    return dump.c_str();
}

}  // extern "C"

int main() {
    setAssetRoot(kAssetRoot);
    // The page shows its start picture once the stored settings are back in /data/.
    mountUserData();
    return 0;
}
