// SDL's software renderer's reading of upright quads.
#include "engine/backend/SdlCopyCuts.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/SdlRenderBackend.h"

namespace engine {

bool SdlCopyCuts::readCopy(const Vertex (&q)[4], int texW, int texH, CopyRect& src, CopyRect& dst) const {
    if (!readRect(q, texW, texH, src, dst)) return false;
    if (texW <= 0 || texH <= 0) return true;
    // Mirrored or empty copies go other ways; texels outside the texture are clipped off.
    return src.w > 0 && src.h > 0 && src.x >= 0 && src.y >= 0 && src.x + src.w <= texW && src.y + src.h <= texH;
}

bool SdlCopyCuts::readRect(const Vertex (&q)[4], int texW, int texH, CopyRect& src, CopyRect& dst) {
    // An upright rectangle of one colour, its top-left corner a and bottom-right b.
    const Vertex* a = &q[0];
    const Vertex* b = &q[0];
    for (const Vertex& p : q) {
        if (!(p.color == q[0].color)) return false;
        if (p.x <= a->x && p.y <= a->y) a = &p;
        if (p.x >= b->x && p.y >= b->y) b = &p;
    }
    for (const Vertex& p : q)
        if ((p.x != a->x && p.x != b->x) || (p.y != a->y && p.y != b->y)) return false;
    if (a->x == b->x || a->y == b->y) return false;
    // The same float operations as the renderer's, so the same whole numbers.
    const float w = b->x - a->x, h = b->y - a->y;
    dst = {static_cast<int>(a->x), static_cast<int>(a->y), static_cast<int>(w), static_cast<int>(h)};
    if (texW <= 0 || texH <= 0) {
        dst.w = std::max(dst.w, 1);
        dst.h = std::max(dst.h, 1);
        return true;
    }
    const float fw = static_cast<float>(texW), fh = static_cast<float>(texH);
    src.x = static_cast<int>(a->u * fw);
    src.y = static_cast<int>(a->v * fh);
    src.w = static_cast<int>(b->u * fw - static_cast<float>(src.x));
    src.h = static_cast<int>(b->v * fh - static_cast<float>(src.y));
    return dst.w > 0 && dst.h > 0 && src.w != 0 && src.h != 0;
}

void SdlCopyCuts::makeQuad(const CopyRect& src, const CopyRect& dst, int texW, int texH, Color4B color,
                           Vertex (&q)[4]) const {
    const float x0 = static_cast<float>(dst.x), x1 = static_cast<float>(dst.x + dst.w);
    const float y0 = static_cast<float>(dst.y), y1 = static_cast<float>(dst.y + dst.h);
    // Texture coordinates in the middle of the texel, so that cut towards zero they give it
    // back whatever the float rounding; the far side of the texture is 1 exactly (the renderer
    // refuses a call with any coordinate past 1).
    auto at = [](int texel, int size) {
        return texel >= size ? 1.0f : static_cast<float>((texel + 0.5) / size);
    };
    float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    if (texW > 0 && texH > 0) {
        u0 = at(src.x, texW);
        u1 = at(src.x + src.w, texW);
        v0 = at(src.y, texH);
        v1 = at(src.y + src.h, texH);
    }
    // Bottom-left, bottom-right, top-right, top-left on screen (y down).
    q[0] = {x0, y1, color, u0, v1};
    q[1] = {x1, y1, color, u1, v1};
    q[2] = {x1, y0, color, u1, v0};
    q[3] = {x0, y0, color, u0, v0};
}

void SdlCopyCuts::beginFrame() const { backend_->beginScaledFrame(); }

bool SdlCopyCuts::moveQuad(TextureHandle tex, int texW, int texH, Vertex (&q)[4], TextureHandle& to) const {
    if (texW <= 0 || texH <= 0) return false;
    CopyRect src, dst;
    if (readRect(q, texW, texH, src, dst) && (src.w < 0 || src.h < 0) && std::abs(src.w) == dst.w &&
        std::abs(src.h) == dst.h)
        return false;  // mirrored at its own size
    // The whole texels the renderer reads at the corners, and the rectangle they span.
    const float fw = static_cast<float>(texW), fh = static_cast<float>(texH);
    int tx[4], ty[4];
    for (int k = 0; k < 4; ++k) {
        tx[k] = static_cast<int>(q[k].u * fw);
        ty[k] = static_cast<int>(q[k].v * fh);
    }
    const CopyRect texels{*std::min_element(tx, tx + 4), *std::min_element(ty, ty + 4),
                          *std::max_element(tx, tx + 4) - *std::min_element(tx, tx + 4),
                          *std::max_element(ty, ty + 4) - *std::min_element(ty, ty + 4)};
    if (texels.x < 0 || texels.y < 0 || texels.w <= 0 || texels.h <= 0) return false;
    ScaledCopy kept;
    if (!backend_->scaledCopy(tex, texels, texels.w, texels.h, kept)) return false;
    // On a page of a power of two, the new coordinates are exact.
    for (int k = 0; k < 4; ++k) {
        q[k].u = static_cast<float>(tx[k] - texels.x + kept.x) / static_cast<float>(kept.texW);
        q[k].v = static_cast<float>(ty[k] - texels.y + kept.y) / static_cast<float>(kept.texH);
    }
    to = kept.texture;
    return true;
}

bool SdlCopyCuts::scaledCopy(TextureHandle tex, const CopyRect& src, int w, int h, ScaledCopy& out) const {
    return backend_->scaledCopy(tex, src, w, h, out);
}

}  // namespace engine
