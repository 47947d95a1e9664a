// Render textures: CPU composition of sprites into premultiplied pixels, the zero-byte
// count, and the straight-alpha copy shown on screen.
#include "engine/nodes/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCoverage.h"

namespace engine {
namespace {
// Layers larger than this on a side are refused (a bad size, not a real layer).
constexpr int kMaxSide = 16384;

// a * b / 255, rounded, for bytes.
inline uint32_t mul255(uint32_t a, uint32_t b) {
    uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

inline uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The weight (0..255) a blend factor gives, from the source and destination alpha.
inline uint32_t factorWeight(BlendFactor f, uint32_t sa, uint32_t da) {
    switch (f) {
        case BlendFactor::Zero: return 0;
        case BlendFactor::One: return 255;
        case BlendFactor::SrcAlpha: return sa;
        case BlendFactor::OneMinusSrcAlpha: return 255 - sa;
        case BlendFactor::DstAlpha: return da;
        case BlendFactor::OneMinusDstAlpha: return 255 - da;
    }
    return 0;
}

enum class BlendPath { Alpha, Additive, Erase, General };

BlendPath pathOf(BlendFunc b) {
    if (b == BlendFunc::ALPHA) return BlendPath::Alpha;
    if (b == BlendFunc::ADDITIVE) return BlendPath::Additive;
    if (b == BlendFunc::ERASE) return BlendPath::Erase;
    return BlendPath::General;
}

// One source pixel (straight colour already tinted, alpha with opacity) onto a premultiplied
// destination pixel. The source factor scales the straight colour, so SrcAlpha gives the
// premultiplied source; the alpha channel takes the source alpha once (src-over alpha).
inline void blendPixel(BlendPath path, BlendFunc func, const uint32_t s[4], uint8_t* d) {
    uint32_t sa = s[3];
    switch (path) {
        case BlendPath::Erase: {
            uint32_t keep = 255 - sa;
            for (int i = 0; i < 4; ++i) d[i] = static_cast<uint8_t>(mul255(d[i], keep));
            return;
        }
        case BlendPath::Alpha: {
            uint32_t keep = 255 - sa;
            for (int i = 0; i < 3; ++i) d[i] = static_cast<uint8_t>(std::min(255u, mul255(s[i], sa) + mul255(d[i], keep)));
            d[3] = static_cast<uint8_t>(std::min(255u, sa + mul255(d[3], keep)));
            return;
        }
        case BlendPath::Additive: {
            for (int i = 0; i < 3; ++i) d[i] = static_cast<uint8_t>(std::min(255u, mul255(s[i], sa) + d[i]));
            d[3] = static_cast<uint8_t>(std::min(255u, sa + d[3]));
            return;
        }
        case BlendPath::General: {
            uint32_t da = d[3];
            uint32_t fs = factorWeight(func.src, sa, da), fd = factorWeight(func.dst, sa, da);
            uint32_t fsAlpha = func.src == BlendFactor::SrcAlpha ? 255 : fs;
            for (int i = 0; i < 3; ++i) d[i] = static_cast<uint8_t>(std::min(255u, mul255(s[i], fs) + mul255(d[i], fd)));
            d[3] = static_cast<uint8_t>(std::min(255u, mul255(sa, fsAlpha) + mul255(da, fd)));
            return;
        }
    }
}

int gRenderTextureCount = 0;
}  // namespace

RenderTexture* RenderTexture::create(int w, int h) { return createNode<RenderTexture>(w, h); }

RenderTexture::~RenderTexture() {
    if (display_) display_->release();
}

bool RenderTexture::init(int w, int h) {
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        Log::error("render", "render texture of " + std::to_string(w) + " x " + std::to_string(h) + " refused");
        return false;
    }
    anchor_ = Vec2(0.5f, 0.5f);
    setContentSize(Size(static_cast<float>(w), static_cast<float>(h)));
    pixels_.width = w;
    pixels_.height = h;
    pixels_.pixels.assign(static_cast<size_t>(w) * h * 4, 0);
    Image shown = pixels_;
    display_ = Texture::createWithImage(std::move(shown), "<render texture " + std::to_string(++gRenderTextureCount) + ">");
    display_->retain();
    return true;
}

void RenderTexture::markChanged(int x0, int y0, int x1, int y1) {
    if (dirtyX1_ <= dirtyX0_ || dirtyY1_ <= dirtyY0_) {
        dirtyX0_ = x0; dirtyY0_ = y0; dirtyX1_ = x1; dirtyY1_ = y1;
        return;
    }
    dirtyX0_ = std::min(dirtyX0_, x0);
    dirtyY0_ = std::min(dirtyY0_, y0);
    dirtyX1_ = std::max(dirtyX1_, x1);
    dirtyY1_ = std::max(dirtyY1_, y1);
}

void RenderTexture::clear(float r, float g, float b, float a) {
    uint8_t alpha = toByte(a);
    // Stored premultiplied.
    uint8_t px[4] = {static_cast<uint8_t>(mul255(toByte(r), alpha)), static_cast<uint8_t>(mul255(toByte(g), alpha)),
                     static_cast<uint8_t>(mul255(toByte(b), alpha)), alpha};
    uint8_t* p = pixels_.pixels.data();
    size_t n = pixels_.pixels.size() / 4;
    if (px[0] == 0 && px[1] == 0 && px[2] == 0 && px[3] == 0) {
        std::memset(p, 0, pixels_.pixels.size());
    } else {
        for (size_t i = 0; i < n; ++i) std::memcpy(p + i * 4, px, 4);
    }
    markChanged(0, 0, pixels_.width, pixels_.height);
}

void RenderTexture::begin() { drawing_ = true; }

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

void RenderTexture::end() { drawing_ = false; }

void RenderTexture::drawNode(Sprite* sprite) {
    if (!sprite || !sprite->isVisible() || !sprite->getTexture()) return;
    const Image& src = sprite->getTexture()->getImage();
    if (src.empty()) return;
    Rect pic;
    float u0, v0, u1, v1;
    bool rotated;
    sprite->getQuad(pic, u0, v0, u1, v1, rotated);
    float pw = pic.size.width, ph = pic.size.height;
    if (pw <= 0 || ph <= 0) return;
    Affine toLayer = sprite->getNodeToParentTransform();
    if (toLayer.a * toLayer.d - toLayer.b * toLayer.c == 0) return;  // scaled to nothing

    const int W = pixels_.width, H = pixels_.height;
    // Pixel (column, row) -> its centre in layer coordinates -> the sprite's space -> fractions
    // across the picture (0..1, y up) -> texel coordinates of the source image.
    Affine pixelToLayer{1, 0, 0, -1, 0.5f, static_cast<float>(H) - 0.5f};
    Affine localToFraction{1 / pw, 0, 0, 1 / ph, -pic.origin.x / pw, -pic.origin.y / ph};
    Affine toFraction = localToFraction * toLayer.inverse() * pixelToLayer;
    float tw = static_cast<float>(src.width), th = static_cast<float>(src.height);
    Affine fractionToTexel = rotated ? Affine{0, (v1 - v0) * th, (u1 - u0) * tw, 0, u0 * tw, v0 * th}
                                     : Affine{(u1 - u0) * tw, 0, 0, (v0 - v1) * th, u0 * tw, v1 * th};
    Affine toTexel = fractionToTexel * toFraction;
    // The texels the picture may use, so rounding at its edges never reads a neighbour frame.
    int texX0 = std::clamp(static_cast<int>(std::floor(std::min(u0, u1) * tw + 0.5f)), 0, src.width - 1);
    int texX1 = std::clamp(static_cast<int>(std::ceil(std::max(u0, u1) * tw - 0.5f)) - 1, texX0, src.width - 1);
    int texY0 = std::clamp(static_cast<int>(std::floor(std::min(v0, v1) * th + 0.5f)), 0, src.height - 1);
    int texY1 = std::clamp(static_cast<int>(std::ceil(std::max(v0, v1) * th - 0.5f)) - 1, texY0, src.height - 1);

    // Only the pixels under the sprite's transformed box.
    Rect box = toLayer.applyToRect(pic);
    int c0 = std::max(0, static_cast<int>(std::floor(box.getMinX())));
    int c1 = std::min(W, static_cast<int>(std::ceil(box.getMaxX())));
    int r0 = std::max(0, static_cast<int>(std::floor(static_cast<float>(H) - box.getMaxY())));
    int r1 = std::min(H, static_cast<int>(std::ceil(static_cast<float>(H) - box.getMinY())));
    if (c0 >= c1 || r0 >= r1) return;

    Color3B tint = sprite->getDisplayedColor();
    uint32_t opacity = sprite->getDisplayedOpacity();
    bool white = tint == Color3B::WHITE;
    BlendFunc func = sprite->getBlendFunc();
    BlendPath path = pathOf(func);
    // Alpha-weighted blends leave the destination alone where the source is transparent.
    bool skipClear = path != BlendPath::General;
    bool changed = false;

    if (eraseByRuns_ && path == BlendPath::Erase && toFraction.b == 0 && toFraction.c == 0 && toTexel.b == 0 && toTexel.c == 0) {
        const TextureCoverage* coverage = sprite->getTexture()->coverage();  // null: edited in place
        if (eraseUpright(src, toFraction, toTexel, opacity, c0, r0, c1, r1, texX0, texX1, texY0, texY1,
                         coverage ? coverage->serial() : 0))
            markChanged(c0, r0, c1, r1);
        return;
    }
    for (int row = r0; row < r1; ++row) {
        float fr = static_cast<float>(row);
        float fx0 = toFraction.c * fr + toFraction.tx, fy0 = toFraction.d * fr + toFraction.ty;
        // The columns where both fractions lie in [0, 1), widened by one for rounding; the
        // test inside the loop decides exactly.
        float lo = static_cast<float>(c0), hi = static_cast<float>(c1);
        auto narrow = [&lo, &hi](float f0, float df) {
            if (df == 0) {
                if (!(f0 >= 0 && f0 < 1)) hi = lo;
                return;
            }
            float a = -f0 / df, b = (1 - f0) / df;
            lo = std::max(lo, std::min(a, b) - 1);
            hi = std::min(hi, std::max(a, b) + 1);
        };
        narrow(fx0, toFraction.a);
        narrow(fy0, toFraction.b);
        if (lo >= hi) continue;
        int start = std::max(c0, static_cast<int>(lo)), stop = std::min(c1, static_cast<int>(hi) + 1);
        float cs = static_cast<float>(start);
        float fx = fx0 + toFraction.a * cs, fy = fy0 + toFraction.b * cs;
        float tx = toTexel.c * fr + toTexel.tx + toTexel.a * cs;
        float ty = toTexel.d * fr + toTexel.ty + toTexel.b * cs;
        uint8_t* dst = pixels_.at(start, row);
        for (int col = start; col < stop; ++col, dst += 4, fx += toFraction.a, fy += toFraction.b, tx += toTexel.a,
                 ty += toTexel.b) {
            if (!(fx >= 0 && fx < 1 && fy >= 0 && fy < 1)) continue;
            // Texel coordinates are not negative here (up to rounding, which the clamp takes),
            // so truncation is the floor.
            int sx = std::clamp(static_cast<int>(tx), texX0, texX1);
            int sy = std::clamp(static_cast<int>(ty), texY0, texY1);
            const uint8_t* s = src.at(sx, sy);
            uint32_t sa = mul255(s[3], opacity);
            if (sa == 0 && skipClear) continue;
            uint32_t px[4] = {s[0], s[1], s[2], sa};
            if (!white) {
                px[0] = mul255(px[0], tint.r);
                px[1] = mul255(px[1], tint.g);
                px[2] = mul255(px[2], tint.b);
            }
            blendPixel(path, func, px, dst);
            changed = true;
        }
    }
    if (changed) markChanged(c0, r0, c1, r1);
}

bool RenderTexture::eraseUpright(const Image& src, const Affine& toFraction, const Affine& toTexel, uint32_t opacity,
                                 int c0, int r0, int c1, int r1, int texX0, int texX1, int texY0, int texY1,
                                 uint64_t picture) {
    // Upright and not turned in its sheet: every row reads the same texel columns, with the
    // same float steps as the general loop, so each pixel gets the very same weight. The
    // columns' texels are worked out once; the weights once for each texel row, as runs:
    // wholly erased (cleared at once), left alone (skipped), or scaled pixel by pixel.
    const float fx0 = toFraction.tx;
    float lo = static_cast<float>(c0), hi = static_cast<float>(c1);
    if (toFraction.a == 0) {
        if (!(fx0 >= 0 && fx0 < 1)) return false;
    } else {
        const float a = -fx0 / toFraction.a, b = (1 - fx0) / toFraction.a;
        lo = std::max(lo, std::min(a, b) - 1);
        hi = std::min(hi, std::max(a, b) + 1);
    }
    if (lo >= hi) return false;
    const int start = std::max(c0, static_cast<int>(lo)), stop = std::min(c1, static_cast<int>(hi) + 1);
    if (start >= stop) return false;
    const float cs = static_cast<float>(start);
    eraseTexel_.resize(static_cast<size_t>(stop - start));
    {
        float fx = fx0 + toFraction.a * cs, tx = toTexel.tx + toTexel.a * cs;
        for (int col = start; col < stop; ++col, fx += toFraction.a, tx += toTexel.a)
            eraseTexel_[col - start] = fx >= 0 && fx < 1 ? std::clamp(static_cast<int>(tx), texX0, texX1) : -1;
    }
    eraseKeep_.resize(eraseTexel_.size());
    eraseRuns_.clear();
    // Columns read the texel columns in order (not mirrored): a texel run maps to a run of
    // columns, found from the first column reading each texel column.
    const bool ordered = picture != 0 && toTexel.a > 0;
    if (!ordered) {
        picture = 0;
    } else {
        if (pictureRuns_ != picture) {
            pictureRuns_ = picture;
            pictureRowFirst_.assign(static_cast<size_t>(src.height) + 1, 0);
            pictureRunList_.clear();
            for (int y = 0; y < src.height; ++y) {
                pictureRowFirst_[y] = static_cast<uint32_t>(pictureRunList_.size());
                const uint8_t* t = src.at(0, y);
                for (int x = 0; x < src.width; ++x) {
                    const uint8_t a = t[x * 4 + 3];
                    if (a == 0) continue;
                    const uint8_t kind = a == 255 ? 1 : 2;
                    if (pictureRunList_.size() > pictureRowFirst_[y] && pictureRunList_.back().end == static_cast<uint32_t>(x) &&
                        pictureRunList_.back().kind == kind)
                        ++pictureRunList_.back().end;
                    else
                        pictureRunList_.push_back({static_cast<uint32_t>(x), static_cast<uint32_t>(x + 1), kind});
                }
            }
            pictureRowFirst_[src.height] = static_cast<uint32_t>(pictureRunList_.size());
        }
        // Columns outside the picture (-1) lie only at the ends, the texel columns rise between.
        uint32_t inside = static_cast<uint32_t>(eraseTexel_.size());
        while (inside > 0 && eraseTexel_[inside - 1] < 0) --inside;
        constexpr uint32_t kNone = UINT32_MAX;
        firstColumnAt_.assign(static_cast<size_t>(texX1 - texX0 + 2), kNone);
        firstTexel_ = texX0;
        for (uint32_t k = 0; k < inside; ++k)
            if (eraseTexel_[k] >= 0)
                for (int t = eraseTexel_[k]; t >= texX0 && firstColumnAt_[t - texX0] == kNone; --t)
                    firstColumnAt_[t - texX0] = k;
        for (uint32_t& f : firstColumnAt_)
            if (f == kNone) f = inside;  // texels past the last column's: read by none
    }
    int runsOf = -1;  // the texel row the runs are for
    bool changed = false;
    for (int row = r0; row < r1; ++row) {
        const float fr = static_cast<float>(row);
        const float fy = toFraction.d * fr + toFraction.ty;
        if (!(fy >= 0 && fy < 1)) continue;
        const float ty = toTexel.d * fr + toTexel.ty + toTexel.b * cs;
        const int sy = std::clamp(static_cast<int>(ty), texY0, texY1);
        if (sy != runsOf) {
            runsOf = sy;
            eraseRunsOf(src, sy, opacity, picture);
        }
        uint8_t* line = pixels_.at(start, row);
        for (const EraseRun& run : eraseRuns_) {
            changed = true;
            uint8_t* d = line + static_cast<size_t>(run.begin) * 4;
            if (run.kind == 1) {
                std::memset(d, 0, static_cast<size_t>(run.end - run.begin) * 4);
                continue;
            }
            for (uint32_t k = run.begin; k < run.end; ++k, d += 4) {
                const uint32_t keep = eraseKeep_[k];
                for (int i = 0; i < 4; ++i) d[i] = static_cast<uint8_t>(mul255(d[i], keep));
            }
        }
    }
    return changed;
}

void RenderTexture::eraseRunsOf(const Image& src, int sy, uint32_t opacity, uint64_t picture) {
    eraseRuns_.clear();
    const uint8_t* texels = src.at(0, sy);
    if (!picture) {
        for (size_t k = 0; k < eraseTexel_.size(); ++k) {
            const uint32_t sa = eraseTexel_[k] < 0 ? 0 : mul255(texels[eraseTexel_[k] * 4 + 3], opacity);
            const uint8_t kind = sa == 0 ? 0 : sa == 255 ? 1 : 2;
            eraseKeep_[k] = static_cast<uint8_t>(255 - sa);
            if (kind == 0) continue;
            if (!eraseRuns_.empty() && eraseRuns_.back().end == k && eraseRuns_.back().kind == kind)
                ++eraseRuns_.back().end;
            else
                eraseRuns_.push_back({static_cast<uint32_t>(k), static_cast<uint32_t>(k + 1), kind});
        }
        return;
    }
    // From the picture's runs: each texel run, clipped to the texels the sprite may read, is
    // the columns from the first reading its first texel to the first reading past its last.
    const size_t span = firstColumnAt_.size();  // texel columns texX0 .. texX1 + 1
    const int tx0 = static_cast<int>(firstTexel_), tx1 = tx0 + static_cast<int>(span) - 1;
    for (uint32_t j = pictureRowFirst_[sy]; j < pictureRowFirst_[sy + 1]; ++j) {
        const EraseRun& t = pictureRunList_[j];
        const int a = std::max(static_cast<int>(t.begin), tx0), b = std::min(static_cast<int>(t.end), tx1);
        if (a >= b) continue;
        const uint32_t k0 = firstColumnAt_[a - tx0], k1 = firstColumnAt_[b - tx0];
        if (k0 >= k1) continue;
        uint8_t kind = t.kind;
        if (kind == 1 && opacity != 255) kind = 2;
        if (kind == 2)
            for (uint32_t k = k0; k < k1; ++k)
                eraseKeep_[k] = static_cast<uint8_t>(255 - mul255(texels[eraseTexel_[k] * 4 + 3], opacity));
        if (!eraseRuns_.empty() && eraseRuns_.back().end == k0 && eraseRuns_.back().kind == kind)
            eraseRuns_.back().end = k1;
        else
            eraseRuns_.push_back({k0, k1, kind});
    }
}

size_t RenderTexture::countZeroBytes(const Image& image) {
    const uint8_t* p = image.pixels.data();
    const size_t n = image.pixels.size();
    // Byte counters, one per lane of two 32-byte rows (two sets, so the rows do not wait on
    // each other), each of which may count up to 255 zeros before the counters are added up.
    // Written as plain loops over fixed lanes so that the compiler turns them into vector
    // compares wherever the target has them (a browser build included), without intrinsics.
    constexpr size_t kLanes = 32, kStep = 2 * kLanes, kRoundsPerSum = 255;
    size_t zeros = 0, i = 0;
    while (n - i >= kStep) {
        uint8_t even[kLanes] = {}, odd[kLanes] = {};
        const size_t rounds = std::min((n - i) / kStep, kRoundsPerSum);
        for (size_t r = 0; r < rounds; ++r, i += kStep) {
            for (size_t k = 0; k < kLanes; ++k) even[k] += p[i + k] == 0;
            for (size_t k = 0; k < kLanes; ++k) odd[k] += p[i + kLanes + k] == 0;
        }
        for (size_t k = 0; k < kLanes; ++k) zeros += even[k] + odd[k];
    }
    for (; i < n; ++i) zeros += p[i] == 0;
    return zeros;
}

Texture* RenderTexture::getDisplayTexture() {
    if (dirtyX1_ > dirtyX0_ && dirtyY1_ > dirtyY0_) {
        Image& shown = display_->editImage();
        for (int y = dirtyY0_; y < dirtyY1_; ++y) {
            const uint8_t* s = pixels_.at(dirtyX0_, y);
            uint8_t* d = shown.at(dirtyX0_, y);
            for (int x = dirtyX0_; x < dirtyX1_; ++x, s += 4, d += 4) {
                uint32_t a = s[3];
                if (a == 255 || a == 0) {
                    std::memcpy(d, s, 4);
                    continue;
                }
                for (int i = 0; i < 3; ++i) d[i] = static_cast<uint8_t>(std::min(255u, (s[i] * 255u + a / 2) / a));
                d[3] = static_cast<uint8_t>(a);
            }
        }
        dirtyX0_ = dirtyY0_ = dirtyX1_ = dirtyY1_ = 0;
    }
    return display_;
}

void RenderTexture::draw(DrawContext& ctx, const Affine& toWorld) {
    uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0) return;
    Texture* shown = getDisplayTexture();
    ctx.addQuad(shown, BlendFunc::ALPHA, toWorld, Rect(0, 0, contentSize_.width, contentSize_.height), 0, 0, 1, 1,
                Color4B(getDisplayedColor(), opacity));
}

}  // namespace engine
