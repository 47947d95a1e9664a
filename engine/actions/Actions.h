// The concrete actions: motion, rotation, scale, fades, tints, curves, instants, and the
// composites (sequence, spawn, repeat). Every create() returns an autoreleased action.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/Types.h"

namespace engine {

// Motion actions stack: whatever else moved the node since the last frame (another action, a
// setPosition from game code) is kept and carried along, so a node can drift sideways while
// it travels along its path. Without such moves the path and the end point are exact.
struct PositionDrift {
    Vec2 last, offset;
    void begin(const Vec2& at) { last = at; offset = Vec2(); }
    // Returns where to put the node for a path point, with the outside moves added.
    Vec2 place(const Vec2& current, const Vec2& pathPoint) {
        offset = offset + (current - last);
        last = pathPoint + offset;
        return last;
    }
};

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override { return create(duration_, end_); }
    void shiftPositions(const Vec2& d) override;
    // Heads for another end from where it started (a layout that moved under a fixed start).
    void setEndPosition(const Vec2& end) { retarget(start_, end); }
    // Runs on from other start and end points (a layout that moved under both), at the same
    // fraction of its time.
    void retarget(const Vec2& start, const Vec2& end) {
        start_ = start;
        end_ = end;
        delta_ = end_ - start_;
    }
    const Vec2& getStartPosition() const { return start_; }
    const Vec2& getEndPosition() const { return end_; }
protected:
    Vec2 start_, end_, delta_;
    PositionDrift drift_;
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override { return create(duration_, delta_); }
    MoveBy* reverse() const override { return create(duration_, -delta_); }
    void shiftPositions(const Vec2& d) override;
protected:
    Vec2 start_, delta_;
    PositionDrift drift_;
};

// Jumps `jumps` times of `height` while moving by delta.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override { return create(duration_, delta_, height_, jumps_); }
    JumpBy* reverse() const override { return create(duration_, -delta_, height_, jumps_); }
    void shiftPositions(const Vec2& d) override;
protected:
    Vec2 start_, delta_;
    PositionDrift drift_;
    float height_ = 0;
    int jumps_ = 1;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    JumpTo* clone() const override { return create(duration_, end_, height_, jumps_); }
    void shiftPositions(const Vec2& d) override;
private:
    Vec2 end_;
};

// Rotates to an angle by the shorter way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override { return create(duration_, end_); }
protected:
    float start_ = 0, end_ = 0, diff_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override { return create(duration_, delta_); }
    RotateBy* reverse() const override { return create(duration_, -delta_); }
protected:
    float start_ = 0, delta_ = 0;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float s);
    static ScaleTo* create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override { return create(duration_, endX_, endY_); }
protected:
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float s);
    static ScaleBy* create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override { return create(duration_, byX_, byY_); }
    ScaleBy* reverse() const override { return create(duration_, 1 / byX_, 1 / byY_); }
private:
    float byX_ = 1, byY_ = 1;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override { return create(duration_, to_); }
protected:
    uint8_t from_ = 255, to_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override { return create(duration_); }
    FadeTo* reverse() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override { return create(duration_); }
    FadeTo* reverse() const override;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    static TintTo* create(float duration, const Color3B& c) { return create(duration, c.r, c.g, c.b); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override { return create(duration_, to_); }
protected:
    Color3B from_, to_;
};

// Control points and end of a cubic curve.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};

// Moves along a cubic curve relative to the start position.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& c);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override { return create(duration_, config_); }
    void shiftPositions(const Vec2& d) override;
protected:
    BezierConfig config_;
    Vec2 start_;
    PositionDrift drift_;
};

// Moves along a cubic curve to absolute points.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& c);
    void startWithTarget(Node* target) override;
    BezierTo* clone() const override { return create(duration_, toConfig_); }
    void shiftPositions(const Vec2& d) override;
private:
    BezierConfig toConfig_;
};

// Toggles visibility `times` times over the duration, ending with the original visibility.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* clone() const override { return create(duration_, times_); }
private:
    int times_ = 1;
    bool originalVisible_ = true;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float) override {}
    DelayTime* clone() const override { return create(duration_); }
    DelayTime* reverse() const override { return create(duration_); }
};

// --- instants ---------------------------------------------------------------

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override { return create(); }
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override { return create(); }
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& f);
    void update(float t) override;
    CallFunc* clone() const override { return create(func_); }
private:
    std::function<void()> func_;
};

// Calls f with the target node.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(const std::function<void(Node*)>& f);
    void update(float t) override;
    CallFuncN* clone() const override { return create(func_); }
private:
    std::function<void(Node*)> func_;
};

// Removes the target from its parent (with cleanup) at the end of the frame's actions.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    void update(float t) override;
    RemoveSelf* clone() const override { return create(); }
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& p);
    void update(float t) override;
    Place* clone() const override { return create(pos_); }
    void shiftPositions(const Vec2& d) override { pos_ = pos_ + d; }
private:
    Vec2 pos_;
};

// --- composites --------------------------------------------------------------

// Runs actions one after another. Time left over by one goes to the next.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* a, FiniteTimeAction* b);
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    Sequence* reverse() const override;
    void shiftPositions(const Vec2& d) override;
private:
    FiniteTimeAction* actions_[2] = {nullptr, nullptr};
    bool instant_[2] = {false, false};
    float split_ = 0;
    int last_ = -1;
};

// Runs actions side by side; it lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* a, FiniteTimeAction* b);
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    void shiftPositions(const Vec2& d) override;
private:
    FiniteTimeAction* one_ = nullptr;
    FiniteTimeAction* two_ = nullptr;
};

// Runs an action `times` times.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* clone() const override { return create(inner_->clone(), times_); }
    void shiftPositions(const Vec2& d) override { inner_->shiftPositions(d); }
private:
    FiniteTimeAction* inner_ = nullptr;
    unsigned int times_ = 1, total_ = 0;
};

// Runs an interval action again and again, carrying the time left over into the next round.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override { return create(inner_->clone()); }
    void shiftPositions(const Vec2& d) override { inner_->shiftPositions(d); }
    ActionInterval* getInnerAction() const { return inner_; }
private:
    ActionInterval* inner_ = nullptr;
};

}  // namespace engine
