// The game's executable: the desktop window and its frame loop, or a headless scripted run.
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>
#include <vector>

#include "app/GameApp.h"
#include "bridge/HelperClass.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backend/Backend.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/EventLog.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/store/SettingsStore.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/Options.h"
#include "host/desktop/Script.h"
#include "host/desktop/SceneDump.h"
#include "scenes/common/SceneTable.h"

using namespace engine;

namespace {

// The game's entry point, told that its first scene is the intro.
GameApp* startGame() {
    GameApp::firstSceneFactory() = [] { return makeScene(SceneId::Intro); };
    GameApp::sceneRebuilder() = [] { rebuildShownScene(); };
    return gameMain();
}
constexpr int kMaxCatchUpFrames = 5;
constexpr const char* kTitle = "Tiny Road Buddy";

// Files that every screen needs: a folder with none of them is not the game's asset folder.
constexpr std::array<const char*, 4> kCoreAssets = {"utils.plist", "main_bg.png", "Righteous-Regular.ttf",
                                                    "common_menu_click.mp3"};

// Why the folder is not the game's asset folder, or "" when it is.
std::string assetFolderProblem(const std::string& dir) {
    struct stat st;
    if (::stat(dir.c_str(), &st) != 0) return "does not exist";
    if (!S_ISDIR(st.st_mode)) return "is not a folder";
    for (const char* f : kCoreAssets)
        if (fileExists(dir + "/" + f)) return "";
    std::string names;
    for (const char* f : kCoreAssets) names += std::string(names.empty() ? "" : ", ") + f;
    return "holds none of " + names;
}

// The asset folder: $TRB_ASSETS when set, else the source tree's, else "assets". Empty, with
// why, when none of them holds the game's files.
std::string findAssets(std::string& why) {
    std::vector<std::string> candidates;
    if (const char* env = std::getenv("TRB_ASSETS")) candidates = {env};
    else candidates = {TRB_ASSET_DIR, "assets"};
    for (const std::string& dir : candidates) {
        const std::string problem = assetFolderProblem(dir);
        if (problem.empty()) return dir;
        why += std::string(why.empty() ? "" : "; ") + "\"" + dir + "\" " + problem;
    }
    return "";
}

std::string withSlash(std::string d) {
    if (!d.empty() && d.back() != '/') d += '/';
    return d;
}

void installServices(const std::string& dataDir) {
    // The whole path, so that a new nested folder holds the analytics log from the first run;
    // a folder that cannot be made is reported by the first save that needs it.
    makeFolders(dataDir);
    SettingsStore::install(std::make_unique<SettingsStore>(dataDir + "settings.xml"));
    Host::install(std::make_unique<DesktopHost>(dataDir + "analytics.jsonl"));
}

void stepFrame(float dt, ManualWallClock* wall) {
    HelperClass::drainHostCallbacks();
    Director::getInstance().step(dt);
    if (wall) wall->advance(dt);
}

int runWindow(const Options& o) {
    startVolumeSignalThread();
    WindowConfig cfg;
    cfg.title = kTitle;
    cfg.width = o.width;
    cfg.height = o.height;
    cfg.fullscreen = o.fullscreen;
    cfg.iconPath = assetPath("app_icon.png");
    std::string error;
    auto window = createWindow(cfg, &error);
    if (!window) {
        std::fprintf(stderr, "tiny-road-buddy: cannot open a window: %s\n", error.c_str());
        stopVolumeSignalThread();
        return 1;
    }
    auto audio = createMixerAudio(assetRoot(), &error);
    if (audio) AudioEngine::install(std::move(audio));
    else Log::warn("audio", "no sound device (" + error + "); playing silently");

    Director& d = Director::getInstance();
    d.setRenderBackend(&window->renderer());
    d.setFrameSize(static_cast<float>(window->width()), static_cast<float>(window->height()));
    GameApp* app = startGame();
    app->applicationDidFinishLaunching();

    std::vector<InputEvent> events;
    double last = monotonicSeconds(), acc = 0;
    bool quit = false, minimised = false, redraw = true;
    while (!quit) {
        events.clear();
        window->pollEvents(events);
        auto comeBack = [&] {
            minimised = false;
            app->applicationWillEnterForeground();
            last = monotonicSeconds();
            redraw = true;
        };
        for (auto& e : events) {
            // Some window systems never report the restore of a minimised window; a press or a
            // key (which need the window on screen) shows it is back, so the game does not stay
            // paused for good.
            const bool handsOn = e.type == InputEventType::TouchDown || e.type == InputEventType::KeyBack ||
                                 e.type == InputEventType::KeyOther;
            if (minimised && (handsOn || e.type == InputEventType::WindowRestored)) comeBack();
            switch (e.type) {
                case InputEventType::Quit: quit = true; break;
                case InputEventType::WindowMinimized:
                    if (!minimised) {
                        minimised = true;
                        d.cancelAllTouches();
                        app->applicationDidEnterBackground();
                    }
                    break;
                case InputEventType::WindowRestored: break;  // handled above
                case InputEventType::WindowResized:
                    // Touches in progress were made on the old layout.
                    d.cancelAllTouches();
                    app->applicationDidResize(e.x, e.y);
                    redraw = true;
                    break;
                default: d.handleInput(e); break;
            }
        }
        double now = monotonicSeconds();
        acc += now - last;
        last = now;
        float interval = d.getAnimationInterval();
        if (d.isAnimating()) {
            int n = 0;
            while (acc >= interval && n < kMaxCatchUpFrames) {
                stepFrame(interval, nullptr);
                acc -= interval;
                ++n;
            }
            if (n == kMaxCatchUpFrames) acc = 0;  // too far behind: drop the backlog
            // A picture only when the game moved on (or the window changed): without vsync
            // the loop would otherwise draw the same frame hundreds of times a second.
            if (n > 0 || redraw) {
                d.drawScene();
                redraw = false;
            }
        } else {
            HelperClass::drainHostCallbacks();
            acc = 0;
        }
        // Sleep until the next step is due (vsync, where present, has already waited).
        double wait = minimised ? 0.05 : interval - acc - (monotonicSeconds() - now);
        if (wait > 0.001) std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>((wait - 0.0005) * 1e6)));
    }
    gameShutdown();
    Director::getInstance().setRenderBackend(nullptr);
    Director::destroyInstance();
    window.reset();
    stopVolumeSignalThread();
    shutdownBackends();
    return 0;
}

int runHeadless(const Options& o) {
    const std::string scriptName = printable(o.script);
    std::string text, error;
    if (!readScriptFile(o.script, text, error)) {
        std::fprintf(stderr, "tiny-road-buddy: script \"%s\": %s\n", scriptName.c_str(), error.c_str());
        return 2;
    }
    std::vector<ScriptCommand> script;
    if (!parseScript(text, script, error)) {
        std::fprintf(stderr, "tiny-road-buddy: %s: %s\n", scriptName.c_str(), error.c_str());
        return 2;
    }
    // The log is kept only when it goes to a file: without one, a long run would pile it
    // up in memory for nobody to read.
    EventLog& log = EventLog::instance();
    log.setEnabled(!o.events.empty());
    const std::string eventsName = printable(o.events);
    if (!o.events.empty() && !log.openFile(o.events)) {
        std::fprintf(stderr, "tiny-road-buddy: cannot write events to \"%s\": %s\n", eventsName.c_str(),
                     std::strerror(errno));
        return 2;
    }
    Clocks::setRandom(std::make_unique<SeededRandom>(o.seed));
    auto wallOwned = std::make_unique<ManualWallClock>();
    ManualWallClock* wall = wallOwned.get();
    Clocks::setWall(std::move(wallOwned));
    AudioEngine::install(createRecordingAudio(assetRoot()));
    setOpenURLDryRun(true);

    Director& d = Director::getInstance();
    d.setFrameSize(static_cast<float>(o.width), static_cast<float>(o.height));
    GameApp* app = startGame();
    app->applicationDidFinishLaunching();

    std::unique_ptr<RenderBackend> renderer;
    int width = o.width, height = o.height;  // the window's size (pixels)
    const float dt = d.getAnimationInterval();
    // The fingers a script holds down, with where each last was (window pixels).
    std::map<int, Vec2> fingersDown;
    int finger = 0;
    int status = 0;
    auto touchAt = [&](const ScriptCommand& c, InputEventType type) -> bool {
        Vec2 p(c.x, c.y);
        if (!c.image.empty() && !findImageCentre(c.image, c.index, p)) {
            std::fprintf(stderr, "tiny-road-buddy: %s: line %d: no visible node shows \"%s\" (#%d)\n",
                         scriptName.c_str(), c.line, printable(c.image).c_str(), c.index);
            return false;
        }
        d.handleInput({type, finger, p.x, p.y});
        if (type == InputEventType::TouchDown || fingersDown.count(finger)) fingersDown[finger] = p;
        return true;
    };
    auto lift = [&] {
        auto it = fingersDown.find(finger);
        if (it == fingersDown.end()) return;
        d.handleInput({InputEventType::TouchUp, finger, it->second.x, it->second.y});
        fingersDown.erase(it);
    };
    for (const auto& c : script) {
        bool ok = true;
        switch (c.kind) {
            case ScriptCommand::Kind::Wait: {
                long frames = std::lround(c.seconds / dt);
                for (long i = 0; i < frames; ++i) stepFrame(dt, wall);
                break;
            }
            case ScriptCommand::Kind::Finger: finger = c.index; break;
            case ScriptCommand::Kind::Down: ok = touchAt(c, InputEventType::TouchDown); break;
            case ScriptCommand::Kind::Move: ok = touchAt(c, InputEventType::TouchMove); break;
            case ScriptCommand::Kind::Up: lift(); break;
            case ScriptCommand::Kind::Tap:
                ok = touchAt(c, InputEventType::TouchDown);
                if (ok) {
                    stepFrame(dt, wall);
                    lift();
                }
                break;
            case ScriptCommand::Kind::KeyBack: d.handleInput({InputEventType::KeyBack, 0, 0, 0}); break;
            case ScriptCommand::Kind::Resize:
                // As the window loop does: fingers lift, then the game adapts to the new size.
                for (auto& [id, at] : fingersDown) d.handleInput({InputEventType::TouchUp, id, at.x, at.y});
                fingersDown.clear();
                width = static_cast<int>(c.x);
                height = static_cast<int>(c.y);
                app->applicationDidResize(c.x, c.y);
                if (renderer) {
                    d.setRenderBackend(nullptr);
                    renderer.reset();
                }
                break;
            case ScriptCommand::Kind::Screenshot: {
                if (!renderer) {
                    renderer = createOffscreenRenderer(width, height);
                    d.setRenderBackend(renderer.get());
                }
                Image img;
                d.drawScene();
                if (!renderer->readPixels(img) || !saveImagePNG(img, c.file)) {
                    std::fprintf(stderr, "tiny-road-buddy: line %d: cannot write screenshot \"%s\": %s\n", c.line,
                                 printable(c.file).c_str(), std::strerror(errno));
                    ok = false;
                }
                break;
            }
            case ScriptCommand::Kind::Dump: {
                if (!writeWholeFile(c.file, dumpSceneJSON())) {
                    std::fprintf(stderr, "tiny-road-buddy: line %d: cannot write dump \"%s\": %s\n", c.line,
                                 printable(c.file).c_str(), std::strerror(errno));
                    ok = false;
                }
                break;
            }
        }
        if (ok && log.fileFailed()) {
            std::fprintf(stderr, "tiny-road-buddy: line %d: cannot write events to \"%s\"\n", c.line, eventsName.c_str());
            ok = false;
        }
        if (!ok) {
            status = 2;
            break;
        }
    }
    gameShutdown();
    d.setRenderBackend(nullptr);
    Director::destroyInstance();
    renderer.reset();
    // The last lines (the shut-down's) must have reached the file too.
    if (!log.closeFile() && status == 0) {
        std::fprintf(stderr, "tiny-road-buddy: cannot write events to \"%s\"\n", eventsName.c_str());
        status = 2;
    }
    shutdownBackends();
    return status;
}
}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::string error;
    if (!parseOptions(argc, argv, o, error)) {
        std::fprintf(stderr, "tiny-road-buddy: %s\n%s", error.c_str(), usageText());
        return 2;
    }
    if (o.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("tiny-road-buddy %s\n", TRB_VERSION);
        return 0;
    }
    // Without its pictures the game is a black screen with invisible buttons: say so and stop.
    std::string why;
    const std::string assets = findAssets(why);
    if (assets.empty()) {
        std::fprintf(stderr, "tiny-road-buddy: no game assets found: %s (set TRB_ASSETS to the asset folder)\n",
                     why.c_str());
        return 1;
    }
    setAssetRoot(assets);
    std::string dataDir = o.dataDir, madeDir;
    if (dataDir.empty() && o.headless) {
        char tmpl[] = "/tmp/tiny-road-buddy-XXXXXX";
        if (char* made = ::mkdtemp(tmpl)) dataDir = madeDir = made;
    }
    if (dataDir.empty()) dataDir = userDataFolder();
    installServices(withSlash(dataDir));
    int status = o.headless ? runHeadless(o) : runWindow(o);
    if (!madeDir.empty()) {
        // A headless run without --data-dir leaves no folder behind.
        Host::install(nullptr);
        for (const char* f : {"settings.xml", "settings.xml.tmp", "analytics.jsonl"})
            ::unlink((madeDir + "/" + f).c_str());
        ::rmdir(madeDir.c_str());
    }
    return status;
}
