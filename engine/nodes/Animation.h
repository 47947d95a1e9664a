// Frame animations: a list of frames shown in turn, and the action that plays them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/Ref.h"

namespace engine {

class SpriteFrame;

class Animation : public Ref {
public:
    // Frames shown for delayPerUnit seconds each; loops: how many times (1 by default).
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned int loops = 1);
    static Animation* create();
    ~Animation() override;
    // Adds a frame from an image file (logged and skipped when missing).
    void addSpriteFrameWithFile(const std::string& file);
    void addSpriteFrame(SpriteFrame* frame);
    void setDelayPerUnit(float d) { delay_ = d; }
    float getDelayPerUnit() const { return delay_; }
    void setLoops(unsigned int n) { loops_ = n; }
    unsigned int getLoops() const { return loops_; }
    // Whether the sprite gets its first picture back when the animation ends.
    void setRestoreOriginalFrame(bool r) { restore_ = r; }
    bool getRestoreOriginalFrame() const { return restore_; }
    const std::vector<SpriteFrame*>& getFrames() const { return frames_; }
    float getDuration() const { return delay_ * static_cast<float>(frames_.size()); }

private:
    std::vector<SpriteFrame*> frames_;
    float delay_ = 0.1f;
    unsigned int loops_ = 1;
    bool restore_ = false;
};

// Named animations kept for the life of the process.
class AnimationCache {
public:
    ~AnimationCache();
    void addAnimation(Animation* a, const std::string& name);
    Animation* getAnimation(const std::string& name) const;
    void removeAll();
private:
    std::map<std::string, Animation*> animations_;
};

// Plays an animation on a sprite.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    ~Animate() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animate* clone() const override { return create(animation_); }
    // The same frames in the opposite order.
    Animate* reverse() const override;
    Animation* getAnimation() const { return animation_; }

private:
    Animation* animation_ = nullptr;
    SpriteFrame* original_ = nullptr;
    int lastIndex_ = -1;
};

}  // namespace engine
