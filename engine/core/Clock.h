// Injectable clocks and the random source. The game uses the real ones; tests use the
// manual clock (advanced by the frames) and a seeded random source, so every run is the same.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>

namespace engine {

// Calendar time: whole seconds and milliseconds since the epoch.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual int64_t seconds() const = 0;
    virtual int64_t milliseconds() const = 0;
};

// The system's time of day.
class SystemWallClock : public WallClock {
public:
    int64_t seconds() const override;
    int64_t milliseconds() const override;
};

// A wall clock that moves only when told; starts at a fixed date.
class ManualWallClock : public WallClock {
public:
    explicit ManualWallClock(int64_t startMs = 1'700'000'000'000) : startMs_(startMs) {}
    int64_t seconds() const override { return milliseconds() / 1000; }
    // Whole milliseconds passed, counted from the exact time: frames of 1/60 s add up to
    // exactly one second every 60 frames, none is rounded on its own.
    int64_t milliseconds() const override {
        // A microsecond of slack, so that 60 frames of 1/60 s read as 1000 ms, not 999.
        return startMs_ + static_cast<int64_t>(std::floor(elapsed_ * 1000.0 + 1e-3));
    }
    // Adds the time with a compensated sum, so a day of frames loses no milliseconds.
    void advance(double seconds) {
        const double y = seconds - carry_;
        const double t = elapsed_ + y;
        carry_ = (t - elapsed_) - y;
        elapsed_ = t;
    }
    void set(int64_t ms) {
        startMs_ = ms;
        elapsed_ = carry_ = 0;
    }
private:
    int64_t startMs_;
    // Seconds advanced since startMs_, and the part of the last additions the sum lost.
    double elapsed_ = 0, carry_ = 0;
};

// Uniform 32-bit random numbers.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual uint32_t next() = 0;
};

// Seeded, reproducible generator (xorshift-style PCG); the game's default is seeded from the clock.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);
    uint32_t next() override;
private:
    uint64_t state_ = 0, inc_ = 0;
};

// Process-wide clocks and chance, replaceable by tests.
class Clocks {
public:
    static WallClock& wall();
    static RandomSource& random();
    // The engine clock: seconds of game time, advanced only by Director frames.
    static double engineTime();
    static void setWall(std::unique_ptr<WallClock> c);
    static void setRandom(std::unique_ptr<RandomSource> r);
    static void advanceEngineTime(double dt);
    static void resetEngineTime(double t = 0);
};

// A uniform 32-bit number, the game's arc4random.
inline uint32_t arc4random() { return Clocks::random().next(); }
// A uniform fraction in [0, 1): the 32-bit number divided by 2^32.
inline double randomFraction() { return arc4random() / 4294967296.0; }

}  // namespace engine
