// The routing of a scene's touches to its devices: a table of DeviceRow in their order of
// priority and the held object (HeldObject) it alone writes.
//
// A touch begins: the rows are tried in order and the first whose hit is true takes it; when
// the row takes a hold while another device is held, that hold is cancelled first, then the hold
// is taken and the row's start runs. Moves of the finger that took hold go to the held row's
// move; another finger's moves reach nothing (a stalk held by one hand stays where that hand
// keeps it while the other hand steers). A lift ends the hold:
// through the row's lift when it is the finger that took hold, through its cancel when it is
// another finger. Every lift leaves nothing held.
//
//     HeldObject heldTool;                  // fields of the scene
//     DeviceRouter tools{heldTool};
//     tools.setRows({{...}, {...}});        // in the set-up
//     void onTouchesBegan(const std::vector<Touch*>& t, Event*) override { tools.touchesBegan(t); }
//     (the same for moved and ended)
#pragma once

#include <vector>

#include "engine/input/Touch.h"
#include "scenes/common/DeviceRow.h"
#include "scenes/common/HeldObject.h"

class DeviceRouter {
public:
    explicit DeviceRouter(HeldObject& held) : held_(held) {}
    DeviceRouter(const DeviceRouter&) = delete;
    DeviceRouter& operator=(const DeviceRouter&) = delete;

    // The rows in their order of priority. Replacing them lets go of anything held. A row
    // without its hit test or its start is logged and left out.
    void setRows(std::vector<DeviceRow> rows);

    // The three touch handlers, each given the event's touches; they use the last one. The
    // touch's view location is turned into a GL point with the director.
    void touchesBegan(const std::vector<engine::Touch*>& touches);
    void touchesMoved(const std::vector<engine::Touch*>& touches);
    void touchesEnded(const std::vector<engine::Touch*>& touches);

    // The same from a GL point and a finger id. touchBegan answers the name of the row that took
    // the touch, or null when none did. touchMoved reaches the held row only from its finger.
    const char* touchBegan(const engine::Vec2& gl, int finger);
    void touchMoved(const engine::Vec2& gl, const engine::Vec2& delta, int finger);
    void touchEnded(int finger);

    // Ends the hold and runs nothing: for a device that has finished by itself (its move opened
    // a door, its finger slid off it).
    void letGo();
    // Ends the hold through the row's cancel (its lift when it has none).
    void cancelHold();

    // The name of the row that took the last beginning touch, or null when no row did.
    const char* lastStarted() const { return lastStarted_; }

private:
    const DeviceRow* heldRow() const;
    void endHold(bool byItsFinger);

    HeldObject& held_;
    std::vector<DeviceRow> rows_;
    const char* lastStarted_ = nullptr;
};
