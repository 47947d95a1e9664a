// Counting opaque pixels and finding a patch of them too big for a box.
#include "engine/render/OpaquePixels.h"

#include <algorithm>

namespace engine {

namespace {
// The count compares every byte against the alpha in lanes of 64 bytes (16 pixels), and then
// looks only at the lanes that hold alpha (every fourth): the plain same-for-every-byte loops
// the compiler turns into vector compares on any target, a browser's included, at memory
// speed; picking out the alpha bytes inside the loop would stop that.
constexpr size_t kHalf = 32, kStep = 2 * kHalf, kRoundsPerSum = 255;
constexpr size_t kAlphaLane = 3, kPixelBytes = 4;

// The opaque pixels among n pixels from p.
size_t countRun(const uint8_t* p, size_t n, uint8_t minAlpha) {
    const size_t bytes = n * kPixelBytes;
    size_t opaque = 0, i = 0;
    while (bytes - i >= kStep) {
        // Byte counters, each counting at most 255 before they are added up.
        uint8_t even[kHalf] = {}, odd[kHalf] = {};
        const size_t rounds = std::min((bytes - i) / kStep, kRoundsPerSum);
        for (size_t r = 0; r < rounds; ++r, i += kStep) {
            for (size_t k = 0; k < kHalf; ++k) even[k] += p[i + k] >= minAlpha;
            for (size_t k = 0; k < kHalf; ++k) odd[k] += p[i + kHalf + k] >= minAlpha;
        }
        for (size_t k = kAlphaLane; k < kHalf; k += kPixelBytes) opaque += even[k] + odd[k];
    }
    for (; i < bytes; i += kPixelBytes) opaque += p[i + kAlphaLane] >= minAlpha;
    return opaque;
}

}  // namespace

size_t countOpaquePixels(const Image& image, uint8_t minAlpha) {
    return countRun(image.pixels.data(), image.pixels.size() / 4, minAlpha);
}

bool hasOpaquePatchLargerThan(const std::vector<const Image*>& images, int maxW, int maxH, uint8_t minAlpha) {
    std::vector<const Image*> same;
    for (const Image* image : images) {
        if (!image || image->empty() || image->pixels.size() < static_cast<size_t>(image->width) * image->height * 4)
            continue;
        if (!same.empty() && (image->width != same[0]->width || image->height != same[0]->height)) continue;
        same.push_back(image);
    }
    if (same.empty()) return false;
    const int w = same[0]->width, h = same[0]->height;
    auto opaqueAt = [&](size_t index) {
        for (const Image* image : same)
            if (image->pixels[index * 4 + 3] >= minAlpha) return true;
        return false;
    };
    std::vector<uint8_t> seen;  // made at the first opaque pixel
    std::vector<size_t> stack;
    const size_t n = static_cast<size_t>(w) * h;
    auto rowHasOpaque = [&](int y) {
        for (const Image* image : same)
            if (countRun(image->at(0, y), static_cast<size_t>(w), minAlpha) > 0) return true;
        return false;
    };
    for (size_t start = 0; start < n; ++start) {
        // Rows without an opaque pixel (nearly all of a clean picture) are passed over whole.
        if (start % w == 0 && !rowHasOpaque(static_cast<int>(start / w))) {
            start += w - 1;
            continue;
        }
        if (!opaqueAt(start)) continue;
        if (seen.empty()) seen.assign(n, 0);
        if (seen[start]) continue;
        // One patch, grown from this pixel; its box is watched as it grows.
        int x0 = static_cast<int>(start % w), x1 = x0, y0 = static_cast<int>(start / w), y1 = y0;
        seen[start] = 1;
        stack.assign(1, start);
        while (!stack.empty()) {
            const size_t at = stack.back();
            stack.pop_back();
            const int x = static_cast<int>(at % w), y = static_cast<int>(at / w);
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
            if (x1 - x0 + 1 > maxW || y1 - y0 + 1 > maxH) return true;
            for (int dy = -1; dy <= 1; ++dy) {
                const int ny = y + dy;
                if (ny < 0 || ny >= h) continue;
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx;
                    if (nx < 0 || nx >= w || (dx == 0 && dy == 0)) continue;
                    const size_t next = static_cast<size_t>(ny) * w + nx;
                    if (seen[next] || !opaqueAt(next)) continue;
                    seen[next] = 1;
                    stack.push_back(next);
                }
            }
        }
    }
    return false;
}

}  // namespace engine
