// A random source for scene tests that hands out the numbers it is given, in order, then zeros.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"

class ScriptedRandom : public engine::RandomSource {
public:
    explicit ScriptedRandom(std::vector<uint32_t> v) : values_(std::move(v)) {}
    uint32_t next() override { return at_ < values_.size() ? values_[at_++] : 0; }

private:
    std::vector<uint32_t> values_;
    size_t at_ = 0;
};
