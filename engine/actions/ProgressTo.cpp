// Progress actions.
#include "engine/actions/ProgressTo.h"

#include "engine/core/Log.h"
#include "engine/nodes/ProgressTimer.h"

namespace engine {
namespace {
// Moves a progress timer's percentage linearly over the action's duration. Starting fixes from_,
// either from the timer or from a given value, and the shared update() blends from there to to_.
// On any other kind of node the start warns once and the updates do nothing.
ProgressTimer* timerOf(Node* target) {
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    if (target && !timer) Log::warnOnce("progress-target", "actions", "a progress action runs on a node that is no progress timer");
    return timer;
}
}  // namespace

ProgressTo* ProgressTo::create(float duration, float percent) {
    auto* a = new ProgressTo();
    a->initWithDuration(duration);
    a->to_ = percent;
    a->autorelease();
    return a;
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (ProgressTimer* timer = timerOf(target)) from_ = timer->getPercentage();
}

void ProgressTo::update(float t) {
    // Casts again without timerOf(), as the start has already given the warning.
    auto* timer = dynamic_cast<ProgressTimer*>(target_);
    if (!timer) return;
    // From 20 to 80, t = 0.5 sets 50; at the end to_ is set exactly, free of rounding.
    timer->setPercentage(t >= 1 ? to_ : from_ + (to_ - from_) * t);
}

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
    auto* a = new ProgressFromTo();
    a->initWithDuration(duration);
    a->start_ = from;
    a->to_ = to;
    a->autorelease();
    return a;
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Called only for its warning; the timer's current percentage is not read.
    timerOf(target);
    // Set on each start, so a rerun begins at the same value.
    from_ = start_;
}

}  // namespace engine
