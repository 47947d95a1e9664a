// The daily play-time count: its day, its steps on the wall clock and its keys in the store.
#include "app/PlayTime.h"

#include <algorithm>
#include <ctime>

#include "engine/core/Clock.h"
#include "engine/core/EventLog.h"
#include "engine/store/SettingsStore.h"

using namespace engine;

namespace {
constexpr int64_t kMinuteMs = 60'000;
constexpr int kSecondsADay = 86'400;

// The int under key when it is stored as one within lo...hi; else fallback.
int storedInt(const char* key, int lo, int hi, int fallback) {
    SettingsStore& store = SettingsStore::get();
    if (!store.holds<int>(key)) return fallback;
    const int v = store.getIntegerForKey(key);
    return v >= lo && v <= hi ? v : fallback;
}

void storeInt(const char* key, int value) { SettingsStore::get().setIntegerForKey(key, value); }
}  // namespace

int PlayTime::localDate(int64_t secondsSinceEpoch) {
    const std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

PlayTime& PlayTime::get() {
    static PlayTime playTime;
    return playTime;
}

int PlayTime::today() const {
    return localDate(Clocks::wall().seconds());
}

void PlayTime::load() {
    playing_ = hidden_ = false;
    lastMs_ = -1;
    limit_ = storedInt(kKeyPlayTimeLimit, 1, kMaxLimitMinutes, 0);
    const int day = today();
    // Only a count of today goes on; one of another day, earlier or later (a clock that was
    // wrong and has been put right), is a new day's.
    if (storedInt(kKeyPlayTimeDay, 0, 99'999'999, -1) != day) {
        startDay(day);
        return;
    }
    day_ = day;
    countMs_ = savedMs_ = static_cast<int64_t>(storedInt(kKeyPlayTimeToday, 0, kSecondsADay, 0)) * 1000;
    extra_ = storedInt(kKeyPlayTimeExtra, 0, kMaxLimitMinutes, 0);
    warned_ = overSaid_ = false;
}

void PlayTime::startDay(int day) {
    day_ = day;
    countMs_ = savedMs_ = 0;
    extra_ = 0;
    warned_ = overSaid_ = false;
}

void PlayTime::setLimitMinutes(int minutes) {
    limit_ = minutes >= 1 && minutes <= kMaxLimitMinutes ? minutes : 0;
    storeInt(kKeyPlayTimeLimit, limit_);
    SettingsStore::get().flush();
    rearm();
}

void PlayTime::giveExtraMinutes() {
    extra_ = std::min(extra_ + kExtraMinutes, kMaxLimitMinutes);
    save();
    rearm();
}

int64_t PlayTime::allowanceMs() const {
    return limit_ == 0 ? 0 : static_cast<int64_t>(limit_ + extra_) * kMinuteMs;
}

bool PlayTime::isOver() const { return limit_ != 0 && countMs_ >= allowanceMs(); }

void PlayTime::rearm() {
    const int64_t allowance = allowanceMs();
    if (allowance == 0 || countMs_ < allowance) overSaid_ = false;
    if (allowance == 0 || countMs_ < allowance - kWarningMs) warned_ = false;
}

void PlayTime::beginPlay() {
    playing_ = true;
    lastMs_ = Clocks::wall().milliseconds();
}

void PlayTime::endPlay() {
    playing_ = false;
    lastMs_ = -1;
    save();
}

void PlayTime::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    // Time away is not counted: the next reading is taken when the game shows again.
    lastMs_ = hidden ? -1 : Clocks::wall().milliseconds();
    if (hidden) save();
}

void PlayTime::save() {
    SettingsStore& store = SettingsStore::get();
    // Whole seconds, rounded up: a restart never gives back part of a second.
    storeInt(kKeyPlayTimeToday, static_cast<int>((countMs_ + 999) / 1000));
    storeInt(kKeyPlayTimeDay, day_);
    storeInt(kKeyPlayTimeExtra, extra_);
    store.flush();
    savedMs_ = countMs_;
}

PlayTime::Change PlayTime::tick() {
    // The date moving on starts a new day; moving back (a clock set back) keeps today's count.
    const int day = today();
    if (day > day_) startDay(day);
    if (!playing_ || hidden_) {
        lastMs_ = -1;
        return Change::None;
    }
    const int64_t allowance = allowanceMs();
    const int64_t now = Clocks::wall().milliseconds();
    if (lastMs_ >= 0 && !isOver()) {
        countMs_ += std::clamp<int64_t>(now - lastMs_, 0, kMaxStepMs);
        // Without a limit the count is kept only when play ends or the game hides: nothing
        // depends on it until a parent sets one.
        if (allowance != 0) {
            countMs_ = std::min(countMs_, allowance);
            if (countMs_ - savedMs_ >= kSaveEveryMs) save();
        }
    }
    lastMs_ = now;
    if (allowance == 0) return Change::None;
    Change change = Change::None;
    if (countMs_ >= allowance && !overSaid_) {
        overSaid_ = warned_ = true;
        change = Change::Over;
    } else if (countMs_ >= allowance - kWarningMs && !warned_) {
        warned_ = true;
        change = Change::Warning;
    }
    if (change != Change::None) {
        save();
        EventLog::instance().record(
            "playtime", {EventLog::str("state", change == Change::Over ? "over" : "warning"),
                         EventLog::integer("minutes", countedMinutes()),
                         EventLog::integer("seconds", countMs_ / 1000),
                         EventLog::integer("limit", allowanceMinutes())});
    }
    return change;
}
