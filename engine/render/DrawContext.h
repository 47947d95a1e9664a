// What a node needs to add itself to the frame: the draw list, the backend for textures,
// and the mapping from design units (y up) to window pixels (y down).
#pragma once

#include "engine/render/DrawList.h"

namespace engine {

class Texture;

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
    DrawList& list() { return list_; }
    // Brackets what one node adds, so the list knows each node's share (for the occlusion pass).
    void beginItem();
    void endItem();
    // Whether some item so far is an upright solid picture that may hide what is under it.
    bool hasSolidItems() const { return solidItems_; }
    float scale() const { return scale_; }

private:
    DrawList& list_;
    RenderBackend* backend_;
    float scale_, viewHeightPx_, marginX_;
    bool inItem_ = false, solidItems_ = false;
    DrawItem item_;  // the node's share being built, added to the list at endItem()
};

}  // namespace engine
