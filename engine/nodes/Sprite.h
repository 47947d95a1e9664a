// A picture on screen: a whole image file or a sprite-sheet frame, tinted by the node's
// colour and opacity, optionally flipped.
#pragma once

#include <string>

#include "engine/nodes/Node.h"
#include "engine/render/DrawContext.h"

namespace engine {

class SpriteFrame;

class Sprite final : public Node {
public:
    // From an image file; a missing file gives an empty sprite (logged by the cache).
    static Sprite* create(const std::string& file);
    static Sprite* create();
    // From a frame of a loaded sprite sheet; a missing frame gives an empty sprite (logged).
    static Sprite* createWithSpriteFrameName(const std::string& name);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture* texture);
    ~Sprite() override;

    bool init() override;
    bool init(const std::string& file);
    bool initWithFrame(SpriteFrame* frame);
    bool initWithTexture(Texture* texture);

    // Shows another image file (by name); the content size follows the new picture.
    void setTexture(const std::string& file);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_; }
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return frame_; }
    // Shows part of the texture (pixels, origin top-left); the content size becomes its size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }

    void setFlippedX(bool f) { flipX_ = f; quadValid_ = false; }
    void setFlippedY(bool f) { flipY_ = f; quadValid_ = false; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setBlendFunc(BlendFunc b) { blend_ = b; }
    BlendFunc getBlendFunc() const { return blend_; }

    void setContentSize(const Size& s) override {
        Node::setContentSize(s);
        quadValid_ = false;
    }
    std::string getImageName() const override { return imageName_; }
    void draw(DrawContext& ctx, const Affine& toWorld) override;
    // draw() with its item's brackets: the frame's walk calls it directly (no virtual call),
    // and it is inline, since a frame may hold thousands of sprites.
    // Reserved: the list already has room for its quad (DrawList::reserveQuads). plainLook:
    // the parent cascades neither opacity nor colour (the caller asked once for all children).
    template <bool Reserved = false>
    ENGINE_ALWAYS_INLINE void addToFrame(DrawContext& ctx, const Affine& m, bool plainLook = false) {
        if (const uint8_t o = readyToDraw(plainLook))
            ctx.addPictureItem<Reserved>(texture_, blend_, m, quadLocal_, quadU0_, quadV0_, quadU1_, quadV1_,
                                         Color4B(plainLook ? color_ : getDisplayedColor(), o), rotated_);
    }

    // The quad of this sprite in its own space: the picture's rectangle inside the content
    // size, and its texture coordinates (u0, v0 top-left .. u1, v1 bottom-right), flips applied.
    void getQuad(Rect& local, float& u0, float& v0, float& u1, float& v1, bool& rotated) const;

private:
    void adoptTexture(Texture* t);
    // The quad of getQuad, worked out again only when the picture, its part or a flip changed.
    void updateQuad() const;
    // The displayed opacity, 0 when nothing is to be drawn; the quad brought up to date.
    ENGINE_ALWAYS_INLINE uint8_t readyToDraw(bool plainLook) const {
        if (!texture_) return 0;
        const uint8_t o = plainLook ? opacity_ : getDisplayedOpacity();
        if (o == 0) return 0;
        if (!quadValid_ || quadTexW_ != texture_->getPixelsWide() || quadTexH_ != texture_->getPixelsHigh())
            updateQuad();
        return o;
    }

    // What the frame's walk reads first (right after Node's own), the rest after.
    Texture* texture_ = nullptr;
    mutable Rect quadLocal_;
    mutable float quadU0_ = 0, quadV0_ = 0, quadU1_ = 1, quadV1_ = 1;
    mutable int quadTexW_ = 0, quadTexH_ = 0;  // texture pixels the coordinates were made for
    mutable bool quadValid_ = false;
    bool rotated_ = false;
    BlendFunc blend_ = BlendFunc::ALPHA;
    bool flipX_ = false, flipY_ = false;
    SpriteFrame* frame_ = nullptr;
    Rect rect_;
    Vec2 frameOffset_;
    std::string imageName_;
};

}  // namespace engine
