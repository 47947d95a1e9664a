// The action manager.
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/nodes/Node.h"

namespace engine {

ActionManager::~ActionManager() {
    for (auto& [t, e] : targets_)
        for (auto* a : e.actions)
            if (a) a->release();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    auto [it, fresh] = targets_.try_emplace(target);
    if (fresh) it->second.paused = paused;
    action->retain();
    it->second.actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Node* target = action->getTarget();
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    auto& v = it->second.actions;
    auto pos = std::find(v.begin(), v.end(), action);
    if (pos == v.end()) return;
    *pos = nullptr;
    action->stop();
    action->release();
    if (!updating_) purgeEntry(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    // Take them out first: stopping may run code that touches this target again.
    std::vector<Action*> acts;
    for (auto*& a : it->second.actions) {
        if (a) acts.push_back(a);
        a = nullptr;
    }
    for (auto* a : acts) {
        a->stop();
        a->release();
    }
    if (!updating_) purgeEntry(target);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    for (auto*& a : it->second.actions) {
        if (a && a->getTag() == tag) {
            Action* act = a;
            a = nullptr;
            act->stop();
            act->release();
            break;
        }
    }
    if (!updating_) purgeEntry(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = targets_.find(const_cast<Node*>(target));
    if (it == targets_.end()) return nullptr;
    for (auto* a : it->second.actions)
        if (a && a->getTag() == tag) return a;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto it = targets_.find(const_cast<Node*>(target));
    if (it == targets_.end()) return 0;
    size_t n = 0;
    for (auto* a : it->second.actions)
        if (a) ++n;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = false;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Snapshot the targets: actions may add or remove targets while they run.
    std::vector<Node*> order;
    order.reserve(targets_.size());
    for (auto& [t, e] : targets_)
        if (!e.paused) order.push_back(t);
    for (Node* target : order) {
        auto it = targets_.find(target);
        if (it == targets_.end() || it->second.paused) continue;
        RefGuard keepTarget(target);
        // Only the actions present at the start of the pass run this frame.
        size_t n = it->second.actions.size();
        for (size_t i = 0; i < n; ++i) {
            auto eit = targets_.find(target);
            if (eit == targets_.end() || eit->second.paused) break;
            Action* a = eit->second.actions[i];
            if (!a) continue;
            RefGuard keepAction(a);
            a->step(dt);
            eit = targets_.find(target);
            if (eit == targets_.end()) break;
            if (i < eit->second.actions.size() && eit->second.actions[i] == a && a->isDone()) {
                eit->second.actions[i] = nullptr;
                a->stop();
                a->release();
            }
        }
    }
    updating_ = false;
    for (auto it = targets_.begin(); it != targets_.end();) {
        auto& v = it->second.actions;
        v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
        if (v.empty())
            it = targets_.erase(it);
        else
            ++it;
    }
}

void ActionManager::purgeEntry(Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    auto& v = it->second.actions;
    v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
    if (v.empty()) targets_.erase(it);
}

size_t ActionManager::totalActions() const {
    size_t n = 0;
    for (auto& [t, e] : targets_)
        for (auto* a : e.actions)
            if (a) ++n;
    return n;
}

}  // namespace engine
