// The director: runs the scenes, owns the frame's systems (scheduler, actions, input,
// caches), maps window pixels to design units, and steps the game in fixed frames.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Types.h"
#include "engine/input/InputEvent.h"
#include "engine/render/DrawList.h"
#include "engine/render/OcclusionCuller.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class DrawContext;
class Node;
class RenderBackend;
class Scene;
class Scheduler;
class SpriteFrameCache;
class TextureCache;
class AnimationCache;
class Touch;

enum class ResolutionPolicy {
    FixedWidth,   // the design width fills the window width; the visible height follows
    FixedHeight,  // the design height fills the window height; the visible width follows
    ShowAll,      // the whole design fits in the window, centred, with black bars beside it
};

class Director {
public:
    static Director& getInstance();
    static bool exists();
    // Tears down every scene and system (tests; the end of the process).
    static void destroyInstance();

    // --- scenes -------------------------------------------------------------------
    // Starts a scene at once. Over a running scene, that one ends there and then (its held
    // touches are cancelled, it hears no more input and is let go), and a scene asked for by
    // replaceScene is dropped. Running the scene already running does nothing.
    void runWithScene(Scene* scene);
    // Replaces the running scene at the end of this frame (a TransitionFade is a scene too).
    // The replaced scene's actions and timers end there and then (it stays on screen as it is,
    // through the first half of a fade), so nothing of it runs after it was left.
    // Asking for the running scene itself keeps it and drops a change asked for before.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_; }
    // The scene asked for by replaceScene that starts at the end of this frame, or null.
    Scene* getPendingScene() const { return next_; }
    bool isInTransition() const;

    // --- frames -------------------------------------------------------------------
    // One frame of dt seconds: input already queued, the scheduler (actions first), the
    // scene switch, the autorelease pool. Game time advances by dt.
    void step(float dt);
    // The fixed frame length (1/60 s by default).
    void setAnimationInterval(float seconds) { interval_ = seconds; }
    float getAnimationInterval() const { return interval_; }
    // Frames run only while animating (the host stops it in the background).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    unsigned long long getTotalFrames() const { return frames_; }
    // Seconds of game time since start.
    double getTime() const;

    // --- view ---------------------------------------------------------------------
    // The window size in pixels; call before setDesignResolutionSize and on every resize.
    void setFrameSize(float widthPx, float heightPx);
    Size getFrameSize() const { return frame_; }
    void setDesignResolutionSize(float w, float h, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return design_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // The visible area in design units (equals the window shape under the policy).
    Size getWinSize() const { return visible_; }
    Size getVisibleSize() const { return visible_; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    // Pixels per design unit.
    float getViewScale() const { return scale_; }
    void setContentScaleFactor(float f) { contentScale_ = f; }
    float getContentScaleFactor() const { return contentScale_; }
    // View point (design units, y down) to engine point (y up), and back.
    Vec2 convertToGL(const Vec2& viewPoint) const { return {viewPoint.x, visible_.height - viewPoint.y}; }
    Vec2 convertToUI(const Vec2& glPoint) const { return {glPoint.x, visible_.height - glPoint.y}; }
    // Window pixels (origin top-left) to view point and back.
    Vec2 windowToView(const Vec2& px) const { return {(px.x - margin_.x) / scale_, (px.y - margin_.y) / scale_}; }
    Vec2 viewToWindow(const Vec2& v) const { return {v.x * scale_ + margin_.x, v.y * scale_ + margin_.y}; }
    Vec2 getWindowMargin() const { return margin_; }

    // --- input ---------------------------------------------------------------------
    // Turns a window touch or key into dispatcher events (at once).
    void handleInput(const InputEvent& e);
    // Lifts every touch that is still down (the window lost focus, say).
    void cancelAllTouches();
    size_t activeTouchCount() const { return touches_.size(); }

    // --- drawing --------------------------------------------------------------------
    // Builds the frame's draw list in window pixels. Needs a backend for textures.
    void buildDrawList(DrawList& out);
    // Builds and renders the frame through the backend.
    void drawScene();
    void setRenderBackend(RenderBackend* backend);
    // Leaving out of the frame what solid pictures above hide (on by default; off to compare).
    void setOcclusionCulling(bool on) { occlusionCulling_ = on; }
    const OcclusionCuller& getOcclusionCuller() const { return culler_; }
    RenderBackend* getRenderBackend() const { return backend_; }
    // Every node of the running scene in drawing order (global z, then tree order), with
    // its node-to-world transform; invisible branches are included when asked.
    std::vector<std::pair<Node*, Affine>> nodesInDrawOrder(bool includeInvisible) const;
    // The same into `out` (cleared first), which keeps its memory from frame to frame.
    void collectDrawOrder(std::vector<std::pair<Node*, Affine>>& out, bool includeInvisible) const;
    void cullFrame(DrawList& list, const DrawContext& ctx);

    // --- systems ----------------------------------------------------------------------
    Scheduler& getScheduler() { return *scheduler_; }
    ActionManager& getActionManager() { return *actions_; }
    EventDispatcher& getEventDispatcher() { return *dispatcher_; }
    TextureCache& getTextureCache() { return *textures_; }
    SpriteFrameCache& getSpriteFrameCache() { return *frames_cache_; }
    AnimationCache& getAnimationCache() { return *animations_; }

    ~Director();

private:
    Director();
    void setNextScene();
    void endRunningSceneNow();
    // Holds every action and timer of the running scene (of a fade: its scenes too) but those
    // of the scene that takes over; they end with it at the switch. Thawed when the change is
    // called off.
    void freezeReplacedScene();
    void thawReplacedScene(bool resume);
    // Packs the pictures in use afresh, the running scene's in its drawing order.
    void repackTextures();
    void relayout();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<EventDispatcher> dispatcher_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<SpriteFrameCache> frames_cache_;
    std::unique_ptr<AnimationCache> animations_;
    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    std::vector<Node*> frozen_;  // retained: nodes of the replaced scene whose call-backs it held
    RenderBackend* backend_ = nullptr;
    std::map<long long, Touch*> touches_;
    int nextTouchId_ = 0;
    // Input that came while a fade already showed the scene it leads to, answered by that scene
    // once the fade is over (a home button tapped as the scene appears still leaves it): the
    // fingers that went down then (still down, or the taps they made) and the back key.
    std::vector<long long> heldOverDown_;
    std::vector<Vec2> heldOverTaps_;
    bool heldOverBack_ = false;
    bool showsIncomingScene() const;
    void answerHeldOverInput();
    float interval_ = 1.0f / 60.0f;
    bool animating_ = true;
    unsigned long long frames_ = 0;
    Size frame_{1136, 640}, design_{1136, 640}, visible_{1136, 640};
    ResolutionPolicy policy_ = ResolutionPolicy::FixedWidth;
    float scale_ = 1, contentScale_ = 1;
    Vec2 margin_;
    // Kept between frames so that drawing a frame needs no new memory.
    std::vector<std::pair<Node*, Affine>> drawOrder_;
    DrawList frameList_;
    OcclusionCuller culler_;
    bool occlusionCulling_ = true;
};

}  // namespace engine
