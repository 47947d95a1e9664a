// The game's executable: the desktop window and its frame loop, or a headless scripted run.
#include <sys/stat.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <array>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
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
#include "host/desktop/ScriptRunner.h"
#include "scenes/common/SceneTable.h"

using namespace engine;

namespace {

// The game's entry point, told that its first scene is the intro.
GameApp* startGame() {
    GameApp::firstSceneFactory() = [] { return makeScene(SceneId::Intro); };
    GameApp::sceneRebuilder() = [] { rebuildShownScene(); };
    GameApp::sceneRelayouter() = [] { return relayoutShownScene(); };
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

// Where an installed game keeps its assets: share/tiny-road-buddy/ beside the bin/ that holds
// this executable (whatever the prefix), or "" when the executable's own path is unknown.
std::string installedAssets() {
    std::array<char, 4096> buf{};
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return "";
    std::string exe(buf.data(), static_cast<size_t>(n));
    const size_t slash = exe.rfind('/');
    if (slash == std::string::npos) return "";
    return exe.substr(0, slash + 1) + TRB_INSTALLED_ASSETS;
}

// The asset folder: $TRB_ASSETS when set, else the installed one, else the source tree's (in a
// build that knows it), else "assets". Empty, with why, when none of them holds the game's files.
std::string findAssets(std::string& why) {
    std::vector<std::string> candidates;
    if (const char* env = std::getenv("TRB_ASSETS")) {
        candidates = {env};
    } else {
        if (std::string installed = installedAssets(); !installed.empty()) candidates.push_back(installed);
#if TRB_SOURCE_TREE_ASSETS
        candidates.push_back(TRB_ASSET_DIR);
#endif
        candidates.push_back("assets");
    }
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
    // The whole path, so that a new nested folder holds the analytics log from the first run.
    // A folder that cannot be written is said once, here, and the game plays on without saving.
    const bool usable = makeFolders(dataDir) && ::access(dataDir.c_str(), W_OK) == 0;
    if (!usable)
        Log::error("data", "cannot write to the data folder " + dataDir + " (" + std::strerror(errno) +
                               "); settings and the analytics log are kept only until the game closes");
    auto store = std::make_unique<SettingsStore>(dataDir + "settings.xml");
    if (!usable) store->failuresAlreadyReported();
    SettingsStore::install(std::move(store));
    Host::install(std::make_unique<DesktopHost>(usable ? dataDir + "analytics.jsonl" : ""));
}

void stepFrame(float dt) {
    HelperClass::drainHostCallbacks();
    Director::getInstance().step(dt);
}

int runWindow(const Options& o) {
#ifdef __GLIBC__
    // Pictures' pixels are let go once they are on the device: large blocks are mapped on their
    // own, so that what is freed goes back to the system (the allocator would otherwise raise
    // this bound after the first large free and keep such blocks in its heap).
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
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
    // For bench/startup_memory.sh: the wall-clock time of the first picture presented.
    bool reportFirstFrame = std::getenv("TRB_REPORT_FIRST_FRAME") != nullptr;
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
                stepFrame(interval);
                acc -= interval;
                ++n;
            }
            if (n == kMaxCatchUpFrames) acc = 0;  // too far behind: drop the backlog
            // A picture only when the game moved on (or the window changed): without vsync
            // the loop would otherwise draw the same frame hundreds of times a second.
            if (n > 0 || redraw) {
                d.drawScene();
                redraw = false;
                if (reportFirstFrame) {
                    reportFirstFrame = false;
                    timespec ts{};
                    clock_gettime(CLOCK_REALTIME, &ts);
                    std::fprintf(stderr, "first-frame %lld.%09ld\n", static_cast<long long>(ts.tv_sec), ts.tv_nsec);
                    std::fflush(stderr);
                }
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
    std::string().swap(text);  // the commands are all that is needed from here on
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

    int status = 0;
    // The runner's renderers hold the handles of textures that live as long as the scenes:
    // it goes only after the director.
    std::optional<ScriptRunner> runner;
    runner.emplace(*app, *wall, scriptName, o.width, o.height);
    {
        for (const auto& c : script) {
            bool ok = runner->run(c);
            if (ok && log.fileFailed()) {
                std::fprintf(stderr, "tiny-road-buddy: line %d: cannot write events to \"%s\"\n", c.line,
                             eventsName.c_str());
                ok = false;
            }
            if (!ok) {
                status = 2;
                break;
            }
        }
    }
    gameShutdown();
    Director::destroyInstance();
    runner.reset();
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
        for (const char* f : {"settings.xml", "analytics.jsonl", "analytics.jsonl.1"})
            ::unlink((madeDir + "/" + f).c_str());
        ::rmdir(madeDir.c_str());
    }
    return status;
}
