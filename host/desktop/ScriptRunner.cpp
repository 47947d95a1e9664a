// Playing scripts on the game.
#include "host/desktop/ScriptRunner.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "bridge/HelperClass.h"
#include "engine/backend/Backend.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Files.h"
#include "engine/render/Image.h"
#include "host/desktop/SceneDump.h"

using namespace engine;

// Plays commands by sending the director the input events a window would send, while time moves
// only through stepFrame, so a wait runs frames without sleeping. Touch commands share the current
// finger, and the last point of each finger held down is kept for its release. Screenshots draw
// through an off-screen renderer made on first need for the current size, which a resize detaches.
// A command that fails prints its reason and returns false, leaving it to the caller to stop.
ScriptRunner::ScriptRunner(Application& app, ManualWallClock& wall, std::string scriptName, int width, int height)
    : app_(app), wall_(wall), scriptName_(std::move(scriptName)), width_(width), height_(height) {}

// Detaches the renderer before the members are destroyed, so a director that still exists is not
// left pointing at a freed one. When the director went first, there is nothing to detach.
ScriptRunner::~ScriptRunner() {
    if (renderer_ && Director::exists()) Director::getInstance().setRenderBackend(nullptr);
}

void ScriptRunner::stepFrame() {
    HelperClass::drainHostCallbacks();
    Director& d = Director::getInstance();
    d.step(d.getAnimationInterval());
    // The clock moves after the step, so code run within the step reads the time at which the
    // frame began.
    wall_.advance(d.getAnimationInterval());
}

bool ScriptRunner::touchAt(const ScriptCommand& c, InputEventType type) {
    // Script coordinates are the starting value; for an image target the lookup replaces them with
    // where the node is at this moment.
    Vec2 p(c.x, c.y);
    if (!c.image.empty() && !findImageCentre(c.image, c.index, p)) {
        std::fprintf(stderr, "tiny-road-buddy: %s: line %d: no visible node shows \"%s\" (#%d)\n",
                     scriptName_.c_str(), c.line, printable(c.image).c_str(), c.index);
        return false;
    }
    Director::getInstance().handleInput({type, finger_, p.x, p.y});
    // A move by a finger that is not down is passed on but not recorded, or a later "up" would
    // release a finger that was never pressed.
    if (type == InputEventType::TouchDown || fingersDown_.count(finger_)) fingersDown_[finger_] = p;
    return true;
}

void ScriptRunner::lift() {
    auto it = fingersDown_.find(finger_);
    // An "up" without a press sends nothing.
    if (it == fingersDown_.end()) return;
    Director::getInstance().handleInput({InputEventType::TouchUp, finger_, it->second.x, it->second.y});
    fingersDown_.erase(it);
}

void ScriptRunner::resize(int width, int height) {
    // As the window loop does: the game adapts to the new size. A scene built again has lifted
    // every finger; one that laid itself out again keeps them down.
    Director& d = Director::getInstance();
    width_ = width;
    height_ = height;
    app_.applicationDidResize(static_cast<float>(width), static_cast<float>(height));
    if (d.activeTouchCount() == 0) fingersDown_.clear();
    if (renderer_) {  // the next screenshot uses one of the new size
        // Only the link is dropped: the renderer stays in renderers_, and going back to its size
        // uses it again.
        d.setRenderBackend(nullptr);
        renderer_ = nullptr;
    }
}

bool ScriptRunner::screenshot(const ScriptCommand& c) {
    Director& d = Director::getInstance();
    if (!renderer_) {
        // A new size gets an empty entry first. If no renderer can be made, the entry stays null
        // and a later screenshot tries again.
        auto& kept = renderers_[{width_, height_}];
        if (!kept) kept = createOffscreenRenderer(width_, height_);
        if (!kept) {
            std::fprintf(stderr, "tiny-road-buddy: line %d: cannot make a %dx%d picture for screenshot \"%s\"\n",
                         c.line, width_, height_, printable(c.file).c_str());
            return false;
        }
        renderer_ = kept.get();
        d.setRenderBackend(renderer_);
    }
    Image img;
    // Draws the scene as it stands, without stepFrame, so a screenshot does not advance the wall
    // clock.
    d.drawScene();
    if (renderer_->readPixels(img) && saveImagePNG(img, c.file)) return true;
    std::fprintf(stderr, "tiny-road-buddy: line %d: cannot write screenshot \"%s\": %s\n", c.line,
                 printable(c.file).c_str(), std::strerror(errno));
    return false;
}

bool ScriptRunner::dump(const ScriptCommand& c) {
    if (writeWholeFile(c.file, dumpSceneJSON())) return true;
    std::fprintf(stderr, "tiny-road-buddy: line %d: cannot write dump \"%s\": %s\n", c.line, printable(c.file).c_str(),
                 std::strerror(errno));
    return false;
}

bool ScriptRunner::run(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    switch (c.kind) {
        case K::Wait: {
            // Rounds to the nearest whole frame: at an interval of 1/60 s, "wait 0.5" runs 30
            // frames and "wait 0.005" none.
            const long frames = std::lround(c.seconds / Director::getInstance().getAnimationInterval());
            for (long i = 0; i < frames; ++i) stepFrame();
            return true;
        }
        // Only selects: a finger already down stays down, which is how a script holds several at
        // once.
        case K::Finger: finger_ = c.index; return true;
        case K::Down: return touchAt(c, InputEventType::TouchDown);
        case K::Move: return touchAt(c, InputEventType::TouchMove);
        case K::Up: lift(); return true;
        case K::Tap:
            // When the target is not found no press was sent, so there is nothing to lift.
            // Otherwise one frame runs between press and release, so the game steps once with the
            // finger down.
            if (!touchAt(c, InputEventType::TouchDown)) return false;
            stepFrame();
            lift();
            return true;
        case K::KeyBack: Director::getInstance().handleInput({InputEventType::KeyBack, 0, 0, 0}); return true;
        case K::Resize: resize(static_cast<int>(c.x), static_cast<int>(c.y)); return true;
        case K::Screenshot: return screenshot(c);
        case K::Dump: return dump(c);
    }
    return true;
}
