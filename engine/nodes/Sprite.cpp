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

Sprite* Sprite::create() { return createNode<Sprite>(); }
Sprite* Sprite::create(const std::string& file) { return createNode<Sprite>(file); }

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* f = Director::getInstance().getSpriteFrameCache().getSpriteFrameByName(name);
    if (!f) Log::warnOnce("frame:" + name, "sprites", "no sprite frame \"" + name + "\"");
    Sprite* s = createWithSpriteFrame(f);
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

void Sprite::adoptTexture(Texture* t) {
    if (t) t->retain();
    if (texture_) texture_->release();
    texture_ = t;
}

void Sprite::setTexture(const std::string& file) {
    Texture* t = Director::getInstance().getTextureCache().addImage(file);
    setTexture(t);
    imageName_ = file;
}

void Sprite::setTexture(Texture* t) {
    adoptTexture(t);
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
    if (!frame) return;
    frame->retain();
    adoptTexture(frame->getTexture());
    if (frame_) frame_->release();
    frame_ = frame;
    rect_ = frame->getRect();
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
    setContentSize(rect.size);
}

void Sprite::getQuad(Rect& local, float& u0, float& v0, float& u1, float& v1, bool& rotated) const {
    float w = rect_.size.width, h = rect_.size.height;
    float x0 = (contentSize_.width - w) * 0.5f + frameOffset_.x;
    float y0 = (contentSize_.height - h) * 0.5f + frameOffset_.y;
    if (!frame_) x0 = y0 = 0;
    local = Rect(x0, y0, w, h);
    float tw = texture_ ? static_cast<float>(texture_->getPixelsWide()) : 1;
    float th = texture_ ? static_cast<float>(texture_->getPixelsHigh()) : 1;
    float rw = rotated_ ? h : w, rh = rotated_ ? w : h;
    u0 = rect_.origin.x / tw;
    v0 = rect_.origin.y / th;
    u1 = (rect_.origin.x + rw) / tw;
    v1 = (rect_.origin.y + rh) / th;
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(v0, v1);
    rotated = rotated_;
}

void Sprite::draw(DrawContext& ctx, const Affine& m) {
    if (!texture_) return;
    uint8_t o = getDisplayedOpacity();
    if (o == 0) return;
    Rect local;
    float u0, v0, u1, v1;
    bool rot;
    getQuad(local, u0, v0, u1, v1, rot);
    ctx.addQuad(texture_, blend_, m, local, u0, v0, u1, v1, Color4B(getDisplayedColor(), o), rot);
}

}  // namespace engine
