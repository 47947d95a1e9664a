// Frame animations.
#include "engine/nodes/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"

namespace engine {

// Holds lists of frames, caches them by name and plays them on sprites. An Animation retains its
// frames, and both the cache and an Animate retain the Animation, so one can be shared by several
// actions. Animate turns the progress of an interval action into a frame index, and changes the
// sprite's frame only when that index moves or the action ends.
Animation* Animation::create() {
    auto* a = new Animation();
    a->autorelease();
    return a;
}

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delay, unsigned int loops) {
    auto* a = create();
    for (auto* f : frames) a->addSpriteFrame(f);
    a->delay_ = delay;
    a->loops_ = loops;
    return a;
}

Animation::~Animation() {
    for (auto* f : frames_) f->release();
}

void Animation::addSpriteFrameWithFile(const std::string& file) { addSpriteFrame(SpriteFrame::createWithFile(file)); }

void Animation::addSpriteFrame(SpriteFrame* f) {
    if (!f) return;
    f->retain();
    frames_.push_back(f);
}

AnimationCache::~AnimationCache() { removeAll(); }

void AnimationCache::addAnimation(Animation* a, const std::string& name) {
    if (!a) return;
    // Retained before the old entry is released, so adding the same animation again under its name
    // cannot destroy it in between.
    a->retain();
    auto it = animations_.find(name);
    if (it != animations_.end()) it->second->release();
    animations_[name] = a;
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second;
}

void AnimationCache::removeAll() {
    for (auto& [n, a] : animations_) a->release();
    animations_.clear();
}

Animate* Animate::create(Animation* animation) {
    auto* a = new Animate();
    // getDuration() covers one pass: 4 frames of 0.1 s with 2 loops give 0.8 s. Zero loops count
    // as one, here and in update().
    a->initWithDuration(animation ? animation->getDuration() * std::max(1u, animation->getLoops()) : 0);
    a->animation_ = animation;
    if (animation) animation->retain();
    a->autorelease();
    return a;
}

Animate::~Animate() {
    if (animation_) animation_->release();
    if (original_) original_->release();
}

void Animate::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // The action may be started again, so the picture kept from an earlier run is let go first.
    if (original_) original_->release();
    original_ = nullptr;
    if (auto* s = dynamic_cast<Sprite*>(t)) {
        original_ = s->getSpriteFrame();
        if (original_) original_->retain();
    }
    // No index equals -1, so the first update() sets a frame in any case.
    lastIndex_ = -1;
}

void Animate::stop() {
    // Runs before the base class's stop(), as it still needs target_.
    if (animation_ && animation_->getRestoreOriginalFrame() && original_)
        if (auto* s = dynamic_cast<Sprite*>(target_)) s->setSpriteFrame(original_);
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* s = dynamic_cast<Sprite*>(target_);
    if (!s || !animation_ || animation_->getFrames().empty()) return;
    const auto& frames = animation_->getFrames();
    unsigned int loops = std::max(1u, animation_->getLoops());
    double local = static_cast<double>(t) * loops;
    // At the end the fraction is forced to 1, because a whole number minus its floor would be 0
    // and flash the first frame.
    double frac = t >= 1 ? 1.0 : local - std::floor(local);
    int n = static_cast<int>(frames.size());
    // With 4 frames and 2 loops, t = 0.625 gives local 1.25, fraction 0.25 and index 1. At t = 1
    // the product is 4, which the clamp brings back to 3.
    int index = std::min(n - 1, static_cast<int>(frac * n));
    if (index != lastIndex_ || t >= 1) {
        s->setSpriteFrame(frames[static_cast<size_t>(index)]);
        lastIndex_ = index;
    }
}

Animate* Animate::reverse() const {
    if (!animation_) return create(nullptr);
    std::vector<SpriteFrame*> frames(animation_->getFrames().rbegin(), animation_->getFrames().rend());
    // A new Animation is built, so the shared one keeps its order.
    auto* anim = Animation::create(frames, animation_->getDelayPerUnit(), animation_->getLoops());
    anim->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(anim);
}

}  // namespace engine
