// The scheduler. Timers and updates live in flat lists that a frame walks in place; what is
// removed is only marked and dropped at the end of the next frame (so removing many nodes
// costs no pass over the lists each), and a call-back replaced from inside itself keeps
// running until it returns.
#include "engine/core/Scheduler.h"

#include <algorithm>

namespace engine {

// Runs per-frame updates and interval timers for targets known only by their address. Each target
// has an entry with its paused state and raw pointers to its call-backs, while the flat lists own
// them and set the order of running. Removal only sets marks, which look-ups and passes skip, and
// purge frees the marked objects after both passes of update. That lets a call-back schedule,
// replace or remove anything, itself included, while it runs.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::TargetEntry* Scheduler::findEntry(void* target) const {
    auto it = targets_.find(target);
    if (it == targets_.end() || it->second->removed) return nullptr;
    return it->second.get();
}

// The paused argument counts only when the entry is new or revived; an entry already in use keeps
// its own state, which pauseTarget and resumeTarget change.
Scheduler::TargetEntry& Scheduler::entryFor(void* target, bool paused) {
    auto& slot = targets_[target];
    if (!slot) {
        slot = std::make_unique<TargetEntry>();
        slot->target = target;
        slot->paused = paused;
    } else if (slot->removed) {
        // Forgotten earlier in this frame and back again: a fresh start.
        slot->removed = false;
        slot->paused = paused;
    }
    return *slot;
}

void Scheduler::schedule(const Func& f, void* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key) {
    TargetEntry& e = entryFor(target, paused);
    for (Timer* t : e.timers) {
        // A timer removed earlier stays in the list until the purge. Skipping it means that a key
        // unscheduled and scheduled again gets a new timer at the end of the order.
        if (t->key != key || t->removed) continue;
        // Rescheduling a key keeps its place but takes the new settings.
        if (t->running) {
            // Assigning func now would destroy the callable that is still executing, so tick moves
            // the new one in after the call returns.
            t->pending = f;
            t->hasPending = true;
        } else {
            t->func = f;
        }
        t->interval = interval;
        t->repeat = repeat;
        t->delay = delay;
        t->useDelay = delay > 0;
        t->elapsed = 0;
        t->timesExecuted = 0;
        // Tells tick that the timer was restarted during its call, so that the old run's count
        // cannot finish it.
        ++t->generation;
        return;
    }
    auto t = std::make_unique<Timer>();
    t->owner = &e;
    t->func = f;
    t->key = key;
    t->interval = interval;
    t->repeat = repeat;
    t->delay = delay;
    t->useDelay = delay > 0;
    e.timers.push_back(t.get());
    timers_.push_back(std::move(t));
    ++counter_;
}

void Scheduler::removeTimer(Timer* t) {
    if (t->removed) return;
    t->removed = true;
    needsPurge_ = true;
}

void Scheduler::removeUpdate(TargetEntry& e) {
    if (!e.update) return;
    e.update->removed = true;
    e.update = nullptr;
    needsPurge_ = true;
}

void Scheduler::unschedule(const std::string& key, void* target) {
    TargetEntry* e = findEntry(target);
    if (!e) return;
    for (Timer* t : e->timers)
        if (t->key == key) removeTimer(t);
}

void Scheduler::unscheduleAllForTarget(void* target) {
    TargetEntry* e = findEntry(target);
    if (!e) return;
    for (Timer* t : e->timers) removeTimer(t);
    removeUpdate(*e);
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    TargetEntry* e = findEntry(target);
    if (!e) return false;
    for (const Timer* t : e->timers)
        if (t->key == key && !t->removed) return true;
    return false;
}

void Scheduler::scheduleUpdate(const Func& f, void* target, int priority, bool paused) {
    TargetEntry& e = entryFor(target, paused);
    if (e.update && !e.update->running) {
        e.update->func = f;
    } else if (e.update) {
        e.update->pending = f;
        e.update->hasPending = true;
    } else {
        auto u = std::make_unique<Update>();
        u->owner = &e;
        u->func = f;
        e.update = u.get();
        updates_.push_back(std::move(u));
    }
    e.update->priority = priority;
    // Scheduling an update again gives it a new order number, which moves it behind others of the
    // same priority from the next frame's sort on.
    e.update->order = ++counter_;
    updatesUnsorted_ = true;
}

void Scheduler::unscheduleUpdate(void* target) {
    TargetEntry* e = findEntry(target);
    if (!e) return;
    removeUpdate(*e);
}

void Scheduler::removeTarget(void* target) {
    TargetEntry* e = findEntry(target);
    if (!e) return;
    for (Timer* t : e->timers) removeTimer(t);
    removeUpdate(*e);
    e->paused = false;
    e->removed = true;
    needsPurge_ = true;
}

// Creates an entry for an unknown target, so a pause set before anything is scheduled holds back
// what is scheduled later.
void Scheduler::pauseTarget(void* target) { entryFor(target, true).paused = true; }

void Scheduler::resumeTarget(void* target) {
    if (TargetEntry* e = findEntry(target)) e->paused = false;
}

bool Scheduler::isTargetPaused(void* target) const {
    TargetEntry* e = findEntry(target);
    return e && e->paused;
}

bool Scheduler::tick(Timer& t, double dt) {
    t.elapsed += dt;
    double fired = 0;
    if (t.useDelay) {
        if (t.elapsed < t.delay) return false;
        // Time past the delay counts towards the first interval: with a delay of 0.5, an elapsed
        // 0.6 fires with 0.5 and carries 0.1 over.
        t.elapsed -= t.delay;
        t.useDelay = false;
        fired = t.delay;
    } else if (t.interval <= 0 || t.elapsed >= t.interval) {
        fired = t.interval <= 0 ? t.elapsed : t.interval;
        // The remainder carries over to keep the rhythm: with an interval of 0.1, an elapsed 0.12
        // leaves 0.02. An elapsed 0.25 would leave 0.15, more than a whole interval, and is reset
        // to 0 below.
        t.elapsed = t.interval <= 0 ? 0 : t.elapsed - t.interval;
        // One call a frame at most: a long frame does not burst call-backs.
        if (t.interval > 0 && t.elapsed > t.interval) t.elapsed = 0;
    } else {
        return false;
    }
    const unsigned int generation = t.generation;
    t.running = true;
    t.func(static_cast<float>(fired));
    t.running = false;
    if (t.hasPending) {
        t.func = std::move(t.pending);
        t.pending = nullptr;
        t.hasPending = false;
    }
    if (t.removed) return true;
    if (t.generation != generation) return false;  // scheduled anew from inside its call-back
    // The count is compared before it grows, so repeat 2 ends after the third call (0, 1, then 2
    // >= 2) and repeat 0 after the first.
    return t.repeat != kRepeatForever && t.timesExecuted++ >= t.repeat;
}

void Scheduler::update(float dt) {
    if (updatesUnsorted_) {
        std::stable_sort(updates_.begin(), updates_.end(), [](const auto& a, const auto& b) {
            if (a->priority != b->priority) return a->priority < b->priority;
            return a->order < b->order;
        });
        updatesUnsorted_ = false;
    }
    // Updates by priority, then order of scheduling; those added during the pass wait.
    const size_t updateCount = updates_.size();
    for (size_t i = 0; i < updateCount; ++i) {
        // The reference is to the heap object and not to the vector's slot, so it stays valid when
        // a call-back schedules an update and the vector grows.
        Update& u = *updates_[i];
        if (u.removed || u.owner->paused) continue;
        u.running = true;
        u.func(dt);
        u.running = false;
        if (u.hasPending) {
            u.func = std::move(u.pending);
            u.pending = nullptr;
            u.hasPending = false;
        }
    }
    // Timers in the order they were first scheduled. Timers added during this pass wait for the next.
    const size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        Timer& t = *timers_[i];
        if (t.removed || t.owner->paused) continue;
        if (tick(t, dt)) removeTimer(&t);
    }
    // Must stay after both loops: they index the lists by sizes taken beforehand and hold
    // references to objects that the purge frees.
    purge();
}

void Scheduler::purge() {
    if (!needsPurge_) return;
    needsPurge_ = false;
    // The raw pointers in the entries go first, since the test reads through them and the next
    // step frees the timers. Entries go last because timers and updates point back to them as
    // owner.
    for (auto& e : targets_) {
        auto& list = e.second->timers;
        list.erase(std::remove_if(list.begin(), list.end(), [](const Timer* t) { return t->removed; }), list.end());
    }
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->removed; }),
                  timers_.end());
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const auto& u) { return u->removed; }),
                   updates_.end());
    for (auto it = targets_.begin(); it != targets_.end();) {
        TargetEntry& e = *it->second;
        // An idle entry is kept while paused, or the pause would be lost before the target
        // schedules anything.
        if (e.removed || (e.timers.empty() && !e.update && !e.paused))
            it = targets_.erase(it);
        else
            ++it;
    }
}

// Counts updates as well as timers, and leaves out those marked but not yet purged.
size_t Scheduler::timerCount() const {
    size_t n = 0;
    for (const auto& t : timers_) n += !t->removed;
    for (const auto& u : updates_) n += !u->removed;
    return n;
}

}  // namespace engine
