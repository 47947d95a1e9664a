// The scene-graph node.
#include "engine/nodes/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/DrawContext.h"

namespace engine {
namespace {
// Keeps the tree of nodes, drives each node's life cycle and walks the tree to draw it. A parent
// retains its children, and a child joining or leaving a running parent gets its enter or exit
// calls at once. Actions, timers and input listeners live in the Director's managers, keyed by the
// node; they are added paused until the node runs, and cleanup() or the destructor removes them.
// Drawing sorts children by local z, then by this process-wide arrival count, and multiplies
// transforms on the way down.
unsigned long long gArrival = 0;
constexpr float kDegToRad = static_cast<float>(M_PI) / 180.0f;
}  // namespace

Node* Node::create() { return createNode<Node>(); }

Node::Node() {}

Node::~Node() {
    for (Node* c : children_) {
        // A child retained elsewhere outlives this node, so its parent pointer is cleared before
        // the release; otherwise it would point at freed memory.
        c->setParent(nullptr);
        c->release();
    }
    children_.clear();
    // A node may be destroyed after the Director is gone, and then there are no managers left to
    // clear.
    if (Director::exists()) {
        Director& d = Director::getInstance();
        d.getActionManager().removeAllActionsFromTarget(this);
        d.getScheduler().removeTarget(this);
        d.getEventDispatcher().removeEventListenersForTarget(this);
        d.getEventDispatcher().endLockOf(this);
    }
}

bool Node::init() { return true; }

// --- tree --------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->localZ_ : 0); }

// A null child, a child that already has a parent, or the node itself is ignored without a
// message. To move a child, remove it from its old parent first.
void Node::addChild(Node* child, int z) {
    if (!child || child->parent_ || child == this) return;
    insertChild(child, z);
}

void Node::addChild(Node* child, int z, int tag) {
    // Checked before the tag is written, so a refused child keeps its old tag.
    if (!child || child->parent_ || child == this) return;
    child->tag_ = tag;
    insertChild(child, z);
}

void Node::addChild(Node* child, int z, const std::string& name) {
    if (!child || child->parent_ || child == this) return;
    child->name_ = name;
    insertChild(child, z);
}

// The child is linked completely before its enter calls run, so its onEnter can already use its
// parent and siblings. The list is only marked dirty here; sorting waits for the next walk.
void Node::insertChild(Node* child, int z) {
    child->retain();
    child->localZ_ = z;
    child->arrival_ = ++gArrival;
    child->setParent(this);
    children_.push_back(child);
    reorderDirty_ = true;
    // Under a parent that is not running, the child waits: the parent's own onEnter reaches it
    // later.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// The exit calls and cleanup run while the child still has its parent. The release comes last
// because it may delete the child.
void Node::detachChild(Node* child, size_t index, bool cleanup) {
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->setParent(nullptr);
    children_.erase(children_.begin() + static_cast<long>(index));
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(child, static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// Takes the last child each time, so the erase shifts no others and the children leave in reverse
// list order.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), children_.size() - 1, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

// With duplicate tags the first in the current list order wins, and that order can change when the
// children are sorted. Tag -1 matches children that were never given a tag.
Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

// --- order ----------------------------------------------------------------------------

void Node::setLocalZOrder(int z) {
    if (localZ_ == z) return;
    localZ_ = z;
    if (parent_) parent_->reorderDirty_ = true;
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    // A new arrival number puts the child after its equals, even when z stays the same.
    child->arrival_ = ++gArrival;
    child->setLocalZOrder(z);
    // Set here as well, because setLocalZOrder returns early when z is unchanged and the new
    // arrival number would go unnoticed.
    reorderDirty_ = true;
}

void Node::sortAllChildren() {
    if (!reorderDirty_) return;
    // Arrival numbers break ties in z. For example (z 0, arrival 3), (z 0, arrival 1), (z -1,
    // arrival 5) becomes arrivals 5, 1, 3.
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
        return a->arrival_ < b->arrival_;
    });
    reorderDirty_ = false;
}

// --- transform ---------------------------------------------------------------------------

void Node::cacheRotation() const {
    // Negated because rotation_ is clockwise while the maths is counter-clockwise with y up. At 90
    // degrees the cosine is about 0 and the sine -1, so the point (1, 0) turns to (0, -1),
    // pointing down.
    const float r = -rotation_ * kDegToRad;
    cos_ = std::cos(r);
    sin_ = std::sin(r);
    // Marks which angle the cached pair belongs to; getNodeToParentTransform calls here only when
    // rotation_ differs from it.
    cachedRotation_ = rotation_;
}

Affine Node::getNodeToWorldTransform() const {
    Affine t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform is applied first and the
    // root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- look ---------------------------------------------------------------------------------

uint8_t Node::cascadedOpacity() const {
    float o = opacity_ / 255.0f;
    // Stops at the first ancestor that does not cascade, even if one above it does. Opacity 128
    // under a cascading parent of 128 gives 64.25, drawn as 64.
    for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_) o *= p->opacity_ / 255.0f;
    return static_cast<uint8_t>(std::lround(o * 255.0f));
}

Color3B Node::cascadedColor() const {
    // Kept as floats and rounded once at the end, so deep trees do not add up rounding errors.
    float r = color_.r, g = color_.g, b = color_.b;
    for (const Node* p = parent_; p && p->cascadeColor_; p = p->parent_) {
        r = r * p->color_.r / 255.0f;
        g = g * p->color_.g / 255.0f;
        b = b * p->color_.b / 255.0f;
    }
    return Color3B(static_cast<uint8_t>(std::lround(r)), static_cast<uint8_t>(std::lround(g)),
                   static_cast<uint8_t>(std::lround(b)));
}

// --- actions ----------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // An action given to a node outside a running scene is added paused; the resume() in onEnter
    // starts it.
    Director::getInstance().getActionManager().addAction(action, this, !running_ || paused_);
    return action;
}

void Node::stopAllActions() { Director::getInstance().getActionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { Director::getInstance().getActionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { Director::getInstance().getActionManager().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const {
    return Director::getInstance().getActionManager().getActionByTag(tag, this);
}
void Node::shiftLayout(const Vec2& d) {
    // Both halves are needed: moving only the node would let a running motion carry on along its
    // old points.
    setPosition(position_ + d);
    if (Director::exists()) Director::getInstance().getActionManager().shiftPositionsOfTarget(this, d);
}

size_t Node::getNumberOfRunningActions() const {
    if (!Director::exists()) return 0;
    return Director::getInstance().getActionManager().getNumberOfRunningActionsInTarget(this);
}

// --- call-backs -----------------------------------------------------------------------------------

void Node::scheduleUpdate() {
    // The call-back holds a bare pointer to this node, so it must be gone before the node is;
    // cleanup() and the destructor remove it through removeTarget.
    Director::getInstance().getScheduler().scheduleUpdate([this](float dt) { update(dt); }, this, 0, !running_ || paused_);
}

void Node::unscheduleUpdate() { Director::getInstance().getScheduler().unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(const SchedulerFunc& f, float interval, unsigned int repeat, float delay, const std::string& key) {
    Director::getInstance().getScheduler().schedule(f, this, interval, repeat, delay, !running_ || paused_, key);
}

void Node::schedule(const SchedulerFunc& f, float interval, const std::string& key) {
    schedule(f, interval, kRepeatForever, 0, key);
}

void Node::schedule(const SchedulerFunc& f, const std::string& key) { schedule(f, 0, kRepeatForever, 0, key); }

void Node::scheduleOnce(const SchedulerFunc& f, float delay, const std::string& key) {
    // Repeat 0 means no runs after the first, so f runs once, after the delay.
    schedule(f, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { Director::getInstance().getScheduler().unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance().getScheduler().isScheduled(key, const_cast<Node*>(this));
}

void Node::unscheduleAllCallbacks() { Director::getInstance().getScheduler().unscheduleAllForTarget(this); }

void Node::pause() {
    // Remembered as well as passed on, so that actions and timers added during the pause start
    // paused too.
    paused_ = true;
    Director& d = Director::getInstance();
    d.getScheduler().pauseTarget(this);
    d.getActionManager().pauseTarget(this);
    d.getEventDispatcher().pauseEventListenersForTarget(this, true);
}

void Node::resume() {
    paused_ = false;
    Director& d = Director::getInstance();
    d.getScheduler().resumeTarget(this);
    d.getActionManager().resumeTarget(this);
    d.getEventDispatcher().pauseEventListenersForTarget(this, false);
}

// --- life cycle ----------------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter: a child added meanwhile sees a running parent and enters
    // through insertChild. It is not in the copied list, so it does not enter twice.
    running_ = true;
    // Copy: a child's onEnter may add or remove siblings.
    std::vector<Node*> kids = children_;
    for (Node* c : kids) {
        RefGuard keep(c);
        if (c->parent_ == this) c->onEnter();
    }
    // Also ends a pause() made before the node entered. The children have entered by now, so a
    // parent's timers start after theirs.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> kids = children_;
    for (Node* c : kids) {
        RefGuard keep(c);
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    std::vector<Node*> kids = children_;
    for (Node* c : kids) {
        RefGuard keep(c);
        if (c->parent_ == this) c->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    running_ = false;
    // The node stops before its children exit, the reverse of onEnter.
    pause();
    std::vector<Node*> kids = children_;
    for (Node* c : kids) {
        RefGuard keep(c);
        if (c->parent_ == this) c->onExit();
    }
}

void Node::cleanup() {
    Director& d = Director::getInstance();
    d.getActionManager().removeAllActionsFromTarget(this);
    d.getScheduler().removeTarget(this);
    d.getEventDispatcher().removeEventListenersForTarget(this);
    // A lock this node set would otherwise wait for a release that died with its timers.
    d.getEventDispatcher().endLockOf(this);
    std::vector<Node*> kids = children_;
    for (Node* c : kids) c->cleanup();
}

// --- drawing -----------------------------------------------------------------------------------------------

void Node::draw(DrawContext&, const Affine&) {}

void Node::visitInTreeOrder(const std::function<void(Node*, const Affine&)>& fn, const Affine& parentToWorld,
                            bool includeInvisible) {
    // Returning here skips the whole subtree, not just this node.
    if (!visible_ && !includeInvisible) return;
    Affine toWorld = parentToWorld * getNodeToParentTransform();
    sortAllChildren();
    size_t i = 0;
    // After sorting, negative z comes first. Children at -2, 0 and 3 are visited as -2, this node,
    // 0, 3.
    for (; i < children_.size() && children_[i]->localZ_ < 0; ++i)
        children_[i]->visitInTreeOrder(fn, toWorld, includeInvisible);
    fn(this, toWorld);
    for (; i < children_.size(); ++i) children_[i]->visitInTreeOrder(fn, toWorld, includeInvisible);
}

void Node::appendInTreeOrder(std::vector<std::pair<Node*, Affine>>& out, const Affine& parentToWorld,
                             bool includeInvisible) {
    if (!visible_ && !includeInvisible) return;
    const Affine toWorld = parentToWorld * getNodeToParentTransform();
    sortAllChildren();
    // Read once, since this walk calls no outside function that could change the list.
    const size_t n = children_.size();
    size_t i = 0;
    for (; i < n && children_[i]->localZ_ < 0; ++i) children_[i]->appendInTreeOrder(out, toWorld, includeInvisible);
    out.emplace_back(this, toWorld);
    for (; i < n; ++i) children_[i]->appendInTreeOrder(out, toWorld, includeInvisible);
}

ENGINE_ALWAYS_INLINE bool Node::onFrameZ(float* globalZ) const {
    if (globalZ_ == *globalZ) return true;
    // NaN is the one value unequal to itself, so this tells a z already taken from one still open.
    // Starting from NaN, a node on 0 sets it to 0; a later node on 5 then gets false.
    if (*globalZ == *globalZ) return false;  // not NaN: a second global z
    *globalZ = globalZ_;
    return true;
}

ENGINE_ALWAYS_INLINE bool Node::addChildToFrame(Node* c, DrawContext& ctx, const Affine& parentToWorld,
                                                bool parentIsIdentity, bool plainLook, float* globalZ,
                                                size_t room) {
    // Anything but a childless sprite takes the full walk, which does its own visibility and
    // global z checks.
    if (!c->isSprite_ || !c->children_.empty()) {
        const bool ok = c->addTreeToFrame(ctx, parentToWorld, globalZ);
        ctx.list().reserveQuads(room);  // the subtree may have used the room
        return ok;
    }
    if (!c->visible_) return true;
    if (!c->onFrameZ(globalZ)) return false;
    static_cast<Sprite*>(c)->addToFrame<true>(ctx, c->toWorldUnder(parentToWorld, parentIsIdentity), plainLook);
    return true;
}

// On false, what was already added stays in the frame; nothing is rolled back here.
bool Node::addTreeToFrame(DrawContext& ctx, const Affine& parentToWorld, float* globalZ) {
    if (!visible_) return true;
    // Comes after the visibility check, so a hidden node on another global z does not stop the
    // walk.
    if (!onFrameZ(globalZ)) return false;
    const Affine toWorld = toWorldUnder(parentToWorld, parentToWorld.isIdentity());
    // Asked once for all the children: the scene and most layers sit at the origin unturned.
    const bool identity = toWorld.isIdentity();
    const bool plainLook = !cascadeOpacity_ && !cascadeColor_;
    sortAllChildren();
    const size_t n = children_.size();
    // Room for every childless sprite among the children at once, their quads then added
    // without a check each.
    ctx.list().reserveQuads(n);
    size_t i = 0;
    // The room passed on counts this child and those after it: with 5 children, the one at index 2
    // passes 3.
    for (; i < n && children_[i]->localZ_ < 0; ++i)
        if (!addChildToFrame(children_[i], ctx, toWorld, identity, plainLook, globalZ, n - i)) return false;
    if (isSprite_) {
        static_cast<Sprite*>(this)->addToFrame(ctx, toWorld);
    } else {
        // Everything draw() adds between these two calls counts as one item, however much geometry
        // it is.
        ctx.beginItem();
        draw(ctx, toWorld);
        ctx.endItem();
    }
    // This node's own drawing may have used reserved room, so it is reserved again for the
    // children still to come.
    if (i < n) ctx.list().reserveQuads(n - i);
    for (; i < n; ++i)
        if (!addChildToFrame(children_[i], ctx, toWorld, identity, plainLook, globalZ, n - i)) return false;
    return true;
}

}  // namespace engine
