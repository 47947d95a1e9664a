// Scenes and layers.
#include "engine/nodes/Layer.h"

#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/render/DrawContext.h"

namespace engine {

// Sets up scenes and layers at the window's design size and draws the coloured ones. The
// LayerColor init() overloads feed into one another and end in the one that takes a size, which
// LayerGradient also reaches before adding its second colour. A flat layer goes through the
// context's addQuad() with a single colour, while a gradient builds its own four vertices.
Scene* Scene::create() { return createNode<Scene>(); }

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

Layer* Layer::create() { return createNode<Layer>(); }

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

LayerColor* LayerColor::create() { return createNode<LayerColor>(); }
LayerColor* LayerColor::create(const Color4B& c) { return createNode<LayerColor>(c); }
LayerColor* LayerColor::create(const Color4B& c, float w, float h) { return createNode<LayerColor>(c, w, h); }

// Fully transparent, so draw() skips the layer until its opacity is raised.
bool LayerColor::init() { return init(Color4B(0, 0, 0, 0)); }

bool LayerColor::init(const Color4B& c) {
    Size s = Director::getInstance().getWinSize();
    return init(c, s.width, s.height);
}

bool LayerColor::init(const Color4B& c, float w, float h) {
    Layer::init();
    // Replaces the window size that Layer::init() has just set, so the order matters.
    setContentSize(Size(w, h));
    color_ = Color3B(c.r, c.g, c.b);
    opacity_ = c.a;
    return true;
}

void LayerColor::draw(DrawContext& ctx, const Affine& m) {
    uint8_t o = getDisplayedOpacity();
    if (o == 0) return;
    // No texture: the quad is filled with the colour alone.
    ctx.addQuad(nullptr, blend_, m, Rect(0, 0, contentSize_.width, contentSize_.height), 0, 0, 1, 1,
                Color4B(getDisplayedColor(), o));
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
    return createNode<LayerGradient>(start, end);
}

bool LayerGradient::init(const Color4B& start, const Color4B& end) {
    LayerColor::init(start);
    end_ = Color3B(end.r, end.g, end.b);
    endOpacity_ = end.a;
    return true;
}

void LayerGradient::draw(DrawContext& ctx, const Affine& m) {
    Color4B top(getDisplayedColor(), getDisplayedOpacity());
    // The end colour's alpha is scaled by the displayed opacity so that it fades with the node:
    // 200 at an opacity of 51 gives 200 * 51 / 255 = 40.
    Color4B bottom(end_, static_cast<uint8_t>(endOpacity_ * getDisplayedOpacity() / 255));
    Vec2 corners[4] = {{0, 0}, {contentSize_.width, 0}, {contentSize_.width, contentSize_.height},
                       {0, contentSize_.height}};
    // Matches the order of the corners: y points up, so the first two, at y = 0, are the bottom
    // edge and take the end colour.
    Color4B colors[4] = {bottom, bottom, top, top};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        // These vertices go straight to the draw list, so each corner is taken through the node's
        // transform and on to window coordinates here.
        ctx.toWindow(m.apply(corners[i]), v[i].x, v[i].y);
        v[i].u = v[i].v = 0;
        v[i].color = colors[i];
    }
    ctx.list().addQuad(0, getBlendFunc(), v);
}

}  // namespace engine
