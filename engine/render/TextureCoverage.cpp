// Working out a picture's solid and shown rectangles from its alpha, tile by tile.
#include "engine/render/TextureCoverage.h"

#include <atomic>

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

// For solid parts: every run of each row, grown up and down while the rows there hold the
// whole run. The rectangles overlap, so a solid area of changing width (a rounded corner)
// stays covered across its rows instead of splitting into thin bands.
std::vector<TexelRect> tallRectsOf(const std::vector<uint8_t>& set, int cols, int rows) {
    auto at = [&](int r, int c) { return set[static_cast<size_t>(r) * cols + c] != 0; };
    auto holds = [&](int r, int c0, int c1) {
        for (int c = c0; c < c1; ++c)
            if (!at(r, c)) return false;
        return true;
    };
    std::vector<TexelRect> out;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols;) {
            if (!at(r, c)) {
                ++c;
                continue;
            }
            int e = c;
            while (e < cols && at(r, e)) ++e;
            int top = r, bottom = r + 1;
            while (top > 0 && holds(top - 1, c, e)) --top;
            while (bottom < rows && holds(bottom, c, e)) ++bottom;
            const TexelRect t{c, top, e, bottom};
            if (std::none_of(out.begin(), out.end(), [&](const TexelRect& o) {
                    return o.x0 == t.x0 && o.x1 == t.x1 && o.y0 == t.y0 && o.y1 == t.y1;
                }))
                out.push_back(t);
            c = e;
        }
    // Rectangles inside another add nothing.
    std::vector<TexelRect> kept;
    for (size_t i = 0; i < out.size(); ++i) {
        const TexelRect& a = out[i];
        bool inside = false;
        for (size_t j = 0; j < out.size() && !inside; ++j) {
            const TexelRect& b = out[j];
            inside = j != i && b.x0 <= a.x0 && b.y0 <= a.y0 && a.x1 <= b.x1 && a.y1 <= b.y1;
        }
        if (!inside) kept.push_back(a);
    }
    return kept;
}

}  // namespace

TextureCoverage TextureCoverage::of(const Image& image) {
    static std::atomic<uint64_t> serials{0};
    TextureCoverage cov;
    cov.serial_ = ++serials;
    if (image.empty()) return cov;
    const int w = image.width, h = image.height;
    const int cols = (w + kTile - 1) / kTile, rows = (h + kTile - 1) / kTile;
    std::vector<uint8_t> solid(static_cast<size_t>(cols) * rows), shown(static_cast<size_t>(cols) * rows);
    // Each tile is judged with a texel of its neighbours all round (what a filtered sample at
    // its edge reads), so the tiles' union is already safe and needs no shrinking.
    for (int ty = 0; ty < rows; ++ty)
        for (int tx = 0; tx < cols; ++tx) {
            const int x0 = std::max(0, tx * kTile - 1), x1 = std::min(w, tx * kTile + kTile + 1);
            const int y0 = std::max(0, ty * kTile - 1), y1 = std::min(h, ty * kTile + kTile + 1);
            bool allSolid = true, any = false;
            for (int y = y0; y < y1; ++y) {
                const uint8_t* px = image.at(0, y);
                for (int x = x0; x < x1; ++x) {
                    const uint8_t a = px[x * 4 + 3];
                    allSolid = allSolid && a == 255;
                    any = any || a != 0;
                }
            }
            solid[static_cast<size_t>(ty) * cols + tx] = allSolid;
            shown[static_cast<size_t>(ty) * cols + tx] = any;
        }
    auto toTexels = [&](TexelRect r) {
        return TexelRect{r.x0 * kTile, r.y0 * kTile, std::min(w, r.x1 * kTile), std::min(h, r.y1 * kTile)};
    };
    for (const TexelRect& r : tallRectsOf(solid, cols, rows)) cov.solid_.push_back(toTexels(r));
    for (const TexelRect& r : rectsOf(shown, cols, rows)) cov.shown_.push_back(toTexels(r));
    return cov;
}

}  // namespace engine
