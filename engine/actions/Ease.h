// Easing wrappers: they run an interval action with its time fraction reshaped.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Changes the pace of an interval action by wrapping it in another one. The base class holds the
// wrapped action in inner_ and passes position shifts straight to it, while each subclass supplies
// its curve through ease() and its own create() and clone(). Cloning a wrapper clones the inner
// action too, so the copy has its own inner action and its own running state.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_; }
    void shiftPositions(const Vec2& d) override { inner_->shiftPositions(d); }
protected:
    bool initWithAction(ActionInterval* inner);
    // The reshaped time fraction.
    virtual float ease(float t) const = 0;
    // Null until an action is set; shiftPositions() and the subclasses' clone() use it unchecked,
    // so a wrapper needs its inner action first.
    ActionInterval* inner_ = nullptr;
};

// Slow start: t^rate.
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* clone() const override { return create(inner_->clone(), rate_); }
protected:
    // With rate 2, half the time gives 0.5^2 = 0.25 of the way.
    float ease(float t) const override;
    float rate_ = 2;
};

// Slow end: t^(1/rate).
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override { return create(inner_->clone(), rate_); }
protected:
    // With rate 2, half the time gives 0.5^(1/2), about 0.71 of the way.
    float ease(float t) const override;
    float rate_ = 2;
};

// Slow start and end.
class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    EaseInOut* clone() const override { return create(inner_->clone(), rate_); }
protected:
    float ease(float t) const override;
    float rate_ = 2;
};

// Overshoots and settles like a spring; period in fractions of the duration (0.3 usual).
class EaseElasticOut : public ActionEase {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    EaseElasticOut* clone() const override { return create(inner_->clone(), period_); }
protected:
    // The overshoot means results above 1, so the inner action's update() must accept fractions
    // past its end.
    float ease(float t) const override;
    float period_ = 0.3f;
};

class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action);
    // The curve has no setting to carry over, so the inner action is all a copy needs.
    EaseSineInOut* clone() const override { return create(inner_->clone()); }
protected:
    float ease(float t) const override;
};

class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    EaseBackOut* clone() const override { return create(inner_->clone()); }
protected:
    float ease(float t) const override;
};

class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action);
    EaseBounceOut* clone() const override { return create(inner_->clone()); }
protected:
    float ease(float t) const override;
};

}  // namespace engine
