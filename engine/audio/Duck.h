// What both audio engines share of the duck: which files duck under words, how far, and the
// length of a clip the silent engine needs to know when words end.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine::duck {

// The volume factor of kDuckDb.
inline float factor() { return std::pow(10.0f, AudioEngine::kDuckDb / 20.0f); }

// True when the file starts with one of the prefixes.
inline bool matches(const std::vector<std::string>& prefixes, const std::string& file) {
    for (const auto& p : prefixes)
        if (!p.empty() && file.compare(0, p.size(), p) == 0) return true;
    return false;
}

// Seconds a sound file plays: an MP3 from its frame headers (an ID3v2 tag is skipped), a WAV
// from its header; 0 when the file cannot be read or is neither.
double clipSeconds(const std::string& path);

}  // namespace engine::duck
