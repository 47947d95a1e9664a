// Clocks and the random source.
#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

int64_t SystemWallClock::seconds() const { return static_cast<int64_t>(std::time(nullptr)); }

int64_t SystemWallClock::milliseconds() const {
    using namespace std::chrono;
    return duration_cast<std::chrono::milliseconds>(system_clock::now().time_since_epoch()).count();
}

void SeededRandom::reseed(uint64_t seed) {
    state_ = 0;
    // The increment must be odd for the generator to reach its full period: seed 5 gives 11.
    inc_ = (seed << 1u) | 1u;
    // With the state at 0 this step sets it to inc_, so both the increment and the sum below
    // depend on the seed.
    next();
    state_ += 0x853c49e6748fea9bULL + seed;
    next();
}

uint32_t SeededRandom::next() {
    // PCG32 (XSH RR).
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // A rotation by 0 would shift left by 32, which is undefined for 32 bits; the mask turns that
    // into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

namespace {
std::unique_ptr<WallClock> gWall;
std::unique_ptr<RandomSource> gRandom;
double gEngineTime = 0;
}  // namespace

WallClock& Clocks::wall() {
    // Made on first use, so setWall(nullptr) brings the system clock back at the next call.
    if (!gWall) gWall = std::make_unique<SystemWallClock>();
    return *gWall;
}

RandomSource& Clocks::random() {
    // Seeded from the system's time even when another wall clock is set.
    if (!gRandom) gRandom = std::make_unique<SeededRandom>(static_cast<uint64_t>(SystemWallClock().milliseconds()));
    return *gRandom;
}

double Clocks::engineTime() { return gEngineTime; }
void Clocks::setWall(std::unique_ptr<WallClock> c) { gWall = std::move(c); }
void Clocks::setRandom(std::unique_ptr<RandomSource> r) { gRandom = std::move(r); }
void Clocks::advanceEngineTime(double dt) { gEngineTime += dt; }
void Clocks::resetEngineTime(double t) { gEngineTime = t; }

}  // namespace engine
