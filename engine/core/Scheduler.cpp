// The scheduler.
#include "engine/core/Scheduler.h"

#include <algorithm>

namespace engine {

void Scheduler::schedule(const Func& f, void* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key) {
    auto [it, fresh] = targets_.try_emplace(target);
    if (fresh) it->second.paused = paused;
    for (auto& t : it->second.timers) {
        if (t.key == key && !t.removed) {
            // Rescheduling a key keeps its place but takes the new settings.
            t.func = f;
            t.interval = interval;
            t.repeat = repeat;
            t.delay = delay;
            t.useDelay = delay > 0;
            t.elapsed = 0;
            t.timesExecuted = 0;
            ++t.generation;
            return;
        }
    }
    Timer t;
    t.func = f;
    t.key = key;
    t.interval = interval;
    t.repeat = repeat;
    t.delay = delay;
    t.useDelay = delay > 0;
    t.order = ++counter_;
    it->second.timers.push_back(std::move(t));
}

void Scheduler::unschedule(const std::string& key, void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    for (auto& t : it->second.timers)
        if (t.key == key) t.removed = true;
    if (!updating_) purge();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    for (auto& t : it->second.timers) t.removed = true;
    it->second.updateRemoved = true;
    if (!updating_) purge();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    auto it = targets_.find(target);
    if (it == targets_.end()) return false;
    for (auto& t : it->second.timers)
        if (t.key == key && !t.removed) return true;
    return false;
}

void Scheduler::scheduleUpdate(const Func& f, void* target, int priority, bool paused) {
    auto [it, fresh] = targets_.try_emplace(target);
    if (fresh) it->second.paused = paused;
    it->second.hasUpdate = true;
    it->second.updateRemoved = false;
    it->second.update = f;
    it->second.priority = priority;
    it->second.updateOrder = ++counter_;
}

void Scheduler::unscheduleUpdate(void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    it->second.updateRemoved = true;
    if (!updating_) purge();
}

void Scheduler::removeTarget(void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    if (updating_) {
        for (auto& t : it->second.timers) t.removed = true;
        it->second.updateRemoved = true;
        it->second.paused = false;
    } else {
        targets_.erase(it);
    }
}

void Scheduler::pauseTarget(void* target) { targets_[target].paused = true; }

void Scheduler::resumeTarget(void* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = false;
}

bool Scheduler::isTargetPaused(void* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.paused;
}

bool Scheduler::tick(Timer& t, double dt) {
    t.elapsed += dt;
    if (t.useDelay) {
        if (t.elapsed < t.delay) return false;
        t.elapsed -= t.delay;
        t.useDelay = false;
        t.func(static_cast<float>(t.delay));
        if (t.removed) return true;
        if (t.repeat != kRepeatForever && t.timesExecuted++ >= t.repeat) return true;
        return false;
    }
    if (t.interval <= 0 || t.elapsed >= t.interval) {
        double fired = t.interval <= 0 ? t.elapsed : t.interval;
        t.elapsed = t.interval <= 0 ? 0 : t.elapsed - t.interval;
        // One call a frame at most: a long frame does not burst call-backs.
        if (t.interval > 0 && t.elapsed > t.interval) t.elapsed = 0;
        t.func(static_cast<float>(fired));
        if (t.removed) return true;
        if (t.repeat != kRepeatForever && t.timesExecuted++ >= t.repeat) return true;
    }
    return false;
}

void Scheduler::update(float dt) {
    updating_ = true;
    // Updates by priority, then order of scheduling.
    std::vector<std::pair<std::pair<int, unsigned long long>, void*>> ups;
    for (auto& [target, e] : targets_)
        if (e.hasUpdate && !e.updateRemoved && !e.paused) ups.push_back({{e.priority, e.updateOrder}, target});
    std::sort(ups.begin(), ups.end());
    for (auto& u : ups) {
        auto it = targets_.find(u.second);
        if (it == targets_.end() || it->second.updateRemoved || it->second.paused || !it->second.hasUpdate) continue;
        Func f = it->second.update;  // the call may unschedule itself
        f(dt);
    }
    // Timers in the order they were first scheduled. Timers added during this pass wait for the next.
    struct Ref { unsigned long long order; void* target; };
    std::vector<Ref> order;
    for (auto& [target, e] : targets_)
        if (!e.paused)
            for (auto& t : e.timers)
                if (!t.removed) order.push_back({t.order, target});
    std::sort(order.begin(), order.end(), [](const Ref& a, const Ref& b) { return a.order < b.order; });
    for (auto& r : order) {
        auto it = targets_.find(r.target);
        if (it == targets_.end() || it->second.paused) continue;
        auto& timers = it->second.timers;
        for (size_t i = 0; i < timers.size(); ++i) {
            if (timers[i].order != r.order || timers[i].removed) continue;
            // Copy out: the call-back may schedule on this target and grow the vector.
            Timer t = timers[i];
            bool done = tick(t, dt);
            // Find it again (the vector may have moved) and write back unless it was
            // removed or rescheduled from inside its own call-back.
            for (auto& cur : it->second.timers) {
                if (cur.order != r.order) continue;
                if (!cur.removed && cur.generation == t.generation) {
                    cur.elapsed = t.elapsed;
                    cur.useDelay = t.useDelay;
                    cur.timesExecuted = t.timesExecuted;
                    if (done) cur.removed = true;
                }
                break;
            }
            break;
        }
    }
    updating_ = false;
    purge();
}

void Scheduler::purge() {
    for (auto it = targets_.begin(); it != targets_.end();) {
        auto& e = it->second;
        e.timers.erase(std::remove_if(e.timers.begin(), e.timers.end(), [](const Timer& t) { return t.removed; }),
                       e.timers.end());
        if (e.updateRemoved) {
            e.hasUpdate = false;
            e.updateRemoved = false;
            e.update = nullptr;
        }
        if (e.timers.empty() && !e.hasUpdate && !e.paused)
            it = targets_.erase(it);
        else
            ++it;
    }
}

size_t Scheduler::timerCount() const {
    size_t n = 0;
    for (auto& [target, e] : targets_) n += e.timers.size() + (e.hasUpdate ? 1 : 0);
    return n;
}

}  // namespace engine
