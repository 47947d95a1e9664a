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
    held_.clear();
    rows_.clear();
    for (DeviceRow& row : rows) {
        // A row that could not answer a touch would throw on the first one: it is left out.
        if (!row.hit || !row.start) {
            Log::error("touch", std::string("device row \"") + (row.name ? row.name : "") + "\" has no hit test or start; left out");
            continue;
        }
        rows_.push_back(std::move(row));
    }
}

void DeviceRouter::touchesBegan(const std::vector<Touch*>& touches) {
    if (!touches.empty()) touchBegan(glPoint(touches.back()), touches.back()->getID());
}

void DeviceRouter::touchesMoved(const std::vector<Touch*>& touches) {
    if (!touches.empty()) touchMoved(glPoint(touches.back()), touches.back()->getDelta(), touches.back()->getID());
}

void DeviceRouter::touchesEnded(const std::vector<Touch*>& touches) {
    if (!touches.empty()) touchEnded(touches.back()->getID());
}

const char* DeviceRouter::touchBegan(const Vec2& gl, int finger) {
    lastStarted_ = nullptr;
    for (size_t i = 0; i < rows_.size(); ++i) {
        const DeviceRow& row = rows_[i];
        if (!row.hit(gl)) continue;
        lastStarted_ = row.name;
        if (Node* node = row.holds ? row.holds() : nullptr) {
            // One device is held at a time: the one held before is let go first, through its
            // cancel, so no pedal or horn stays pressed without a finger on it.
            if (held_.get()) cancelHold();
            held_.set(node, i, finger);
        }
        row.start(gl);
        return row.name;
    }
    return nullptr;
}

void DeviceRouter::touchMoved(const Vec2& gl, const Vec2& delta, int finger) {
    if (finger != held_.finger_) return;
    const DeviceRow* row = heldRow();
    if (row && row->move) row->move(gl, delta);
}

void DeviceRouter::touchEnded(int finger) {
    if (held_.row_ == HeldObject::kNoRow) return;
    endHold(finger == held_.finger_);
}

void DeviceRouter::letGo() { held_.clear(); }

void DeviceRouter::cancelHold() { endHold(false); }

const DeviceRow* DeviceRouter::heldRow() const {
    if (!held_.get() || held_.row_ >= rows_.size()) return nullptr;
    return &rows_[held_.row_];
}

void DeviceRouter::endHold(bool byItsFinger) {
    const DeviceRow* row = heldRow();
    // Cleared before the row runs, so that whatever the row does next finds nothing held.
    held_.clear();
    // A device that has gone meanwhile gets neither.
    if (!row) return;
    const auto& end = (!byItsFinger && row->cancel) ? row->cancel : row->lift;
    if (end) end();
}
