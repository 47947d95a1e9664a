// The action manager.
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/nodes/Node.h"

namespace engine {

// Releases what is still held but calls no stop(), so actions alive at teardown get no chance to
// restore their node.
ActionManager::~ActionManager() {
    for (auto& e : order_)
        for (auto* a : e->actions)
            if (a) a->release();
}

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

// The paused argument counts only when this call creates the entry; a target that already has one
// keeps its own state. The action is retained and listed before it starts, so code run by its
// start can already find it.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Entry* e = find(target);
    if (!e) {
        order_.push_back(std::make_unique<Entry>());
        e = order_.back().get();
        e->target = target;
        e->paused = paused;
        byTarget_[target] = e;
    }
    e->dead = false;
    action->retain();
    e->actions.push_back(action);
    ++e->live;
    action->startWithTarget(target);
}

// Empties the slot and lowers live before stop(), since stopping may call back into the manager.
// The slot stays as null because update() walks the list by index; compact() closes the gap later.
void ActionManager::clearSlot(Entry* e, size_t i) {
    Action* a = e->actions[i];
    if (!a) return;
    e->actions[i] = nullptr;
    --e->live;
    a->stop();
    a->release();
}

// Looks the entry up through the action's own target, so an action already stopped, whose target
// is null, is ignored. An action nested inside a sequence is not in the list and is left alone
// too.
void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Entry* e = find(action->getTarget());
    if (!e) return;
    auto pos = std::find(e->actions.begin(), e->actions.end(), action);
    if (pos != e->actions.end()) clearSlot(e, static_cast<size_t>(pos - e->actions.begin()));
    if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* e = find(target);
    if (!e) return;
    // Take them all out first: stopping may run code that touches this target again.
    std::vector<Action*> acts;
    for (auto*& a : e->actions) {
        if (a) acts.push_back(a);
        a = nullptr;
    }
    e->live = 0;
    for (auto* a : acts) {
        a->stop();
        a->release();
    }
    if (!updating_) compact();
}

// Removes only the first match in the order added; further actions with the same tag keep running.
void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i] && e->actions[i]->getTag() == tag) {
            clearSlot(e, i);
            break;
        }
    }
    if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* e = find(target);
    if (!e) return nullptr;
    for (auto* a : e->actions)
        if (a && a->getTag() == tag) return a;
    return nullptr;
}

void ActionManager::shiftPositionsOfTarget(const Node* target, const Vec2& d) {
    Entry* e = find(target);
    if (!e) return;
    for (auto* a : e->actions)
        if (a) a->shiftPositions(d);
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* e = find(target);
    return e ? e->live : 0;
}

// Has no effect on a target without an entry, which is why addAction() takes the paused state from
// its caller.
void ActionManager::pauseTarget(Node* target) {
    if (Entry* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* e = find(target)) e->paused = false;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Only the targets and actions present at the start of the pass run this frame.
    size_t targets = order_.size();
    for (size_t t = 0; t < targets; ++t) {
        Entry* e = order_[t].get();
        if (e->paused || e->live == 0) continue;
        RefGuard keepTarget(e->target);
        // The count is read when this target's turn comes: an action added to it while it is being
        // stepped waits a frame, but one added earlier in the pass by another target runs now.
        size_t n = e->actions.size();
        for (size_t i = 0; i < n && !e->paused; ++i) {
            Action* a = e->actions[i];
            if (!a) continue;
            RefGuard keepAction(a);
            a->step(dt);
            // The step may have removed this action itself, so the slot is compared again before
            // clearing.
            if (e->actions[i] == a && a->isDone()) clearSlot(e, i);
        }
    }
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    bool anyDead = false;
    for (auto& e : order_) {
        if (e->live == 0) {
            for (auto* a : e->actions)
                if (a) a->release();
            e->actions.clear();
            e->dead = true;
            anyDead = true;
        } else if (e->live != e->actions.size()) {
            // With slots A, null, B, live is 2 and the size 3, so the list closes up to A, B in
            // the same order.
            e->actions.erase(std::remove(e->actions.begin(), e->actions.end(), nullptr), e->actions.end());
        }
    }
    if (!anyDead) return;
    // The map holds raw pointers into order_, so its keys go before the entries are destroyed.
    for (auto& e : order_)
        if (e->dead) byTarget_.erase(e->target);
    order_.erase(std::remove_if(order_.begin(), order_.end(), [](const std::unique_ptr<Entry>& e) { return e->dead; }),
                 order_.end());
}

size_t ActionManager::totalActions() const {
    size_t n = 0;
    for (auto& e : order_) n += e->live;
    return n;
}

}  // namespace engine
