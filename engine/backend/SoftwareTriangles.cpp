// Textured triangles made safe for SDL's software renderer.
#include "engine/backend/SoftwareTriangles.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace engine {
namespace {

// Splits at most this deep (a triangle then has 1/4^5 of its area): a picture filling a
// 2400 x 1080 window needs two.
constexpr int kMaxSplits = 5;

// The renderer's own reading of a corner: texels cut towards zero, and pixels doubled
// (half-pixel fixed point) after being cut towards zero.
struct Corner {
    int64_t sx, sy, dx, dy;
};

// Cut towards zero as the renderer does, kept inside int first (a wild coordinate, or NaN,
// then reads as unsafe instead of being undefined).
int64_t toInt(float f) {
    constexpr float kFar = 1.0e9f;
    if (!(f > -kFar)) return -static_cast<int64_t>(kFar);
    if (!(f < kFar)) return static_cast<int64_t>(kFar);
    return static_cast<int>(f);
}

Corner corner(const Vertex& v, int texW, int texH) {
    return {toInt(v.u * static_cast<float>(texW)), toInt(v.v * static_cast<float>(texH)), toInt(v.x) * 2,
            toInt(v.y) * 2};
}

bool uprightQuad(const Vertex* v, const int* idx) {
    int corners[4], n = 0;
    for (int k = 0; k < 6; ++k) {
        int j = 0;
        while (j < n && corners[j] != idx[k]) ++j;
        if (j == n) {
            if (n == 4) return false;
            corners[n++] = idx[k];
        }
    }
    if (n != 4) return false;
    // Every corner shares its x with one other corner and its y with another.
    for (int a = 0; a < 4; ++a) {
        int sameX = 0, sameY = 0;
        for (int b = 0; b < 4; ++b) {
            if (a == b) continue;
            sameX += v[corners[a]].x == v[corners[b]].x;
            sameY += v[corners[a]].y == v[corners[b]].y;
        }
        if (sameX != 1 || sameY != 1) return false;
    }
    return true;
}

}  // namespace

bool SoftwareTriangles::safe(const Vertex& a, const Vertex& b, const Vertex& c, int texW, int texH) {
    const Corner p = corner(a, texW, texH), q = corner(b, texW, texH), r = corner(c, texW, texH);
    const int64_t area = std::llabs((q.dx - p.dx) * (r.dy - p.dy) - (q.dy - p.dy) * (r.dx - p.dx));
    if (area > INT_MAX) return false;
    return std::llabs(r.sx) * area <= INT_MAX && std::llabs(r.sy) * area <= INT_MAX;
}

bool SoftwareTriangles::prepare(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                                int texW, int texH) {
    const bool quads = indexCount % 6 == 0;
    // Triangles of upright quads are left as they are: the renderer copies those.
    auto drawnAsCopy = [&](int i) { return quads && uprightQuad(vertices, indices + (i - i % 6)); };
    bool allSafe = true;
    for (int i = 0; i + 2 < indexCount && allSafe; i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
        allSafe = safe(vertices[a], vertices[b], vertices[c], texW, texH) || drawnAsCopy(i);
    }
    if (allSafe) return false;
    texW_ = texW;
    texH_ = texH;
    vertices_.assign(vertices, vertices + vertexCount);
    indices_.clear();
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
        if (drawnAsCopy(i))
            indices_.insert(indices_.end(), {a, b, c});
        else
            add(a, b, c, 0);
    }
    return true;
}

void SoftwareTriangles::add(int a, int b, int c, int depth) {
    for (int k : {a, b, c}) {
        const Vertex& p = vertices_[k];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.u) || !std::isfinite(p.v)) return;
    }
    // The same triangle with another corner last draws the same pixels.
    const int orders[3][3] = {{a, b, c}, {b, c, a}, {c, a, b}};
    for (const auto& o : orders)
        if (safe(vertices_[o[0]], vertices_[o[1]], vertices_[o[2]], texW_, texH_)) {
            indices_.insert(indices_.end(), {o[0], o[1], o[2]});
            return;
        }
    if (depth >= kMaxSplits) return;  // left out rather than read outside the texture
    auto middle = [&](int i, int j) {
        const Vertex &p = vertices_[i], &q = vertices_[j];
        Vertex m;
        m.x = (p.x + q.x) * 0.5f;
        m.y = (p.y + q.y) * 0.5f;
        m.u = (p.u + q.u) * 0.5f;
        m.v = (p.v + q.v) * 0.5f;
        m.color = Color4B(static_cast<uint8_t>((p.color.r + q.color.r) / 2), static_cast<uint8_t>((p.color.g + q.color.g) / 2),
                          static_cast<uint8_t>((p.color.b + q.color.b) / 2), static_cast<uint8_t>((p.color.a + q.color.a) / 2));
        vertices_.push_back(m);
        return static_cast<int>(vertices_.size()) - 1;
    };
    const int ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
    add(a, ab, ca, depth + 1);
    add(ab, b, bc, depth + 1);
    add(ca, bc, c, depth + 1);
    add(ab, bc, ca, depth + 1);
}

}  // namespace engine
