// What a node needs to add itself to the frame: the draw list, the backend for textures,
// and the mapping from design units (y up) to window pixels (y down).
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/render/AtlasPage.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {

class DrawContext {
public:
    // viewBottomPx: the window row of the view's bottom edge; marginX: its left edge.
    DrawContext(DrawList& list, RenderBackend* backend, float scale, float viewBottomPx, float marginX = 0)
        : list_(list), backend_(backend), scale_(scale), viewHeightPx_(viewBottomPx), marginX_(marginX) {}

    // Window pixel of a design-unit world point.
    void toWindow(const Vec2& p, float& x, float& y) const {
        x = p.x * scale_ + marginX_;
        y = viewHeightPx_ - p.y * scale_;
    }
    // The backend texture of t (0 with no backend: the list still records the geometry).
    TextureHandle handleOf(Texture* t);
    // A quad of local rectangle r under transform m, with texture coordinates uv (u0,v0 top-left
    // of the picture, u1,v1 bottom-right) and one colour.
    void addQuad(Texture* t, BlendFunc blend, const Affine& m, const Rect& r, float u0, float v0, float u1,
                 float v1, Color4B color, bool rotatedUV = false);
    // One node's whole share when it is a single picture quad (a sprite): the same list as
    // beginItem(), addQuad() and endItem() make, without their general bookkeeping. Inline,
    // since a frame may hold thousands of sprites.
    // Reserved: DrawList::reserveQuads() made room for it.
    template <bool Reserved = false>
    ENGINE_ALWAYS_INLINE void addPictureItem(Texture* t, BlendFunc blend, const Affine& m, const Rect& r, float u0, float v0, float u1,
                        float v1, Color4B color, bool rotatedUV) {
        const TextureHandle h = backend_ ? t->handle(*backend_) : 1;
        if (!h) return;
        DrawItem& item = Reserved ? *list_.items.growReserved(1) : *list_.items.grow(1);
        item.firstIndex = static_cast<uint32_t>(list_.indices.size());
        item.firstVertex = static_cast<uint32_t>(list_.vertices.size());
        item.indexCount = 6;
        item.vertexCount = 4;
        item.quads = 1;
        item.plain = false;
        Vertex* q = list_.newQuad<Reserved>(h, blend);
        writeQuad(q, t, m, r, u0, v0, u1, v1, rotatedUV);
        if (rotatedUV) {
            item.coverage = nullptr;
            item.solidBlend = false;
            item.uToTexel = item.vToTexel = item.texelX = item.texelY = 0;
        } else {
            describePicture(item, t, blend, color, q);
        }
        // The colour last: its bytes may alias anything, so every store after it reloads.
        writeColor(q, color);
    }
    DrawList& list() { return list_; }
    // Brackets what one node adds, so the list knows each node's share (for the occlusion pass).
    void beginItem();
    void endItem();
    // Whether some item so far is an upright solid picture (or an opaque colour layer) that may
    // hide what is under it.
    bool hasSolidItems() const { return solidItems_; }
    float scale() const { return scale_; }

private:
    // The four corners of a quad, written in place (bottom-left, bottom-right, top-right,
    // top-left), texture coordinates on the picture's page when it shares one.
    ENGINE_ALWAYS_INLINE void writeQuad(Vertex* q, Texture* t, const Affine& m, const Rect& r, float u0, float v0, float u1, float v1,
                   bool rotatedUV) const {
        // Everything is read into locals before the first store: the stores are floats, which
        // the compiler must otherwise assume may change the transform or the mapping.
        const float x0 = r.getMinX(), y0 = r.getMinY(), x1 = r.getMaxX(), y1 = r.getMaxY();
        float cu0 = u0, cv0 = v0, cu1 = u1, cv1 = v1;
        if (t && t->getPage()) {
            cu0 = t->drawnU(u0);
            cu1 = t->drawnU(u1);
            cv0 = t->drawnV(v0);
            cv1 = t->drawnV(v1);
        }
        // The four corners at once, lane by lane the very operations of Affine::apply and
        // toWindow (a * x + c * y + tx, then x * scale + margin), so the same numbers.
        using F4 = float __attribute__((vector_size(16)));
        const Affine mm = m;
        const F4 xs = {x0, x1, x1, x0}, ys = {y0, y0, y1, y1};
        const F4 px = mm.a * xs + mm.c * ys + mm.tx, py = mm.b * xs + mm.d * ys + mm.ty;
        const F4 wx = px * scale_ + marginX_, wy = viewHeightPx_ - py * scale_;
        for (int k = 0; k < 4; ++k) {
            q[k].x = wx[k];
            q[k].y = wy[k];
        }
        if (rotatedUV) {
            // The frame is stored turned 90 degrees anticlockwise in the sheet.
            q[0].u = cu0; q[0].v = cv0;
            q[1].u = cu0; q[1].v = cv1;
            q[2].u = cu1; q[2].v = cv1;
            q[3].u = cu1; q[3].v = cv0;
        } else {
            q[0].u = cu0; q[0].v = cv1;
            q[1].u = cu1; q[1].v = cv1;
            q[2].u = cu1; q[2].v = cv0;
            q[3].u = cu0; q[3].v = cv0;
        }
    }
    // Each corner's colour as one 32-bit store (byte by byte it is four).
    ENGINE_ALWAYS_INLINE static void writeColor(Vertex* q, Color4B color) {
        uint32_t packed;
        std::memcpy(&packed, &color, sizeof packed);
        for (int k = 0; k < 4; ++k) std::memcpy(static_cast<void*>(&q[k].color), &packed, sizeof packed);
    }
    // What the occlusion pass needs of an upright picture quad drawn as an item's only quad.
    // q: the quad's corners, as written. Inline: asked for every drawn picture each frame.
    ENGINE_ALWAYS_INLINE void describePicture(DrawItem& item, Texture* t, BlendFunc blend, Color4B color,
                                              const Vertex* q) {
        item.coverage = t->coverage();
        if (t->getPage()) {
            item.uToTexel = static_cast<float>(t->getPage()->width());
            item.vToTexel = static_cast<float>(t->getPage()->height());
            item.texelX = static_cast<float>(t->getPageX());
            item.texelY = static_cast<float>(t->getPageY());
        } else {
            item.uToTexel = static_cast<float>(t->getPixelsWide());
            item.vToTexel = static_cast<float>(t->getPixelsHigh());
            item.texelX = item.texelY = 0;
        }
        item.solidBlend = blend == BlendFunc::ALPHA && color.a == 255;
        if (item.coverage && item.solidBlend && t->hasSolidParts() && upright(q)) solidItems_ = true;
    }
    // Whether a quad's sides lie along the window's axes: only such a solid picture can hide
    // anything (the occlusion pass is skipped in a frame with none).
    static bool upright(const Vertex* q) {
        return q[0].y == q[1].y && q[2].y == q[3].y && q[0].x == q[3].x && q[1].x == q[2].x;
    }

    DrawList& list_;
    RenderBackend* backend_;
    float scale_, viewHeightPx_, marginX_;
    bool inItem_ = false, solidItems_ = false;
    DrawItem item_;  // the node's share being built, added to the list at endItem()
};

}  // namespace engine
