// The length of a sound file from its headers.
#include "engine/audio/Duck.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace engine::duck {
namespace {

// Bit rates (kbps) of layer III by index, for MPEG-1 and for MPEG-2 / 2.5.
constexpr int kRates1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
constexpr int kRates2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
constexpr int kSampleRates1[3] = {44100, 48000, 32000};

uint32_t le32(const std::vector<uint8_t>& d, size_t i) {
    return uint32_t(d[i]) | (uint32_t(d[i + 1]) << 8) | (uint32_t(d[i + 2]) << 16) | (uint32_t(d[i + 3]) << 24);
}

// A RIFF WAVE file: the data chunk's bytes over the format's bytes a second.
double wavSeconds(const std::vector<uint8_t>& d) {
    uint32_t byteRate = 0;
    for (size_t i = 12; i + 8 <= d.size();) {
        const uint32_t size = le32(d, i + 4);
        if (d[i] == 'f' && d[i + 1] == 'm' && d[i + 2] == 't' && i + 16 <= d.size()) byteRate = le32(d, i + 16);
        if (d[i] == 'd' && d[i + 1] == 'a' && d[i + 2] == 't' && d[i + 3] == 'a')
            return byteRate ? double(size) / byteRate : 0;
        i += 8 + size + (size & 1);
    }
    return 0;
}

double mp3Seconds(const std::vector<uint8_t>& d) {
    size_t i = 0;
    if (d.size() >= 10 && d[0] == 'I' && d[1] == 'D' && d[2] == '3')
        i = 10 + ((size_t(d[6] & 0x7f) << 21) | (size_t(d[7] & 0x7f) << 14) | (size_t(d[8] & 0x7f) << 7) | (d[9] & 0x7f)) +
            ((d[5] & 0x10) ? 10 : 0);
    double seconds = 0;
    while (i + 4 <= d.size()) {
        const uint32_t h = (uint32_t(d[i]) << 24) | (uint32_t(d[i + 1]) << 16) | (uint32_t(d[i + 2]) << 8) | d[i + 3];
        const int version = (h >> 19) & 3, layer = (h >> 17) & 3, rateIndex = (h >> 12) & 15, srIndex = (h >> 10) & 3;
        if ((h & 0xFFE00000u) != 0xFFE00000u || version == 1 || layer != 1 || srIndex == 3 ||
            kRates1[rateIndex] == 0) {
            ++i;  // not a layer III frame header: look further
            continue;
        }
        const bool mpeg1 = version == 3;
        const int sampleRate = kSampleRates1[srIndex] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
        const int kbps = mpeg1 ? kRates1[rateIndex] : kRates2[rateIndex];
        const size_t length = size_t((mpeg1 ? 144000 : 72000) * kbps / sampleRate) + ((h >> 9) & 1);
        seconds += double(mpeg1 ? 1152 : 576) / sampleRate;
        i += length;
    }
    return seconds;
}

}  // namespace

double clipSeconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    // Game clips are small; a file over 16 MB is read only that far.
    std::vector<uint8_t> d;
    char buf[1 << 14];
    while (in && d.size() < (16u << 20)) {
        in.read(buf, sizeof buf);
        d.insert(d.end(), buf, buf + in.gcount());
    }
    if (d.size() >= 12 && std::string(d.begin(), d.begin() + 4) == "RIFF" && std::string(d.begin() + 8, d.begin() + 12) == "WAVE")
        return wavSeconds(d);
    return mp3Seconds(d);
}

}  // namespace engine::duck
