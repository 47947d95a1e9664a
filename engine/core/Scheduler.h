// Per-frame and interval call-backs, keyed by (target, key). Scheduling a key again replaces
// it; a paused target's call-backs wait with the time they had left. A frame with nothing
// new scheduled or removed runs without touching the heap.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Scheduler {
public:
    using Func = std::function<void(float)>;
    static constexpr unsigned int kRepeatForever = 0xffffffffu - 1;

    Scheduler();
    ~Scheduler();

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
    struct TargetEntry;
    struct Timer {
        TargetEntry* owner = nullptr;
        Func func;
        Func pending;             // a new call-back given while this one runs
        bool hasPending = false;
        bool running = false;     // its call-back is on the stack
        std::string key;
        double interval = 0;      // seconds; 0 is every frame
        double delay = 0;         // seconds before the first call
        double elapsed = 0;       // seconds since the last call (or the start)
        unsigned int repeat = 0;
        unsigned int timesExecuted = 0;
        unsigned int generation = 0;  // bumped when the key is scheduled again
        bool useDelay = false;
        bool removed = false;
    };
    struct Update {
        TargetEntry* owner = nullptr;
        Func func;
        Func pending;
        bool hasPending = false;
        bool running = false;
        int priority = 0;
        unsigned long long order = 0;  // ties of priority: the earlier scheduled first
        bool removed = false;
    };
    struct TargetEntry {
        void* target = nullptr;
        std::vector<Timer*> timers;  // this target's live timers, for look-ups by key
        Update* update = nullptr;
        bool paused = false;
        bool removed = false;  // forgotten: dropped at the next purge
    };

    TargetEntry& entryFor(void* target, bool paused);
    TargetEntry* findEntry(void* target) const;
    void removeTimer(Timer* t);
    void removeUpdate(TargetEntry& e);
    // Runs one timer; true when it is finished.
    static bool tick(Timer& t, double dt);
    void purge();

    std::unordered_map<void*, std::unique_ptr<TargetEntry>> targets_;
    std::vector<std::unique_ptr<Timer>> timers_;     // in order of first scheduling
    std::vector<std::unique_ptr<Update>> updates_;   // sorted by priority, then order
    unsigned long long counter_ = 0;
    bool needsPurge_ = false;
    bool updatesUnsorted_ = false;
};

}  // namespace engine
