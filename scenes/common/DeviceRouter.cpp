// The routing of touches to a scene's device rows.
#include "scenes/common/DeviceRouter.h"

#include <string>

#include "engine/core/Director.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {
Vec2 glPoint(Touch* touch) { return Director::getInstance().convertToGL(touch->getLocationInView()); }
}  // namespace

void DeviceRouter::setRows(std::vector<DeviceRow> rows) {
    held_.clearAll();
    rows_.clear();
    for (DeviceRow& row : rows) {
        // A row that could not answer a touch would throw on the first one: it is left out.
        if (!row.hit || !row.start) {
            Log::error("touch",
                       std::string("device row \"") + (row.name ? row.name : "") +
                           "\" has no hit test or start; left out");
            continue;
        }
        rows_.push_back(std::move(row));
    }
}

void DeviceRouter::touchesBegan(const std::vector<Touch*>& touches) {
    if (!touches.empty()) touchBegan(glPoint(touches.back()), touches.back()->getID());
}

void DeviceRouter::touchesMoved(const std::vector<Touch*>& touches) {
    for (Touch* t : touches) touchMoved(glPoint(t), t->getDelta(), t->getID());
}

void DeviceRouter::touchesMovedOf(const std::vector<Touch*>& touches, int finger) {
    for (auto it = touches.rbegin(); it != touches.rend(); ++it) {
        if ((*it)->getID() == finger) {
            touchMoved(glPoint(*it), (*it)->getDelta(), finger);
            return;
        }
    }
}

void DeviceRouter::touchesEnded(const std::vector<Touch*>& touches) {
    for (Touch* t : touches) touchEnded(t->getID());
}

namespace {
// Marks the finger a row's call-back answers, for letGo.
struct Answering {
    Answering(int& slot, int finger) : slot_(slot), before_(slot) { slot_ = finger; }
    ~Answering() { slot_ = before_; }
    int& slot_;
    const int before_;
};
}  // namespace

const char* DeviceRouter::touchBegan(const Vec2& gl, int finger) {
    lastStarted_ = nullptr;
    // A finger that begins again without having lifted ends its old hold first.
    if (held_.find(finger)) endHold(finger, true);
    for (size_t i = 0; i < rows_.size(); ++i) {
        const DeviceRow& row = rows_[i];
        if (!row.hit(gl)) continue;
        // A busy device keeps the touch from the devices beneath it.
        if (row.busy && row.busy()) return nullptr;
        lastStarted_ = row.name;
        if (Node* node = row.holds ? row.holds() : nullptr) {
            // One tool in the hand: the one another finger held is let go first, through its
            // cancel, so nothing stays pressed without a finger on it.
            if (mode_ == Holds::OneAtATime) {
                for (const auto& h : held_.holds_)
                    if (h.row != HeldObject::kNoRow && h.finger != finger) endHold(h.finger, false);
            }
            // A device started without a hold would never hear its lift and stay pressed.
            if (!held_.set(node, i, finger)) {
                Log::error("touch", "more fingers than holds; the touch is ignored");
                lastStarted_ = nullptr;
                return nullptr;
            }
        }
        Answering a(answering_, finger);
        row.start(gl);
        return row.name;
    }
    return nullptr;
}

void DeviceRouter::touchMoved(const Vec2& gl, const Vec2& delta, int finger) {
    const DeviceRow* row = rowOf(finger);
    if (!row || !row->move) return;
    // A device two fingers hold follows the one that took it last (the wheel never jumps
    // between two hands); when that one lifts, the other's moves reach it again.
    if (held_.fingerOf(held_.heldBy(finger)) != finger) return;
    Answering a(answering_, finger);
    row->move(gl, delta);
}

void DeviceRouter::touchEnded(int finger) {
    if (held_.find(finger)) endHold(finger, true);
}

void DeviceRouter::letGo() {
    if (answering_ >= 0)
        held_.clear(answering_);
    else
        held_.clearAll();
}

void DeviceRouter::cancelHold() {
    for (const auto& h : held_.holds_)
        if (h.row != HeldObject::kNoRow) endHold(h.finger, false);
}

const DeviceRow* DeviceRouter::rowOf(int finger) const {
    const HeldObject::Hold* h = held_.find(finger);
    if (!h || !HeldObject::live(*h) || h->row >= rows_.size()) return nullptr;
    return &rows_[h->row];
}

void DeviceRouter::endHold(int finger, bool byItsFinger) {
    const DeviceRow* row = rowOf(finger);
    Node* node = held_.heldBy(finger);
    // Cleared before the row runs, so that whatever the row does next finds this hold gone.
    held_.clear(finger);
    // A device that has gone meanwhile gets neither; one another finger still holds stays held.
    if (!row || held_.holds(node)) return;
    const auto& end = (!byItsFinger && row->cancel) ? row->cancel : row->lift;
    Answering a(answering_, finger);
    if (end) end();
}
