// Plays a parsed script on the running game, one command at a time: frames, fingers, the back
// key, window resizes, screenshots and dumps. Errors are printed with the script's line.
#pragma once

#include <map>
#include <memory>
#include <string>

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
    std::unique_ptr<engine::RenderBackend> renderer_;  // made at the first screenshot
    std::map<int, engine::Vec2> fingersDown_;  // each finger held down and where it last was (pixels)
    int finger_ = 0;                           // the finger touch lines use
};
