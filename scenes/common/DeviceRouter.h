// The routing of a scene's touches to its devices: a table of DeviceRow in their order of
// priority and the held objects (HeldObject) it alone writes.
//
// A touch begins: the rows are tried in order and the first whose hit is true takes it (and,
// when its device is busy, does nothing with it: the touch never reaches the rows after). Each
// finger holds its own device: moves of a finger go to the row that finger holds (another
// finger's moves never reach it: a stalk held by one hand stays where that hand keeps it while
// the other hand steers), and a finger's lift ends only its own hold, through the row's lift.
// A scene of one hold at a time (a single tool in the hand) says so: there a hold taken by one
// finger first cancels another finger's hold, through that row's cancel. A device held by two
// fingers stays held until the last of them lifts.
//
//     HeldObject heldTool;                  // fields of the scene
//     DeviceRouter tools{heldTool, DeviceRouter::Holds::OneAtATime};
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
    enum class Holds { PerFinger, OneAtATime };
    explicit DeviceRouter(HeldObject& held, Holds holds = Holds::PerFinger) : held_(held), mode_(holds) {}
    DeviceRouter(const DeviceRouter&) = delete;
    DeviceRouter& operator=(const DeviceRouter&) = delete;

    // The rows in their order of priority. Replacing them lets go of anything held. A row
    // without its hit test or its start is logged and left out.
    void setRows(std::vector<DeviceRow> rows);

    // The three touch handlers, each given the event's touches. A beginning touch is the last
    // one; moves and lifts are each touch of the batch in turn. The touch's view location is
    // turned into a GL point with the director.
    void touchesBegan(const std::vector<engine::Touch*>& touches);
    void touchesMoved(const std::vector<engine::Touch*>& touches);
    void touchesEnded(const std::vector<engine::Touch*>& touches);
    // A move of the given finger wherever it stands among the event's touches (the last one
    // when it stands there twice); nothing when it is not among them. For a scene that follows
    // the finger that took its held object even when another finger's touch comes last.
    void touchesMovedOf(const std::vector<engine::Touch*>& touches, int finger);

    // The same from a GL point and a finger id. touchBegan answers the name of the row that took
    // the touch, or null when none did. touchMoved reaches the row the finger holds.
    const char* touchBegan(const engine::Vec2& gl, int finger);
    void touchMoved(const engine::Vec2& gl, const engine::Vec2& delta, int finger);
    void touchEnded(int finger);

    // Ends a hold and runs nothing: for a device that has finished by itself (its move opened a
    // door, its finger slid off it). Called from a row's own call-back it ends the hold of the
    // finger being answered; anywhere else (a scene being left) it ends every hold.
    void letGo();
    // Ends every hold through its row's cancel (its lift when it has none).
    void cancelHold();

    // The name of the row that took the last beginning touch, or null when no row did.
    const char* lastStarted() const { return lastStarted_; }

private:
    const DeviceRow* rowOf(int finger) const;
    void endHold(int finger, bool byItsFinger);

    HeldObject& held_;
    const Holds mode_;
    // The finger whose touch a row's call-back is answering, or -1.
    int answering_ = -1;
    std::vector<DeviceRow> rows_;
    const char* lastStarted_ = nullptr;
};
