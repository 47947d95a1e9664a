// Adding geometry to the frame.
#include "engine/render/DrawContext.h"

#include "engine/render/AtlasPage.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCoverage.h"

namespace engine {

TextureHandle DrawContext::handleOf(Texture* t) {
    if (!t) return 0;
    if (!backend_) return 1;  // no device: record that a texture is used
    return t->handle(*backend_);
}

void DrawContext::addQuad(Texture* t, BlendFunc blend, const Affine& m, const Rect& r, float u0, float v0,
                          float u1, float v1, Color4B color, bool rotatedUV) {
    TextureHandle h = t ? handleOf(t) : 0;
    if (t && !h) return;
    const float x0 = r.getMinX(), y0 = r.getMinY(), x1 = r.getMaxX(), y1 = r.getMaxY();
    // The texture coordinates of the corners, on the picture's page when it shares one.
    float cu0 = u0, cv0 = v0, cu1 = u1, cv1 = v1;
    AtlasPage* page = t ? t->getPage() : nullptr;
    if (page) {
        cu0 = t->drawnU(u0);
        cu1 = t->drawnU(u1);
        cv0 = t->drawnV(v0);
        cv1 = t->drawnV(v1);
    }
    // Written straight into the list. Corners bottom-left, bottom-right, top-right, top-left.
    Vertex* q = list_.newQuad(h, blend);
    toWindow(m.apply({x0, y0}), q[0].x, q[0].y);
    toWindow(m.apply({x1, y0}), q[1].x, q[1].y);
    toWindow(m.apply({x1, y1}), q[2].x, q[2].y);
    toWindow(m.apply({x0, y1}), q[3].x, q[3].y);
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
    for (int k = 0; k < 4; ++k) q[k].color = color;
    if (!inItem_) return;
    DrawItem& item = item_;
    if (++item.quads == 1 && t && !rotatedUV) {
        item.coverage = t->coverage();
        if (page) {
            item.uToTexel = item.vToTexel = AtlasPage::kSize;
            item.texelX = static_cast<float>(t->getPageX());
            item.texelY = static_cast<float>(t->getPageY());
        } else {
            item.uToTexel = static_cast<float>(t->getPixelsWide());
            item.vToTexel = static_cast<float>(t->getPixelsHigh());
            item.texelX = item.texelY = 0;
        }
        item.solidBlend = blend == BlendFunc::ALPHA && color.a == 255;
        if (item.coverage && item.solidBlend && !item.coverage->solid().empty()) solidItems_ = true;
    } else {
        item.coverage = nullptr;
        item.solidBlend = false;
    }
}

void DrawContext::beginItem() {
    item_.firstIndex = static_cast<uint32_t>(list_.indices.size());
    item_.firstVertex = static_cast<uint32_t>(list_.vertices.size());
    item_.quads = 0;
    item_.coverage = nullptr;
    item_.solidBlend = item_.plain = false;
    inItem_ = true;
}

void DrawContext::endItem() {
    inItem_ = false;
    DrawItem& item = item_;
    item.indexCount = static_cast<uint32_t>(list_.indices.size()) - item.firstIndex;
    if (item.indexCount == 0) return;
    item.vertexCount = static_cast<uint32_t>(list_.vertices.size()) - item.firstVertex;
    if (item.indexCount == 6 && item.vertexCount == 4 && list_.batches.back().texture == 0) {
        const Vertex* v = list_.vertices.data() + item.firstVertex;
        item.plain = v[0].color == v[1].color && v[0].color == v[2].color && v[0].color == v[3].color;
        // An opaque colour layer hides what is under it like a solid picture.
        item.solidBlend = item.plain && v[0].color.a == 255 && list_.batches.back().blend == BlendFunc::ALPHA;
        if (item.solidBlend) solidItems_ = true;
    }
    list_.items.push_back(item);
}

}  // namespace engine
