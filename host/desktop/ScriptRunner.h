// Plays a parsed script on the running game, one command at a time: frames, fingers, the back
// key, window resizes, screenshots and dumps. Errors are printed with the script's line.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Types.h"
#include "engine/input/InputEvent.h"
#include "host/desktop/Script.h"

namespace engine {
class Application;
class ManualWallClock;
class RenderBackend;
}  // namespace engine

class ScriptRunner {
public:
    // scriptName is shown in messages; the window starts at width x height pixels.
    ScriptRunner(engine::Application& app, engine::ManualWallClock& wall, std::string scriptName, int width,
                 int height);
    ~ScriptRunner();

    // Runs one command; false (with a message on stderr) when it could not be done.
    bool run(const ScriptCommand& c);
    // One frame: the host's call-backs, the game's step, the wall clock.
    void stepFrame();

private:
    bool touchAt(const ScriptCommand& c, engine::InputEventType type);
    void lift();
    void resize(int width, int height);
    bool screenshot(const ScriptCommand& c);
    bool dump(const ScriptCommand& c);

    engine::Application& app_;
    engine::ManualWallClock& wall_;
    std::string scriptName_;
    int width_, height_;                       // the window's size (pixels)
    // Off-screen renderers by window size (pixels), each made at the first screenshot of its
    // size and kept for the runner's life: textures outside the cache (a label's, a render
    // texture's) keep handles of the renderer that drew them, so none may go while nodes live.
    // The runner must therefore outlive the director.
    std::map<std::pair<int, int>, std::unique_ptr<engine::RenderBackend>> renderers_;
    engine::RenderBackend* renderer_ = nullptr;  // the one for the current size, or null
    std::map<int, engine::Vec2> fingersDown_;  // each finger held down and where it last was (pixels)
    int finger_ = 0;                           // the finger touch lines use
};
