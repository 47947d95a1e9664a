// Adding geometry to the frame.
#include "engine/render/DrawContext.h"

#include "engine/render/Texture.h"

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
    Vec2 corners[4] = {{r.getMinX(), r.getMinY()}, {r.getMaxX(), r.getMinY()}, {r.getMaxX(), r.getMaxY()},
                       {r.getMinX(), r.getMaxY()}};
    // Texture coordinates of bottom-left, bottom-right, top-right, top-left.
    float uv[4][2] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    if (rotatedUV) {
        // The frame is stored turned 90 degrees anticlockwise in the sheet.
        float rot[4][2] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
        for (int i = 0; i < 4; ++i) { uv[i][0] = rot[i][0]; uv[i][1] = rot[i][1]; }
    }
    Vertex q[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 w = m.apply(corners[i]);
        toWindow(w, q[i].x, q[i].y);
        q[i].u = uv[i][0];
        q[i].v = uv[i][1];
        q[i].color = color;
    }
    list_.addQuad(h, blend, q);
}

}  // namespace engine
