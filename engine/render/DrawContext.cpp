// Adding geometry to the frame.
#include "engine/render/DrawContext.h"

#include "engine/render/Texture.h"

namespace engine {

// Turns quads into vertices of the frame's draw list and, between beginItem() and endItem(),
// gathers a DrawItem describing them. The item remembers where its indices and vertices start, and
// endItem() gets the counts from how far the lists have grown.
TextureHandle DrawContext::handleOf(Texture* t) {
    if (!t) return 0;
    if (!backend_) return 1;  // no device: record that a texture is used
    return t->handle(*backend_);
}

void DrawContext::addQuad(Texture* t, BlendFunc blend, const Affine& m, const Rect& r, float u0, float v0,
                          float u1, float v1, Color4B color, bool rotatedUV) {
    TextureHandle h = t ? handleOf(t) : 0;
    // Leaves before newQuad(), so a texture with no device handle adds no geometry.
    if (t && !h) return;
    Vertex* q = list_.newQuad(h, blend);
    writeQuad(q, t, m, r, u0, v0, u1, v1, rotatedUV);
    writeColor(q, color);
    if (!inItem_) return;
    DrawItem& item = item_;
    // Only an item made of a single textured, unturned quad is described as a picture; a second
    // quad withdraws the coverage and solidity recorded for the first.
    if (++item.quads == 1 && t && !rotatedUV) {
        describePicture(item, t, blend, color, q);
    } else {
        item.coverage = nullptr;
        item.solidBlend = false;
    }
}

void DrawContext::beginItem() {
    item_ = DrawItem{};
    item_.firstIndex = static_cast<uint32_t>(list_.indices.size());
    item_.firstVertex = static_cast<uint32_t>(list_.vertices.size());
    inItem_ = true;
}

void DrawContext::endItem() {
    inItem_ = false;
    DrawItem& item = item_;
    item.indexCount = static_cast<uint32_t>(list_.indices.size()) - item.firstIndex;
    // An item that added nothing isn't recorded.
    if (item.indexCount == 0) return;
    item.vertexCount = static_cast<uint32_t>(list_.vertices.size()) - item.firstVertex;
    // Six indices and four vertices mean one quad, and the last batch is the one it went into;
    // texture 0 marks it as untextured.
    if (item.indexCount == 6 && item.vertexCount == 4 && list_.batches.back().texture == 0) {
        const Vertex* v = list_.vertices.data() + item.firstVertex;
        item.plain = v[0].color == v[1].color && v[0].color == v[2].color && v[0].color == v[3].color;
        // An opaque colour layer hides what is under it like a solid picture.
        item.solidBlend = item.plain && v[0].color.a == 255 && list_.batches.back().blend == BlendFunc::ALPHA;
        if (item.solidBlend && upright(v)) solidItems_ = true;
    }
    list_.items.push_back(item);
}

}  // namespace engine
