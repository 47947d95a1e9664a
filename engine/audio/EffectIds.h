// The effect-id scheme both audio engines share: the low 8 bits are the mixer channel + 1, the
// rest a generation counter of that channel, so an id whose effect ended, or whose channel has
// been taken again since, never matches the effect playing there now. 0 is "no effect".
#pragma once

#include "engine/audio/AudioEngine.h"

namespace engine::effect_ids {

// Generations wrap within 24 bits.
inline constexpr unsigned kGenerationMask = 0xFFFFFFu;

inline EffectId make(int channel, unsigned generation) {
    return (generation << 8) | static_cast<EffectId>(channel + 1);
}
// The channel an id names, or -1 for 0 and ids outside 0..channels-1.
inline int channelOf(EffectId id, int channels) {
    const int ch = static_cast<int>(id & 0xFF) - 1;
    return (id != 0 && ch >= 0 && ch < channels) ? ch : -1;
}
inline unsigned generationOf(EffectId id) { return id >> 8; }
inline unsigned nextGeneration(unsigned generation) { return (generation + 1) & kGenerationMask; }

}  // namespace engine::effect_ids
