// Working out a picture's solid and shown rectangles from its alpha, tile by tile.
#include "engine/render/TextureCoverage.h"

#include <algorithm>

namespace engine {
namespace {

// Runs of set tiles in each tile row, merged downwards where a run repeats exactly.
std::vector<TexelRect> rectsOf(const std::vector<uint8_t>& set, int cols, int rows) {
    std::vector<TexelRect> out;     // in tiles
    std::vector<size_t> open;       // rectangles ending at the previous row
    for (int r = 0; r < rows; ++r) {
        std::vector<size_t> next;
        for (int c = 0; c < cols;) {
            if (!set[static_cast<size_t>(r) * cols + c]) {
                ++c;
                continue;
            }
            int e = c;
            while (e < cols && set[static_cast<size_t>(r) * cols + e]) ++e;
            auto same = std::find_if(open.begin(), open.end(), [&](size_t i) { return out[i].x0 == c && out[i].x1 == e; });
            if (same != open.end()) {
                out[*same].y1 = r + 1;
                next.push_back(*same);
            } else {
                out.push_back({c, r, e, r + 1});
                next.push_back(out.size() - 1);
            }
            c = e;
        }
        open = std::move(next);
    }
    return out;
}

}  // namespace

TextureCoverage TextureCoverage::of(const Image& image) {
    TextureCoverage cov;
    if (image.empty()) return cov;
    const int w = image.width, h = image.height;
    const int cols = (w + kTile - 1) / kTile, rows = (h + kTile - 1) / kTile;
    std::vector<uint8_t> solid(static_cast<size_t>(cols) * rows, 1), shown(static_cast<size_t>(cols) * rows, 0);
    for (int y = 0; y < h; ++y) {
        const uint8_t* px = image.at(0, y);
        const size_t row = static_cast<size_t>(y / kTile) * cols;
        for (int x = 0; x < w; ++x) {
            const uint8_t a = px[x * 4 + 3];
            const size_t t = row + x / kTile;
            if (a != 255) solid[t] = 0;
            if (a != 0) shown[t] = 1;
        }
    }
    auto toTexels = [&](TexelRect r, int grow) {
        return TexelRect{std::max(0, r.x0 * kTile - grow), std::max(0, r.y0 * kTile - grow),
                         std::min(w, r.x1 * kTile + grow), std::min(h, r.y1 * kTile + grow)};
    };
    for (const TexelRect& r : rectsOf(solid, cols, rows)) {
        // Partial tiles at the right and bottom edges are solid only as far as the picture goes.
        TexelRect t = toTexels(r, -1);
        if (!t.empty()) cov.solid_.push_back(t);
    }
    for (const TexelRect& r : rectsOf(shown, cols, rows)) cov.shown_.push_back(toTexels(r, 1));
    return cov;
}

}  // namespace engine
