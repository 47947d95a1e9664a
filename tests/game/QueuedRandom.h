// A random source for scene tests that serves numbers it is told first, then a seeded stream.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <vector>

#include "engine/core/Clock.h"

class QueuedRandom : public engine::RandomSource {
public:
    explicit QueuedRandom(uint64_t seed) : fallback_(seed) {}
    uint32_t next() override {
        if (queue_.empty()) return fallback_.next();
        uint32_t v = queue_.front();
        queue_.pop_front();
        return v;
    }
    void push(std::initializer_list<uint32_t> values) { queue_.insert(queue_.end(), values); }
    void push(const std::vector<uint32_t>& values) { queue_.insert(queue_.end(), values.begin(), values.end()); }
    void clear() { queue_.clear(); }
    size_t pending() const { return queue_.size(); }
    // A number that reads as this fraction of 2^32.
    static uint32_t fraction(double f) { return static_cast<uint32_t>(f * 4294967296.0); }

private:
    std::deque<uint32_t> queue_;
    engine::SeededRandom fallback_;
};
