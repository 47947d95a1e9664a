// Sprites.
#include "engine/nodes/Sprite.h"

#include <utility>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

// Builds sprites and keeps what they draw with: a texture and an optional sheet frame, both
// retained, plus a quad worked out from them. The setters swap the picture, reset the content size
// and mark the quad stale; nothing is computed until draw() or getQuad() needs it, when
// updateQuad() fills the cached rectangle and texture coordinates. The factories return
// autoreleased sprites, so a caller that keeps one must have it retained.
Sprite* Sprite::create() { return createNode<Sprite>(); }
Sprite* Sprite::create(const std::string& file) { return createNode<Sprite>(file); }

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* f = Director::getInstance().getSpriteFrameCache().getSpriteFrameByName(name);
    if (!f) Log::warnOnce("frame:" + name, "sprites", "no sprite frame \"" + name + "\"");
    Sprite* s = createWithSpriteFrame(f);
    // With no frame the sprite is empty, yet getImageName() still reports the name that was asked
    // for.
    if (s && !f) s->imageName_ = name;
    return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* s = new (std::nothrow) Sprite();
    if (!s) return nullptr;
    s->init();
    if (frame) s->initWithFrame(frame);
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    auto* s = new (std::nothrow) Sprite();
    if (!s) return nullptr;
    s->init();
    s->initWithTexture(texture);
    s->autorelease();
    return s;
}

Sprite::~Sprite() {
    if (texture_) texture_->release();
    if (frame_) frame_->release();
}

bool Sprite::init() {
    anchor_ = Vec2(0.5f, 0.5f);
    markSprite();
    return true;
}

bool Sprite::init(const std::string& file) {
    init();
    setTexture(file);
    return true;
}

bool Sprite::initWithFrame(SpriteFrame* frame) {
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture* texture) {
    setTexture(texture);
    return true;
}

// Retains the new texture before releasing the old one, so setting the same texture again can't
// destroy it when this sprite holds the last reference.
void Sprite::adoptTexture(Texture* t) {
    quadValid_ = false;
    if (t) t->retain();
    if (texture_) texture_->release();
    texture_ = t;
}

void Sprite::setTexture(const std::string& file) {
    Texture* t = Director::getInstance().getTextureCache().addImage(file);
    setTexture(t);
    // Written after setTexture(t), which sets the name from the texture, or to "" for null; this
    // way the requested file name stands even if loading gave nothing.
    imageName_ = file;
}

void Sprite::setTexture(Texture* t) {
    adoptTexture(t);
    // A plain texture replaces any frame, so the frame's rotation and trim offset must go too, or
    // updateQuad() would apply them to the whole image.
    if (frame_) {
        frame_->release();
        frame_ = nullptr;
    }
    rotated_ = false;
    frameOffset_ = {};
    imageName_ = t ? t->getName() : "";
    float w = t ? static_cast<float>(t->getPixelsWide()) : 0, h = t ? static_cast<float>(t->getPixelsHigh()) : 0;
    rect_ = Rect(0, 0, w, h);
    setContentSize(Size(w, h));
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    // Null leaves the current picture as it is. The frame is retained before the old one is
    // released, since both may be the same object.
    if (!frame) return;
    frame->retain();
    adoptTexture(frame->getTexture());
    if (frame_) frame_->release();
    frame_ = frame;
    rect_ = frame->getRect();
    quadValid_ = false;
    rotated_ = frame->isRotated();
    frameOffset_ = frame->getOffset();
    imageName_ = frame->getName();
    setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* f = Director::getInstance().getSpriteFrameCache().getSpriteFrameByName(name);
    if (!f) {
        Log::warnOnce("frame:" + name, "sprites", "no sprite frame \"" + name + "\"");
        return;
    }
    setSpriteFrame(f);
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    quadValid_ = false;
    setContentSize(rect.size);
}

void Sprite::updateQuad() const {
    float w = rect_.size.width, h = rect_.size.height;
    // Centres the trimmed picture in the untrimmed size, then shifts it by the frame's offset. A
    // 60x40 picture in a 100x80 content size with offset (5, -3) starts at (20 + 5, 20 - 3) = (25,
    // 17).
    float x0 = (contentSize_.width - w) * 0.5f + frameOffset_.x;
    float y0 = (contentSize_.height - h) * 0.5f + frameOffset_.y;
    if (!frame_) x0 = y0 = 0;
    quadLocal_ = Rect(x0, y0, w, h);
    quadTexW_ = texture_ ? texture_->getPixelsWide() : 1;
    quadTexH_ = texture_ ? texture_->getPixelsHigh() : 1;
    float tw = texture_ ? static_cast<float>(quadTexW_) : 1;
    float th = texture_ ? static_cast<float>(quadTexH_) : 1;
    // The rectangle's size is the size as shown, so a picture turned in its sheet takes up the
    // swapped sides there: one shown as 30x50 covers 50x30 texels.
    float rw = rotated_ ? h : w, rh = rotated_ ? w : h;
    quadU0_ = rect_.origin.x / tw;
    quadV0_ = rect_.origin.y / th;
    quadU1_ = (rect_.origin.x + rw) / tw;
    quadV1_ = (rect_.origin.y + rh) / th;
    // Flips exchange texture coordinates only; the local rectangle stays where it is.
    if (flipX_) std::swap(quadU0_, quadU1_);
    if (flipY_) std::swap(quadV0_, quadV1_);
    quadValid_ = true;
}

void Sprite::getQuad(Rect& local, float& u0, float& v0, float& u1, float& v1, bool& rotated) const {
    // Coordinates are fractions of the texture's size, so they're also redone when that size has
    // changed since. Without a texture there's no size to compare.
    if (!quadValid_ || (texture_ && (quadTexW_ != texture_->getPixelsWide() || quadTexH_ != texture_->getPixelsHigh())))
        updateQuad();
    local = quadLocal_;
    u0 = quadU0_;
    v0 = quadV0_;
    u1 = quadU1_;
    v1 = quadV1_;
    rotated = rotated_;
}

void Sprite::draw(DrawContext& ctx, const Affine& m) {
    // readyToDraw() also refreshes the quad, so it has to run before the cached members are read.
    if (const uint8_t o = readyToDraw(false))
        ctx.addQuad(texture_, blend_, m, quadLocal_, quadU0_, quadV0_, quadU1_, quadV1_, Color4B(getDisplayedColor(), o),
                    rotated_);
}

}  // namespace engine
