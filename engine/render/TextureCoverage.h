// Where a picture is solid and where it shows anything, as a few rectangles of texels, for
// the occlusion pass: a quad drawn from a solid part hides what lies under it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

// A rectangle of texels [x0, x1) x [y0, y1), rows top-down.
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

class TextureCoverage {
public:
    // Side of the squares the picture is judged by, in texels.
    static constexpr int kTile = 8;

    // Looks at every texel of the image once.
    static TextureCoverage of(const Image& image);

    // Where every texel is fully opaque and so are its neighbours (a filtered sample taken
    // there sees only opaque texels).
    const std::vector<TexelRect>& solid() const { return solid_; }
    // Everything outside these is fully transparent, one texel of filtering included.
    const std::vector<TexelRect>& shown() const { return shown_; }
    // Different for every coverage worked out (copies share it): what the occlusion pass
    // remembers of a picture from one frame to the next.
    uint64_t serial() const { return serial_; }

private:
    std::vector<TexelRect> solid_, shown_;
    uint64_t serial_ = 0;
};

}  // namespace engine
