// The event dispatcher.
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Director.h"
#include "engine/core/EventLog.h"
#include "engine/nodes/Scene.h"

namespace engine {

// Keeps listeners tied to nodes and hands touches and keys to them. All of them sit in one
// retained list in the order they were added, and each dispatch builds its own sorted selection
// from it. One-by-one listeners get a touch first, and what they do not swallow goes on to the
// all-at-once ones. Removal only marks a listener while a dispatch is running; purge() drops the
// marked ones once the outermost dispatch ends.
EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    auto* l = new EventListenerTouchAllAtOnce();
    l->autorelease();
    return l;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne();
    l->autorelease();
    return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard();
    l->autorelease();
    return l;
}

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

// The lock owner is forgotten even when the state does not change, so a plain setEnabled(false)
// during an owned lock leaves a lock that endLockOf() can no longer lift.
void EventDispatcher::setEnabled(bool on) {
    lockOwner_ = nullptr;
    if (on == enabled_) return;
    enabled_ = on;
    EventLog::instance().record("input", {EventLog::boolean("enabled", on)});
}

void EventDispatcher::lockFor(const Node* owner) {
    setEnabled(false);
    // Must follow setEnabled(), which clears the owner. A second lockFor() replaces the first
    // owner, whose endLockOf() then does nothing.
    lockOwner_ = owner;
}

void EventDispatcher::endLockOf(const Node* owner) {
    // The null test matters because lockOwner_ is also null for a lock without an owner, and
    // endLockOf(nullptr) must not lift that one.
    if (owner && owner == lockOwner_) setEnabled(true);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // A listener belongs to one node at a time; adding it again while it is tied is ignored and
    // takes no second reference.
    if (!listener || !node || listener->node_) return;
    listener->retain();
    listener->node_ = node;
    listener->removed_ = false;
    // On a node that is not running yet the listener starts paused, and stays silent until
    // pauseEventListenersForTarget(node, false) clears the flag.
    listener->paused_ = !node->isRunning();
    listener->order_ = ++counter_;
    listeners_.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    for (auto*& l : listeners_) {
        if (l == listener && !l->removed_) {
            l->removed_ = true;
            // node_ is a plain pointer, so it is cleared at once: the marked entry may stay in the
            // list until the dispatch ends, and the node may be gone by then.
            l->node_ = nullptr;
        }
    }
    if (!dispatching_) purge();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    bool any = false;
    for (auto* l : listeners_) {
        if (l->node_ == node && !l->removed_) {
            l->removed_ = true;
            l->node_ = nullptr;
            any = true;
        }
    }
    if (any && !dispatching_) purge();
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool paused) {
    for (auto* l : listeners_)
        if (l->node_ == node) l->paused_ = paused;
}

void EventDispatcher::removeAllEventListeners() {
    for (auto* l : listeners_) {
        l->removed_ = true;
        l->node_ = nullptr;
    }
    if (!dispatching_) purge();
}

void EventDispatcher::purge() {
    // A partition, not remove_if, because the removed pointers are still needed for release().
    // Being stable, it keeps the rest in the order they were added.
    auto it = std::stable_partition(listeners_.begin(), listeners_.end(), [](EventListener* l) { return !l->removed_; });
    std::vector<EventListener*> dead(it, listeners_.end());
    // The dead leave the list before any is released: destroying a listener destroys what its
    // handlers captured, and that may call back into the dispatcher.
    listeners_.erase(it, listeners_.end());
    for (auto* l : dead) l->release();
}

size_t EventDispatcher::listenerCount() const {
    size_t n = 0;
    for (auto* l : listeners_)
        if (!l->removed_) ++n;
    return n;
}

std::vector<EventListener*> EventDispatcher::orderedListeners(EventListener::Type type) {
    std::vector<EventListener*> out;
    for (auto* l : listeners_)
        if (l->type_ == type && !l->removed_ && !l->paused_ && l->enabled_ && l->node_ && l->node_->isRunning())
            out.push_back(l);
    // With fewer than two listeners there is nothing to sort, so the walk over the scene tree is
    // spared.
    if (out.size() < 2) return out;
    // The drawing order of the running scene; the last drawn hears first.
    std::unordered_map<Node*, size_t> rank;
    if (Node* scene = Director::getInstance().getRunningScene()) {
        std::vector<std::pair<float, Node*>> order;
        scene->visitInTreeOrder([&](Node* n, const Affine&) { order.push_back({n->getGlobalZOrder(), n}); }, Affine(),
                                true);
        // Stable, so nodes of equal global z keep their tree order. Nodes visited as A (z 1), B (z
        // 0), C (z 0) get the ranks B 0, C 1, A 2, and A's listener hears first.
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < order.size(); ++i) rank[order[i].second] = i;
    }
    std::stable_sort(out.begin(), out.end(), [&](EventListener* a, EventListener* b) {
        // A node the walk did not reach counts as rank 0, level with the first one drawn.
        size_t ra = rank.count(a->node_) ? rank[a->node_] : 0;
        size_t rb = rank.count(b->node_) ? rank[b->node_] : 0;
        if (ra != rb) return ra > rb;
        // On equal rank the listener added last hears first.
        return a->order_ > b->order_;
    });
    return out;
}

void EventDispatcher::cancelClaims(const std::vector<Touch*>& touches) {
    // Walks a copy, since a handler may add or remove listeners and so invalidate iterators into
    // listeners_.
    for (auto* base : std::vector<EventListener*>(listeners_)) {
        if (base->type_ != EventListener::Type::TouchOneByOne || base->removed_) continue;
        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
        RefGuard keep(l);
        for (Touch* t : touches) {
            auto claimed = std::find(l->claimed_.begin(), l->claimed_.end(), t->getID());
            if (claimed == l->claimed_.end()) continue;
            // The claim goes before the handler runs, so a nested call for the same touch finds
            // nothing left to cancel.
            l->claimed_.erase(claimed);
            if (l->onTouchCancelled && !l->removed_) l->onTouchCancelled(t, nullptr);
        }
    }
}

void EventDispatcher::dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    if (!enabled_) {
        // A lock swallows the touch, but a widget holding it must still learn that it is gone,
        // or it waits for that end for ever and refuses every later touch. It is told
        // "cancelled", so nothing activates.
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
            ++dispatching_;
            for (Touch* t : touches) t->retain();
            cancelClaims(touches);
            for (Touch* t : touches) t->release();
            if (--dispatching_ == 0) purge();
        }
        return;
    }
    // Counts nested dispatches. While it is above zero, removals only mark, so the pointers in the
    // sorted lists stay valid; only the outermost dispatch purges.
    ++dispatching_;
    std::vector<Touch*> remaining = touches;
    for (Touch* t : touches) t->retain();
    // One-by-one listeners (widgets, menus) first; what they swallow nobody else hears.
    for (auto* base : orderedListeners(EventListener::Type::TouchOneByOne)) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
        RefGuard keep(l);
        for (auto it = remaining.begin(); it != remaining.end();) {
            Touch* t = *it;
            bool swallowed = false;
            // Claims are matched by touch id, not by Touch object.
            auto claimed = std::find(l->claimed_.begin(), l->claimed_.end(), t->getID());
            if (phase == TouchPhase::Began) {
                if (claimed != l->claimed_.end()) {  // a stale claim from a lost end: end it first
                    l->claimed_.erase(claimed);
                    if (l->onTouchCancelled && !l->removed_) l->onTouchCancelled(t, nullptr);
                }
                // removed_ is tested again because the cancel handler just above may have removed
                // this listener.
                if (l->onTouchBegan && !l->removed_ && l->onTouchBegan(t, nullptr)) {
                    // The claim is kept even without swallowing, so the listener still gets the
                    // later phases while others hear the touch too.
                    l->claimed_.push_back(t->getID());
                    swallowed = l->swallow_;
                }
            } else if (claimed != l->claimed_.end()) {
                if (phase == TouchPhase::Moved) {
                    if (l->onTouchMoved && !l->removed_) l->onTouchMoved(t, nullptr);
                } else {
                    l->claimed_.erase(claimed);
                    auto& h = phase == TouchPhase::Ended ? l->onTouchEnded : l->onTouchCancelled;
                    if (h && !l->removed_) h(t, nullptr);
                }
                swallowed = l->swallow_;
            }
            // A handler may have disabled the dispatcher, which stops delivery at once. Claims
            // already made stay, and are cancelled when the touch ends under the lock.
            if (!enabled_) break;
            // With touches 1 and 2, a swallowing listener that claims 1 leaves only 2 for the
            // listeners after it.
            it = swallowed ? remaining.erase(it) : it + 1;
        }
        if (remaining.empty() || !enabled_) break;
    }
    if (!remaining.empty() && enabled_) {
        // Sorted only now, so listeners that the one-by-one handlers added, removed or paused are
        // taken into account.
        for (auto* base : orderedListeners(EventListener::Type::TouchAllAtOnce)) {
            auto* l = static_cast<EventListenerTouchAllAtOnce*>(base);
            RefGuard keep(l);
            EventListenerTouchAllAtOnce::Handler* h = nullptr;
            switch (phase) {
                case TouchPhase::Began: h = &l->onTouchesBegan; break;
                case TouchPhase::Moved: h = &l->onTouchesMoved; break;
                case TouchPhase::Ended: h = &l->onTouchesEnded; break;
                // A listener without a cancelled handler gets the end handler instead, so it still
                // learns that the touches are over.
                case TouchPhase::Cancelled: h = l->onTouchesCancelled ? &l->onTouchesCancelled : &l->onTouchesEnded; break;
            }
            if (*h && !l->removed_) (*h)(remaining, nullptr);
            if (!enabled_) break;
        }
    }
    for (Touch* t : touches) t->release();
    if (--dispatching_ == 0) purge();
}

// Keys cannot be swallowed: each running keyboard listener hears them in turn, unless one disables
// the dispatcher.
void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!enabled_) return;
    ++dispatching_;
    for (auto* base : orderedListeners(EventListener::Type::Keyboard)) {
        auto* l = static_cast<EventListenerKeyboard*>(base);
        RefGuard keep(l);
        auto& h = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (h && !l->removed_) h(key, nullptr);
        if (!enabled_) break;
    }
    if (--dispatching_ == 0) purge();
}

}  // namespace engine
