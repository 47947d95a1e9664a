// Easing wrappers.
#include "engine/actions/Ease.h"

#include <cmath>

namespace engine {

// Runs a retained inner action on the same target with its time bent. Start and stop pass straight
// through, while update() hands the inner action ease(t) in place of t. The create() functions
// share one macro that builds the wrapper around the inner action, and the subclasses differ only
// in their curve and its parameter.
ActionEase::~ActionEase() {
    if (inner_) inner_->release();
}

bool ActionEase::initWithAction(ActionInterval* inner) {
    // The wrapper takes over the inner action's duration, so both span the same time. The inner
    // action must not be null.
    initWithDuration(inner->getDuration());
    inner_ = inner;
    // Paired with the release in the destructor; it keeps the inner action alive as long as the
    // wrapper.
    inner->retain();
    return true;
}

void ActionEase::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    inner_->startWithTarget(t);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// At the end the curve is skipped and exactly 1 is passed, so rounding in a curve can't leave the
// inner action short of its end. Before that, values above 1 from overshooting curves go through
// unclamped.
void ActionEase::update(float t) { inner_->update(t >= 1 ? 1 : ease(t)); }

// Expects a parameter named action in the calling function and leaves e declared, so the caller
// can still set its curve parameter.
#define ENGINE_EASE_MAKE(T)                       \
    T* e = new T();                               \
    e->initWithAction(action);                    \
    e->autorelease();

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    ENGINE_EASE_MAKE(EaseIn)
    e->rate_ = rate;
    return e;
}
float EaseIn::ease(float t) const { return std::pow(t, rate_); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    ENGINE_EASE_MAKE(EaseOut)
    e->rate_ = rate;
    return e;
}
// With rate 2, t = 0.25 already gives 0.5. The rate must not be 0.
float EaseOut::ease(float t) const { return std::pow(t, 1 / rate_); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    ENGINE_EASE_MAKE(EaseInOut)
    e->rate_ = rate;
    return e;
}
// Two mirrored halves that meet at 0.5. With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives
// 0.875.
float EaseInOut::ease(float t) const {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate_);
    return 1.0f - 0.5f * std::pow(2 - t, rate_);
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    ENGINE_EASE_MAKE(EaseElasticOut)
    e->period_ = period;
    return e;
}
// A sine around 1 that fades by 2^(-10t). The quarter-period shift s makes the sine -1 at t = 0,
// so the curve starts at 0. With period 0.3, t = 0.15 gives about 1.35. The early return keeps
// both ends exact, as the fading term is not yet zero at 1.
float EaseElasticOut::ease(float t) const {
    if (t <= 0 || t >= 1) return t;
    float s = period_ / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * static_cast<float>(M_PI) / period_) + 1;
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    ENGINE_EASE_MAKE(EaseSineInOut)
    return e;
}
float EaseSineInOut::ease(float t) const { return -0.5f * (std::cos(static_cast<float>(M_PI) * t) - 1); }

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    ENGINE_EASE_MAKE(EaseBackOut)
    return e;
}
// Shifting t to -1..0 makes the cubic give 0 at the start and 1 at the end; halfway it is already
// about 1.09.
float EaseBackOut::ease(float t) const {
    const float overshoot = 1.70158f;
    t -= 1;
    return t * t * ((overshoot + 1) * t + overshoot) + 1;
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    ENGINE_EASE_MAKE(EaseBounceOut)
    return e;
}
// Four parabolas of equal steepness. The first climbs from 0 to 1; the later ones dip to 0.75,
// 0.9375 and 0.984375 and return to 1 at their edges, so the pieces join without a jump.
float EaseBounceOut::ease(float t) const {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) { t -= 1.5f / 2.75f; return 7.5625f * t * t + 0.75f; }
    if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return 7.5625f * t * t + 0.9375f; }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

#undef ENGINE_EASE_MAKE

}  // namespace engine
