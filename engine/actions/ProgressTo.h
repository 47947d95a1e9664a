// Actions that move a progress timer's percentage: to a value, or from one value to another.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Moves the target timer's percentage from where it stands to `percent` (0..100).
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressTo* clone() const override { return create(duration_, to_); }

protected:
    float from_ = 0, to_ = 0;
};

// Moves the target timer's percentage from `from` to `to` (both 0..100).
class ProgressFromTo : public ProgressTo {
public:
    static ProgressFromTo* create(float duration, float from, float to);
    void startWithTarget(Node* target) override;
    ProgressFromTo* clone() const override { return create(duration_, start_, to_); }
    ProgressFromTo* reverse() const override { return create(duration_, to_, start_); }

private:
    float start_ = 0;
};

}  // namespace engine
