// The concrete actions.
#include "engine/actions/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/Node.h"

namespace engine {
namespace {
// The new action belongs to the autorelease pool. A caller that keeps it beyond the next drain
// must retain it, as the action manager and the containers below do.
template <class T, class... A>
T* make(float duration, A&&... a) {
    T* act = new T();
    act->initWithDuration(duration);
    (void)sizeof...(a);
    act->autorelease();
    return act;
}
float lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

// --- motion -------------------------------------------------------------------

MoveTo* MoveTo::create(float d, const Vec2& p) {
    auto* a = make<MoveTo>(d);
    a->end_ = p;
    return a;
}
// The path is worked out here and not in create(), because the start is wherever the node stands
// when the action begins. In a sequence that is where the previous action left it.
void MoveTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    start_ = t->getPosition();
    delta_ = end_ - start_;
    drift_.begin(start_);
}
void MoveTo::update(float t) {
    if (!target_) return;
    // At t 1 the stored end is used instead of start_ + delta_, so float rounding can't leave the
    // node slightly off. Positions pass through drift_, which also gets the node's present
    // position.
    target_->setPosition(drift_.place(target_->getPosition(), t >= 1 ? end_ : start_ + delta_ * t));
}

// Both ends move alike, so delta_ stays valid. drift_.last has to follow too, or it would no
// longer match the shifted path.
void MoveTo::shiftPositions(const Vec2& d) {
    start_ = start_ + d;
    end_ = end_ + d;
    drift_.last = drift_.last + d;
}

MoveBy* MoveBy::create(float d, const Vec2& delta) {
    auto* a = make<MoveBy>(d);
    a->delta_ = delta;
    return a;
}
void MoveBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    start_ = t->getPosition();
    drift_.begin(start_);
}
void MoveBy::update(float t) {
    if (target_) target_->setPosition(drift_.place(target_->getPosition(), start_ + delta_ * t));
}

// delta_ is relative and needs no change; only the start and the last position move.
void MoveBy::shiftPositions(const Vec2& d) {
    start_ = start_ + d;
    drift_.last = drift_.last + d;
}

JumpBy* JumpBy::create(float d, const Vec2& delta, float height, int jumps) {
    auto* a = make<JumpBy>(d);
    a->delta_ = delta;
    a->height_ = height;
    // At least one jump, so a count of 0 or less still gives an arc.
    a->jumps_ = std::max(jumps, 1);
    return a;
}
void JumpBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    start_ = t->getPosition();
    drift_.begin(start_);
}
void JumpBy::update(float t) {
    if (!target_) return;
    // Each jump is a parabola over its own fraction, with its top at frac 0.5, where 4 * 0.5 * 0.5
    // gives the full height. With 2 jumps, t 0.25 is the top of the first and t 0.5 gives frac 0,
    // the landing between them.
    float frac = std::fmod(t * jumps_, 1.0f);
    float y = t >= 1 ? 0 : height_ * 4 * frac * (1 - frac);
    target_->setPosition(drift_.place(target_->getPosition(), start_ + delta_ * t + Vec2(0, y)));
}

void JumpBy::shiftPositions(const Vec2& d) {
    start_ = start_ + d;
    drift_.last = drift_.last + d;
}

JumpTo* JumpTo::create(float d, const Vec2& p, float height, int jumps) {
    auto* a = make<JumpTo>(d);
    a->end_ = p;
    a->height_ = height;
    a->jumps_ = std::max(jumps, 1);
    return a;
}
// The base must run first, as it sets the start_ that delta_ is measured from.
void JumpTo::startWithTarget(Node* t) {
    JumpBy::startWithTarget(t);
    delta_ = end_ - start_;
}

// Moving end_ along with start_ keeps delta_ right in mid-flight, and also gives the right landing
// point if the action has not started yet.
void JumpTo::shiftPositions(const Vec2& d) {
    JumpBy::shiftPositions(d);
    end_ = end_ + d;
}

// --- rotation -------------------------------------------------------------------

RotateTo* RotateTo::create(float d, float deg) {
    auto* a = make<RotateTo>(d);
    a->end_ = deg;
    return a;
}
// Picks the short way round. From 350 to 10 the difference is -340, which becomes +20, so the node
// turns forward and finishes at 370, not 10. One correction by 360 is enough for end angles from
// -180 to 180; larger ones can still turn more than half a circle.
void RotateTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    start_ = std::fmod(t->getRotation(), 360.0f);
    diff_ = end_ - start_;
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}
void RotateTo::update(float t) {
    if (target_) target_->setRotation(t >= 1 ? start_ + diff_ : start_ + diff_ * t);
}

RotateBy* RotateBy::create(float d, float delta) {
    auto* a = make<RotateBy>(d);
    a->delta_ = delta;
    return a;
}
// The rotation is taken as it is, without reducing it to one turn, so a delta of 720 makes two
// full turns.
void RotateBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    start_ = t->getRotation();
}
void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

// --- scale ----------------------------------------------------------------------

ScaleTo* ScaleTo::create(float d, float s) { return create(d, s, s); }
ScaleTo* ScaleTo::create(float d, float sx, float sy) {
    auto* a = make<ScaleTo>(d);
    a->endX_ = sx;
    a->endY_ = sy;
    return a;
}
void ScaleTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    startX_ = t->getScaleX();
    startY_ = t->getScaleY();
}
// The end values are set directly at t 1, as the interpolation could miss them by a rounding
// error.
void ScaleTo::update(float t) {
    if (!target_) return;
    if (t >= 1)
        target_->setScale(endX_, endY_);
    else
        target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float d, float s) { return create(d, s, s); }
ScaleBy* ScaleBy::create(float d, float sx, float sy) {
    auto* a = make<ScaleBy>(d);
    a->byX_ = sx;
    a->byY_ = sy;
    return a;
}
// Turns the factors into end values once the base has read the start scale: 0.5 by a factor of 2
// ends at 1. The factors themselves stay unchanged, so running the action again multiplies again,
// 1 to 1.5 to 2.25 for a factor of 1.5.
void ScaleBy::startWithTarget(Node* t) {
    ScaleTo::startWithTarget(t);
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

// --- fades and tints --------------------------------------------------------------

FadeTo* FadeTo::create(float d, uint8_t o) {
    auto* a = make<FadeTo>(d);
    a->to_ = o;
    return a;
}
void FadeTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getOpacity();
}
// Works in float and clamps before the cast, because converting a value outside 0 to 255 to a byte
// is undefined. The cast cuts off the fraction: from 0 to 255, t 0.5 gives 127.
void FadeTo::update(float t) {
    if (!target_) return;
    float v = from_ + (static_cast<float>(to_) - from_) * t;
    target_->setOpacity(t >= 1 ? to_ : static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f)));
}

// Sets only the end value. The fade begins at the node's present opacity, so a node already at 255
// shows no change.
FadeIn* FadeIn::create(float d) {
    auto* a = make<FadeIn>(d);
    a->to_ = 255;
    return a;
}
// The reverse goes to opacity 0 in the same time, not back to the opacity the node had before.
FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float d) {
    auto* a = make<FadeOut>(d);
    a->to_ = 0;
    return a;
}
FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

TintTo* TintTo::create(float d, uint8_t r, uint8_t g, uint8_t b) {
    auto* a = make<TintTo>(d);
    a->to_ = Color3B(r, g, b);
    return a;
}
void TintTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getColor();
}
void TintTo::update(float t) {
    if (!target_) return;
    if (t >= 1) {
        target_->setColor(to_);
        return;
    }
    // Blends one channel, with the same clamp before the cast as in FadeTo.
    auto ch = [t](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>(std::clamp(a + (static_cast<float>(b) - a) * t, 0.0f, 255.0f));
    };
    target_->setColor(Color3B(ch(from_.r, to_.r), ch(from_.g, to_.g), ch(from_.b, to_.b)));
}

// --- curves -------------------------------------------------------------------------

namespace {
// Cubic Bezier for one coordinate. The four weights add up to 1, so t 0 gives a and t 1 gives d; b
// and c pull the curve without it having to pass through them.
float bezier(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
}  // namespace

BezierBy* BezierBy::create(float d, const BezierConfig& c) {
    auto* a = make<BezierBy>(d);
    a->config_ = c;
    return a;
}
void BezierBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    start_ = t->getPosition();
    drift_.begin(start_);
}
// The config points are offsets from start_, so the curve is computed from 0 and then added to the
// start.
void BezierBy::update(float t) {
    if (!target_) return;
    float x = bezier(0, config_.controlPoint_1.x, config_.controlPoint_2.x, config_.endPosition.x, t);
    float y = bezier(0, config_.controlPoint_1.y, config_.controlPoint_2.y, config_.endPosition.y, t);
    target_->setPosition(
        drift_.place(target_->getPosition(), t >= 1 ? start_ + config_.endPosition : start_ + Vec2(x, y)));
}

void BezierBy::shiftPositions(const Vec2& d) {
    start_ = start_ + d;
    drift_.last = drift_.last + d;
}

BezierTo* BezierTo::create(float d, const BezierConfig& c) {
    auto* a = make<BezierTo>(d);
    a->toConfig_ = c;
    return a;
}
// Turns the absolute points into the offsets that BezierBy::update() expects, which needs start_
// from the base first. toConfig_ keeps the absolute values, so a later start from another place
// still ends at the same point.
void BezierTo::startWithTarget(Node* t) {
    BezierBy::startWithTarget(t);
    config_.controlPoint_1 = toConfig_.controlPoint_1 - start_;
    config_.controlPoint_2 = toConfig_.controlPoint_2 - start_;
    config_.endPosition = toConfig_.endPosition - start_;
}

// The offsets in config_ are differences and stay valid. The absolute points must move for the
// next start, or for the first one if the action has not begun.
void BezierTo::shiftPositions(const Vec2& d) {
    BezierBy::shiftPositions(d);
    for (Vec2* p : {&toConfig_.endPosition, &toConfig_.controlPoint_1, &toConfig_.controlPoint_2}) *p = *p + d;
}

Blink* Blink::create(float d, int times) {
    auto* a = make<Blink>(d);
    a->times_ = std::max(times, 1);
    return a;
}
void Blink::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    originalVisible_ = t->isVisible();
}
void Blink::update(float t) {
    if (!target_) return;
    if (t >= 1) {
        target_->setVisible(originalVisible_);
        return;
    }
    // Each blink takes one slice, hidden in its first half and visible in its second. With 2
    // blinks a slice is 0.5: hidden up to t 0.25, then visible until 0.5.
    float slice = 1.0f / times_;
    target_->setVisible(std::fmod(t, slice) > slice / 2);
}
// Gives back the original visibility, so a blink cut short can't leave the node hidden. This must
// come before the base call, which clears target_; the null check covers a blink that was never
// started.
void Blink::stop() {
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

DelayTime* DelayTime::create(float d) { return make<DelayTime>(d); }

// --- instants ----------------------------------------------------------------------------

namespace {
// Sets no duration, so it stays 0 and an instant takes up no time in a sequence.
template <class T>
T* makeInstant() {
    T* a = new T();
    a->autorelease();
    return a;
}
}  // namespace

Show* Show::create() { return makeInstant<Show>(); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}
Hide* Hide::create() { return makeInstant<Hide>(); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}
CallFunc* CallFunc::create(const std::function<void()>& f) {
    auto* a = makeInstant<CallFunc>();
    a->func_ = f;
    return a;
}
void CallFunc::update(float) {
    if (func_) func_();
}
CallFuncN* CallFuncN::create(const std::function<void(Node*)>& f) {
    auto* a = makeInstant<CallFuncN>();
    a->func_ = f;
    return a;
}
void CallFuncN::update(float) {
    if (func_ && target_) func_(target_);
}
RemoveSelf* RemoveSelf::create() { return makeInstant<RemoveSelf>(); }
// Detaching the node may stop the action, and the sequence around it, while this call is still
// running. The containers below therefore hold a guard on themselves and check target_ again
// afterwards.
void RemoveSelf::update(float) {
    if (target_) target_->removeFromParentAndCleanup(true);
}
Place* Place::create(const Vec2& p) {
    auto* a = makeInstant<Place>();
    a->pos_ = p;
    return a;
}
void Place::update(float) {
    if (target_) target_->setPosition(pos_);
}

// --- sequence -------------------------------------------------------------------------------

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* a, FiniteTimeAction* b) {
    auto* s = make<Sequence>(a->getDuration() + b->getDuration());
    s->actions_[0] = a;
    s->actions_[1] = b;
    s->instant_[0] = dynamic_cast<ActionInstant*>(a) != nullptr;
    s->instant_[1] = dynamic_cast<ActionInstant*>(b) != nullptr;
    a->retain();
    b->retain();
    return s;
}

// Null entries are dropped. An empty list gives two zero delays and a single action is paired with
// one, so the result is a valid sequence in each case.
Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& list) {
    std::vector<FiniteTimeAction*> actions;
    for (auto* a : list)
        if (a) actions.push_back(a);
    if (actions.empty()) return createWithTwoActions(DelayTime::create(0), DelayTime::create(0));
    if (actions.size() == 1) return createWithTwoActions(actions[0], DelayTime::create(0));
    // Right-nested pairs: (a, (b, (c, d))).
    FiniteTimeAction* tail = actions.back();
    // Starts at the last but one and works back to the front: for a, b, c it first builds (b, c),
    // then (a, (b, c)). With two or more actions the tail is thus a Sequence, which the cast below
    // relies on.
    for (size_t i = actions.size() - 1; i-- > 0;) tail = createWithTwoActions(actions[i], tail);
    return static_cast<Sequence*>(tail);
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> list) {
    return create(std::vector<FiniteTimeAction*>(list));
}

Sequence::~Sequence() {
    for (auto* a : actions_)
        if (a) a->release();
}

// split_ is the first action's share of the time: 1 s and 3 s give 0.25. last_ -1 means that
// neither child has started; they are started in update(), so the second reads the node only after
// the first has finished with it.
void Sequence::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    split_ = duration_ > 0 ? actions_[0]->getDuration() / duration_ : 0;
    last_ = -1;
}

void Sequence::stop() {
    if (last_ != -1 && actions_[last_]) actions_[last_]->stop();
    ActionInterval::stop();
}

// The child that has not started yet is shifted too, since it may name absolute points.
void Sequence::shiftPositions(const Vec2& d) {
    for (FiniteTimeAction* a : actions_)
        if (a) a->shiftPositions(d);
}

// Maps t to one child and that child's own fraction. With split_ 0.25, t 0.5 falls in the second
// child at 0.25 / 0.75, a third of its way. When split_ is 0 the first child has no length, so
// even t 0 goes to the second and the first is run to its end on the way.
void Sequence::update(float t) {
    int found;
    float newT;
    if (t < split_) {
        found = 0;
        newT = split_ != 0 ? t / split_ : 1;
    } else {
        found = 1;
        newT = split_ == 1 ? 1 : (t - split_) / (1 - split_);
    }
    // A call-back in a child may stop or release this sequence, so the target is copied and the
    // sequence kept alive until the end of the call.
    Node* target = target_;
    RefGuard keep(this);
    if (found == 1) {
        if (last_ == -1) {
            // The first action was skipped over entirely: run it to its end first.
            actions_[0]->startWithTarget(target);
            actions_[0]->update(1);
            actions_[0]->stop();
        } else if (last_ == 0) {
            // The last frame seldom falls exactly on the split, so the first child is brought to
            // its exact end before the second starts from there.
            actions_[0]->update(1);
            actions_[0]->stop();
        }
    } else if (last_ == 1) {
        // t has gone backwards past the split: the second child is put back to its start before
        // the first one takes over again.
        actions_[1]->update(0);
        actions_[1]->stop();
    }
    if (!target_) return;  // a call-back stopped this sequence
    // Later frames land on the same child, and an instant that is already done must not run again.
    if (found == last_ && actions_[found]->isDone()) return;
    if (found != last_) actions_[found]->startWithTarget(target);
    last_ = found;
    if (instant_[found]) {
        // Instants run once, when the sequence reaches them.
        actions_[found]->step(0);
        return;
    }
    actions_[found]->update(std::min(newT, 1.0f));
}

// Both children are cloned as well, because running actions keep their own start values and
// progress and can't be shared.
Sequence* Sequence::clone() const { return createWithTwoActions(actions_[0]->clone(), actions_[1]->clone()); }

// Undoes the second action first, then the first. If either has no reverse, the whole sequence has
// none.
Sequence* Sequence::reverse() const {
    auto* b = actions_[1]->reverse();
    auto* a = actions_[0]->reverse();
    if (!a || !b) return nullptr;
    return createWithTwoActions(b, a);
}

// --- spawn -------------------------------------------------------------------------------------

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* a, FiniteTimeAction* b) {
    float da = a->getDuration(), db = b->getDuration();
    auto* s = make<Spawn>(std::max(da, db));
    // The shorter one is padded with a delay so both end together.
    if (da > db) b = Sequence::createWithTwoActions(b, DelayTime::create(da - db));
    else if (db > da) a = Sequence::createWithTwoActions(a, DelayTime::create(db - da));
    s->one_ = a;
    s->two_ = b;
    // Retained only after the padding, because a or b may now be the new sequence that wraps the
    // action passed in.
    a->retain();
    b->retain();
    return s;
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& list) {
    std::vector<FiniteTimeAction*> actions;
    for (auto* a : list)
        if (a) actions.push_back(a);
    if (actions.empty()) return createWithTwoActions(DelayTime::create(0), DelayTime::create(0));
    if (actions.size() == 1) return createWithTwoActions(actions[0], DelayTime::create(0));
    FiniteTimeAction* acc = actions[0];
    // Folds from the left: a, b, c becomes ((a, b), c), each pair padded to the longer of the two.
    for (size_t i = 1; i < actions.size(); ++i) acc = createWithTwoActions(acc, actions[i]);
    return static_cast<Spawn*>(acc);
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> list) {
    return create(std::vector<FiniteTimeAction*>(list));
}

Spawn::~Spawn() {
    if (one_) one_->release();
    if (two_) two_->release();
}

void Spawn::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    one_->startWithTarget(t);
    two_->startWithTarget(t);
}

void Spawn::stop() {
    one_->stop();
    two_->stop();
    ActionInterval::stop();
}

void Spawn::shiftPositions(const Vec2& d) {
    for (FiniteTimeAction* a : {one_, two_})
        if (a) a->shiftPositions(d);
}

// Both halves have the same length and so take the same t. If the first one's call-back stops this
// spawn, target_ is null and the second is not run.
void Spawn::update(float t) {
    RefGuard keep(this);
    one_->update(t);
    if (target_) two_->update(t);
}

Spawn* Spawn::clone() const { return createWithTwoActions(one_->clone(), two_->clone()); }

// --- repeat --------------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    auto* r = make<Repeat>(action->getDuration() * times);
    r->inner_ = action;
    r->times_ = times;
    action->retain();
    return r;
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

void Repeat::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    total_ = 0;
    if (times_ > 0) inner_->startWithTarget(t);
}

// After the last round update() has already stopped the inner action, so its stop() has to bear
// being called twice.
void Repeat::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// Splits the total fraction into finished rounds and the rest. For 3 rounds, t 0.5 gives local
// 1.5: the first round is completed, then the second is shown at 0.5. A long frame may complete
// several rounds in one call.
void Repeat::update(float t) {
    RefGuard keep(this);
    double local = static_cast<double>(t) * times_;
    unsigned int rounds = std::min(static_cast<unsigned int>(std::floor(local)), times_);
    while (total_ < rounds && target_) {
        Node* target = target_;
        if (auto* inst = dynamic_cast<ActionInstant*>(inner_)) inst->step(0);
        else inner_->update(1);
        inner_->stop();
        ++total_;
        // Restarts only while rounds remain, so each round begins from the state the last one
        // left, and the final state is not disturbed.
        if (total_ < times_) inner_->startWithTarget(target);
    }
    if (total_ < times_ && target_) inner_->update(static_cast<float>(local - total_));
}

// --- repeat forever ---------------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* r = new RepeatForever();
    r->inner_ = action;
    action->retain();
    r->autorelease();
    return r;
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

void RepeatForever::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    inner_->startWithTarget(t);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

// Steps the inner action and restarts it when done, passing the surplus on so the rhythm doesn't
// slip. A round of 1 s that reaches 1.02 s starts the next one 0.02 s in. There is at most one
// restart per call.
void RepeatForever::step(float dt) {
    RefGuard keep(this);
    Node* target = target_;
    inner_->step(dt);
    if (target_ && inner_->isDone()) {
        double over = inner_->getElapsed() - inner_->getDuration();
        inner_->startWithTarget(target);
        inner_->step(0);
        // step(0) may run a call-back that stops this action, so target_ is checked once more.
        if (over > 0 && target_) inner_->step(static_cast<float>(over));
    }
}

}  // namespace engine
