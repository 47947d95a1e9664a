// The director.
#include "engine/core/Director.h"

#include <algorithm>
#include <limits>

#include "engine/actions/ActionManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/EventLog.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Animation.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/TransitionFade.h"
#include "engine/render/DrawContext.h"
#include "engine/render/OcclusionCuller.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {
Director* gDirector = nullptr;
}

Director& Director::getInstance() {
    if (!gDirector) gDirector = new Director();
    return *gDirector;
}

bool Director::exists() { return gDirector != nullptr; }

void Director::destroyInstance() {
    if (!gDirector) return;
    delete gDirector;
    gDirector = nullptr;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actions_(std::make_unique<ActionManager>()),
      dispatcher_(std::make_unique<EventDispatcher>()),
      textures_(std::make_unique<TextureCache>()),
      frames_cache_(std::make_unique<SpriteFrameCache>()),
      animations_(std::make_unique<AnimationCache>()) {}

Director::~Director() {
    // Scenes first, while the systems they unregister from still exist.
    AutoreleasePool::drain();
    thawReplacedScene(false);
    if (next_) {
        next_->release();
        next_ = nullptr;
    }
    if (running_) {
        Scene* s = running_;
        running_ = nullptr;
        s->onExit();
        s->cleanup();
        s->release();
    }
    for (auto& [id, t] : touches_) t->release();
    touches_.clear();
    AutoreleasePool::drain();
    animations_->removeAll();
    frames_cache_->removeSpriteFrames();
    if (backend_) textures_->dropBackendHandles();
    textures_->removeAllTextures();
    dispatcher_->removeAllEventListeners();
}

void Director::runWithScene(Scene* scene) {
    if (!scene || scene == running_) return;
    scene->retain();
    if (running_) endRunningSceneNow();
    thawReplacedScene(false);
    // A scene asked for earlier (even by the old scene as it ended) is overtaken by this one.
    if (next_) {
        next_->release();
        next_ = nullptr;
    }
    running_ = scene;
    // The first scene's pictures are loaded: pack them together.
    repackTextures();
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
    EventLog::instance().record("scene", {EventLog::str("name", scene->getName())});
}

void Director::endRunningSceneNow() {
    // Whatever the old scene holds is cancelled while its listeners still hear, and the
    // fingers are forgotten: the new scene hears only touches that begin on it.
    std::vector<Touch*> held;
    for (auto& [id, t] : touches_) held.push_back(t);
    if (!held.empty()) dispatcher_->cancelClaims(held);
    for (Touch* t : held) t->release();
    touches_.clear();
    nextTouchId_ = 0;
    Scene* old = running_;
    running_ = nullptr;
    old->onExitTransitionDidStart();
    old->onExit();
    old->cleanup();
    old->release();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!running_) {
        runWithScene(scene);
        return;
    }
    if (scene == running_) {
        // The scene stays as it is: a switch to itself would clean it up and leave it dead.
        if (next_) next_->release();
        next_ = nullptr;
        thawReplacedScene(true);
        return;
    }
    scene->retain();
    if (next_) next_->release();
    next_ = scene;
    freezeReplacedScene();
}

void Director::freezeReplacedScene() {
    std::vector<Node*> stack{running_};
    if (auto* fade = dynamic_cast<TransitionFade*>(running_))
        for (Scene* s : {fade->getInScene(), fade->getOutScene()})
            if (s) stack.push_back(s);
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (!n || n == next_) continue;  // a fade's own scene taking over at its end
        for (Node* c : n->getChildren()) stack.push_back(c);
        if (n->isPaused()) continue;  // held by its scene, which may want it so when it stays
        // Again for nodes held already: a timer or action added since made a new entry.
        scheduler_->pauseTarget(n);
        actions_->pauseTarget(n);
        if (std::find(frozen_.begin(), frozen_.end(), n) != frozen_.end()) continue;
        n->retain();
        frozen_.push_back(n);
    }
}

void Director::thawReplacedScene(bool resume) {
    for (Node* n : frozen_) {
        if (resume) {
            scheduler_->resumeTarget(n);
            actions_->resumeTarget(n);
        }
        n->release();
    }
    frozen_.clear();
}

bool Director::isInTransition() const { return dynamic_cast<TransitionFade*>(running_) != nullptr; }

void Director::setNextScene() {
    Scene* next = next_;
    next_ = nullptr;
    Scene* old = running_;
    auto* oldTrans = dynamic_cast<TransitionFade*>(old);
    auto* newTrans = dynamic_cast<TransitionFade*>(next);
    bool handover = oldTrans && oldTrans->getInScene() == next;  // a fade reached its end
    running_ = next;
    if (old && newTrans && !oldTrans) {
        // The old scene stays on screen, still running, for the first half of the fade.
        newTrans->setOutScene(old);
    } else if (old) {
        if (!handover) old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    if (old) old->release();
    thawReplacedScene(false);
    if (!handover) next->onEnter();
    next->onEnterTransitionDidFinish();
    if (handover) answerHeldOverInput();
    else if (!newTrans) heldOverDown_.clear(), heldOverTaps_.clear(), heldOverBack_ = false;
    if (!handover) {
        Scene* named = newTrans ? newTrans->getInScene() : next;
        EventLog::instance().record("scene", {EventLog::str("name", named->getName())});
    }
    // Pictures that no scene uses any more are let go, and the rest packed together again.
    AutoreleasePool::drain();
    textures_->removeUnusedTextures();
    repackTextures();
}

void Director::repackTextures() {
    // The tree in the order it was built (close to the drawing order; walking it must not
    // sort the children, which stay in the order they were added until the next frame).
    std::vector<Texture*> pictures;
    std::vector<Node*> stack;
    if (running_) stack.push_back(running_);
    if (auto* trans = dynamic_cast<TransitionFade*>(running_)) {
        if (trans->getInScene()) stack.push_back(trans->getInScene());
        if (trans->getOutScene()) stack.push_back(trans->getOutScene());
    }
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (auto* s = dynamic_cast<Sprite*>(n); s && s->getTexture()) pictures.push_back(s->getTexture());
        const auto& kids = n->getChildren();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
    }
    textures_->repack(pictures);
}

double Director::getTime() const { return Clocks::engineTime(); }

void Director::step(float dt) {
    ++frames_;
    Clocks::advanceEngineTime(dt);
    // A scene replaced between frames (by a touch) may have started something since.
    if (next_ && running_) freezeReplacedScene();
    // Actions run before the other call-backs, as in every frame.
    actions_->update(dt);
    scheduler_->update(dt);
    // Words that have ended bring the ducked sounds back.
    AudioEngine::updateInstalled();
    if (next_) setNextScene();
    AutoreleasePool::drain();
}

// --- view --------------------------------------------------------------------------

void Director::setFrameSize(float w, float h) {
    frame_ = Size(std::max(w, 1.0f), std::max(h, 1.0f));
    relayout();
}

void Director::setDesignResolutionSize(float w, float h, ResolutionPolicy policy) {
    design_ = Size(w, h);
    policy_ = policy;
    relayout();
}

void Director::relayout() {
    margin_ = Vec2();
    if (policy_ == ResolutionPolicy::ShowAll) {
        scale_ = std::min(frame_.width / design_.width, frame_.height / design_.height);
        visible_ = design_;
        margin_ = Vec2((frame_.width - design_.width * scale_) / 2, (frame_.height - design_.height * scale_) / 2);
    } else if (policy_ == ResolutionPolicy::FixedWidth) {
        scale_ = frame_.width / design_.width;
        visible_ = Size(design_.width, frame_.height / scale_);
    } else {
        scale_ = frame_.height / design_.height;
        visible_ = Size(frame_.width / scale_, design_.height);
    }
}

// --- input -------------------------------------------------------------------------------

namespace {
constexpr size_t kMaxHeldOver = 10;
}  // namespace

bool Director::showsIncomingScene() const {
    const auto* trans = dynamic_cast<const TransitionFade*>(running_);
    return trans && !next_ && !trans->getOutScene();
}

void Director::answerHeldOverInput() {
    std::vector<long long> down = std::move(heldOverDown_);
    std::vector<Vec2> taps = std::move(heldOverTaps_);
    const bool back = heldOverBack_;
    heldOverDown_.clear();
    heldOverTaps_.clear();
    heldOverBack_ = false;
    for (const Vec2& v : taps) {
        if (next_) return;  // the scene asked to be left: the rest goes nowhere
        auto* t = new Touch();
        t->setTouchInfo(nextTouchId_++, v, convertToGL(v));
        dispatcher_->dispatchTouches(EventDispatcher::TouchPhase::Began, {t});
        dispatcher_->dispatchTouches(EventDispatcher::TouchPhase::Ended, {t});
        t->release();
        if (touches_.empty()) nextTouchId_ = 0;
    }
    for (long long id : down) {
        if (next_) return;
        auto it = touches_.find(id);
        if (it != touches_.end()) dispatcher_->dispatchTouches(EventDispatcher::TouchPhase::Began, {it->second});
    }
    if (back && !next_) dispatcher_->dispatchKey(KeyCode::Back, false);
}

void Director::handleInput(const InputEvent& e) {
    using T = InputEventType;
    // While two scenes cross, and from the moment a scene asks to be replaced until the switch
    // at the end of the frame, input goes nowhere (touch bookkeeping still follows fingers):
    // a scene being left must not act on a second touch of the same frame.
    bool deliver = running_ && !next_ && !isInTransition();
    // A fade showing the scene it leads to keeps what comes for that scene (at most ten taps).
    const bool holdOver = !deliver && showsIncomingScene();
    const auto heldDown = std::find(heldOverDown_.begin(), heldOverDown_.end(), e.id);
    switch (e.type) {
        case T::TouchDown: {
            auto it = touches_.find(e.id);
            if (it != touches_.end()) {
                // A down without an up: end the old touch first.
                InputEvent up = e;
                up.type = T::TouchUp;
                handleInput(up);
            }
            auto* t = new Touch();
            Vec2 v = windowToView({e.x, e.y});
            t->setTouchInfo(nextTouchId_++, v, convertToGL(v));
            touches_[e.id] = t;
            if (deliver) dispatcher_->dispatchTouches(EventDispatcher::TouchPhase::Began, {t});
            else if (holdOver && heldOverDown_.size() < kMaxHeldOver) heldOverDown_.push_back(e.id);
            break;
        }
        case T::TouchMove: {
            auto it = touches_.find(e.id);
            if (it == touches_.end()) return;
            Vec2 v = windowToView({e.x, e.y});
            it->second->setTouchInfo(it->second->getID(), v, convertToGL(v));
            if (deliver) dispatcher_->dispatchTouches(EventDispatcher::TouchPhase::Moved, {it->second});
            break;
        }
        case T::TouchUp: {
            auto it = touches_.find(e.id);
            if (it == touches_.end()) return;
            Touch* t = it->second;
            touches_.erase(it);
            Vec2 v = windowToView({e.x, e.y});
            t->setTouchInfo(t->getID(), v, convertToGL(v));
            if (heldDown != heldOverDown_.end()) {
                heldOverDown_.erase(heldDown);
                if (holdOver && heldOverTaps_.size() < kMaxHeldOver) heldOverTaps_.push_back(v);
            }
            if (deliver) dispatcher_->dispatchTouches(EventDispatcher::TouchPhase::Ended, {t});
            else dispatcher_->cancelClaims({t});  // a widget holding it must not wait for ever
            t->release();
            if (touches_.empty()) nextTouchId_ = 0;
            break;
        }
        case T::KeyBack:
            if (deliver) dispatcher_->dispatchKey(KeyCode::Back, false);
            else if (holdOver) heldOverBack_ = true;
            break;
        case T::KeyOther:
            if (deliver) dispatcher_->dispatchKey(KeyCode::Other, false);
            break;
        default:
            break;
    }
}

void Director::cancelAllTouches() {
    std::vector<long long> ids;
    for (auto& [id, t] : touches_) ids.push_back(id);
    for (long long id : ids) {
        Touch* t = touches_[id];
        InputEvent up;
        up.type = InputEventType::TouchUp;
        up.id = id;
        Vec2 px = viewToWindow(t->getLocationInView());
        up.x = px.x;
        up.y = px.y;
        handleInput(up);
    }
}

// --- drawing --------------------------------------------------------------------------------------

std::vector<std::pair<Node*, Affine>> Director::nodesInDrawOrder(bool includeInvisible) const {
    std::vector<std::pair<Node*, Affine>> out;
    collectDrawOrder(out, includeInvisible);
    return out;
}

void Director::collectDrawOrder(std::vector<std::pair<Node*, Affine>>& out, bool includeInvisible) const {
    out.clear();
    if (!running_) return;
    if (auto* trans = dynamic_cast<TransitionFade*>(running_)) {
        // The scene being left until half way, then the scene being entered; the black on top.
        Scene* shown = trans->getOutScene() ? trans->getOutScene() : trans->getInScene();
        shown->appendInTreeOrder(out, Affine(), includeInvisible);
    }
    running_->appendInTreeOrder(out, Affine(), includeInvisible);
    // Most frames have one global z: then the tree order is the drawing order.
    bool mixed = false;
    for (size_t i = 1; i < out.size() && !mixed; ++i)
        mixed = out[i].first->getGlobalZOrder() != out[0].first->getGlobalZOrder();
    if (mixed)
        std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
            return a.first->getGlobalZOrder() < b.first->getGlobalZOrder();
        });
}

void Director::buildDrawList(DrawList& list) {
    list.clear();
    const float viewBottom = visible_.height * scale_ + margin_.y;
    DrawContext ctx(list, backend_, scale_, viewBottom, margin_.x);
    bool walked = true;
    if (running_) {
        // The scene being left until half way, then the scene being entered; the black on top.
        Scene* shown = nullptr;
        if (auto* trans = dynamic_cast<TransitionFade*>(running_))
            shown = trans->getOutScene() ? trans->getOutScene() : trans->getInScene();
        float globalZ = std::numeric_limits<float>::quiet_NaN();
        walked = (!shown || shown->addTreeToFrame(ctx, Affine(), &globalZ)) &&
                 running_->addTreeToFrame(ctx, Affine(), &globalZ);
    }
    if (walked) {
        cullFrame(list, ctx);
        return;
    }
    // Nodes on several global z (rare): the tree order sorted by global z first, and every node
    // drawn through its own draw(), sprites too.
    list.clear();
    DrawContext sorted(list, backend_, scale_, viewBottom, margin_.x);
    collectDrawOrder(drawOrder_, false);
    for (auto& [node, m] : drawOrder_) {
        sorted.beginItem();
        node->draw(sorted, m);
        sorted.endItem();
    }
    cullFrame(list, sorted);
}

void Director::cullFrame(DrawList& list, const DrawContext& ctx) {
    // What solid pictures hide, or what lies outside the window, is not drawn.
    if (ctx.hasSolidItems() && occlusionCulling_)
        culler_.cull(list, static_cast<int>(frame_.width), static_cast<int>(frame_.height),
                     backend_ && backend_->cutsQuadsExactly(), backend_ ? backend_->copyCuts() : nullptr);
}

void Director::drawScene() {
    if (!backend_) return;
    buildDrawList(frameList_);
    backend_->render(frameList_, Color4B(0, 0, 0, 255));
}

void Director::setRenderBackend(RenderBackend* backend) {
    if (backend_ && backend_ != backend) {
        textures_->dropBackendHandles();
        Texture::dropHandlesOf(backend_);
    }
    backend_ = backend;
    culler_.forget();
    textures_->setPacking(backend && backend->prefersSharedPages());
}

}  // namespace engine
