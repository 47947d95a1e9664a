// The daily play-time limit a parent sets: the limit, the time played today and the day it
// belongs to. Time counts only while a playing scene is shown (the scene says when it begins
// and ends) and the game is not hidden; it is measured on the injectable wall clock, one
// frame's step at a time, so a clock set back or forward during play adds nothing. Count, day
// and the extra minutes a parent gave are kept in the settings store, so a restart keeps them.
#pragma once

#include <cstdint>

class PlayTime {
public:
    // What a tick found: nothing new, the last minute began, or the time ran out.
    enum class Change { None, Warning, Over };

    // Stored limits the game honours, in minutes (the settings page offers fewer).
    static constexpr int kMaxLimitMinutes = 600;
    // What one "ten more minutes" gives.
    static constexpr int kExtraMinutes = 10;
    // The warning comes this long before the end, in milliseconds.
    static constexpr int64_t kWarningMs = 60'000;
    // The longest step one tick counts, in milliseconds: a longer gap is a stall or a clock
    // moved forward, not play.
    static constexpr int64_t kMaxStepMs = 1'000;
    // Under a limit the count is written to the store at least this often while it grows, in
    // milliseconds.
    static constexpr int64_t kSaveEveryMs = 10'000;

    // The device's local date of a time, as yyyymmdd (the C library's local time).
    static int localDate(int64_t secondsSinceEpoch);

    // The one the game uses, on the process's wall clock and settings store.
    static PlayTime& get();

    // A fresh start: reads limit, count, day and extra minutes from the store. A count from
    // another day than today (a future one included) starts today's at 0; damaged values read
    // as off (the limit) or as nothing (count, extra).
    void load();

    // Minutes a day, 0 = off. Stored and flushed at once; a value out of 1...600 is off.
    int limitMinutes() const { return limit_; }
    void setLimitMinutes(int minutes);
    // Ten more minutes for today, stored at once.
    void giveExtraMinutes();
    int extraMinutes() const { return extra_; }

    // Today's played time.
    int64_t countedMs() const { return countMs_; }
    int countedMinutes() const { return static_cast<int>(countMs_ / 60'000); }
    // Today's allowance with the extra minutes, in milliseconds; 0 when there is no limit.
    int64_t allowanceMs() const;
    int allowanceMinutes() const { return static_cast<int>(allowanceMs() / 60'000); }
    bool isOver() const;

    // A playing scene begins and ends being shown.
    void beginPlay();
    void endPlay();
    // The game is hidden (or paused) and shown again.
    void setHidden(bool hidden);
    bool isCounting() const { return playing_ && !hidden_ && !isOver(); }

    // Called every frame: rolls to a new day when the date moved on, counts the step since the
    // last tick while counting, and says when the warning or the end is reached (each once per
    // allowance).
    Change tick();
    // Writes count, day and extra minutes to the store and flushes (when they changed).
    void save();

private:
    int today() const;
    void startDay(int day);
    // Re-arms the warning and the end after the allowance grew.
    void rearm();

    int limit_ = 0, extra_ = 0;
    int64_t countMs_ = 0, savedMs_ = 0;
    int day_ = 0;
    bool playing_ = false, hidden_ = false;
    // The wall clock's reading at the last tick while counting; -1 when the next tick only
    // takes a reading.
    int64_t lastMs_ = -1;
    bool warned_ = false, overSaid_ = false;
};

// Settings keys.
inline constexpr const char* kKeyPlayTimeLimit = "playTimeLimit";
inline constexpr const char* kKeyPlayTimeToday = "playTimeToday";
inline constexpr const char* kKeyPlayTimeDay = "playTimeDay";
inline constexpr const char* kKeyPlayTimeExtra = "playTimeExtra";
