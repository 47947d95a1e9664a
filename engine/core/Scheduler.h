// Per-frame and interval call-backs, keyed by (target, key). Scheduling a key again replaces
// it; a paused target's call-backs wait with the time they had left.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Scheduler {
public:
    using Func = std::function<void(float)>;
    static constexpr unsigned int kRepeatForever = 0xffffffffu - 1;

    // Calls f every `interval` seconds (0 means every frame) with the elapsed interval as dt;
    // after the first call, `repeat` more (kRepeatForever: no end); the first after `delay`.
    void schedule(const Func& f, void* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    void unscheduleAllForTarget(void* target);
    // Forgets the target entirely (its call-backs and its paused state).
    void removeTarget(void* target);
    bool isScheduled(const std::string& key, void* target) const;

    // Per-frame update with a priority (lower first); one per target.
    void scheduleUpdate(const Func& f, void* target, int priority, bool paused);
    void unscheduleUpdate(void* target);

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Advances by dt seconds: first the updates by priority, then the timers in order of scheduling.
    void update(float dt);

    // Number of live timers (for leak checks in benchmarks).
    size_t timerCount() const;

private:
    struct Timer {
        Func func;
        std::string key;
        double interval = 0;
        double delay = 0;
        double elapsed = 0;
        unsigned int repeat = 0;
        unsigned int timesExecuted = 0;
        bool useDelay = false;
        bool removed = false;
        unsigned long long order = 0;
        unsigned int generation = 0;
    };
    struct TargetEntry {
        std::vector<Timer> timers;
        bool paused = false;
        bool hasUpdate = false;
        bool updateRemoved = false;
        int priority = 0;
        Func update;
        unsigned long long updateOrder = 0;
    };
    // Returns true when the timer is finished.
    static bool tick(Timer& t, double dt);
    void purge();

    std::map<void*, TargetEntry> targets_;
    unsigned long long counter_ = 0;
    bool updating_ = false;
};

}  // namespace engine
