// The base of timed actions. An interval action maps its elapsed time to a fraction t in
// [0, 1] and calls update(t); the last step always calls update(1), so end states are exact.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    // Called when the action starts on target.
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Called when the action is removed from its target.
    virtual void stop() { target_ = nullptr; }
    virtual bool isDone() const = 0;
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Applies the state at fraction t of the action (0 start, 1 end).
    virtual void update(float t) { (void)t; }
    // A new action with the same settings, not started.
    virtual Action* clone() const = 0;
    // Moves every point the action names (its start, its end, its path) by d, as when the
    // layout its target belongs to moves; nothing else changes.
    virtual void shiftPositions(const Vec2& d) { (void)d; }

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    static constexpr int kInvalidTag = -1;

protected:
    Node* target_ = nullptr;
    int tag_ = kInvalidTag;
};

// An action with a known length in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    // The action that undoes this one, or null where there is none.
    virtual FiniteTimeAction* reverse() const { return nullptr; }
    FiniteTimeAction* clone() const override = 0;

protected:
    float duration_ = 0;
};

// An action that runs over time.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float d);
    void startWithTarget(Node* target) override;
    bool isDone() const override { return elapsed_ >= duration_ - kEpsilon; }
    void step(float dt) override;
    double getElapsed() const { return elapsed_; }
    ActionInterval* clone() const override = 0;

protected:
    // Durations are floats but time adds up in double, so 24 frames of 1/60 s make 0.4 s.
    static constexpr double kEpsilon = 1e-7;
    double elapsed_ = 0;
    bool firstTick_ = true;
};

// An action that happens at once (show, hide, call-back).
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return done_; }
    void step(float dt) override;
    void startWithTarget(Node* target) override;
    ActionInstant* clone() const override = 0;

private:
    bool done_ = false;
};

}  // namespace engine
