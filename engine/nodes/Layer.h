// Layers: a node that fills the view (positioned by its lower-left corner), a plain colour
// layer and a two-colour vertical gradient.
#pragma once

#include "engine/nodes/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

// A rectangle of one colour (colour and opacity are the node's own).
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool init(const Color4B& color);
    bool init(const Color4B& color, float width, float height);
    void draw(DrawContext& ctx, const Affine& toWorld) override;
    BlendFunc getBlendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc b) { blend_ = b; }
private:
    BlendFunc blend_ = BlendFunc::ALPHA;
};

// A rectangle shading from the start colour at the top to the end colour at the bottom.
// The node's colour and opacity are the start colour and opacity (so tinting moves the top).
class LayerGradient : public LayerColor {
public:
    using LayerColor::init;  // keeps the plain init() beside this class's own
    static LayerGradient* create(const Color4B& start, const Color4B& end);
    bool init(const Color4B& start, const Color4B& end);
    void setStartColor(const Color3B& c) { setColor(c); }
    Color3B getStartColor() const { return getColor(); }
    void setEndColor(const Color3B& c) { end_ = c; }
    Color3B getEndColor() const { return end_; }
    void setStartOpacity(uint8_t o) { setOpacity(o); }
    void setEndOpacity(uint8_t o) { endOpacity_ = o; }
    uint8_t getEndOpacity() const { return endOpacity_; }
    void draw(DrawContext& ctx, const Affine& toWorld) override;
private:
    Color3B end_;
    uint8_t endOpacity_ = 255;
};

}  // namespace engine
