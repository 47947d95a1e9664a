// The two front doors with their handles and locks, and the two side windows with their
// buttons, a piece of the drive. A door toggles on its handle's lift or on a sideways drag of
// its lock; opening it brings the car to a stop. A window button sends the glass the other way
// for the distance it has left, with the motor humming while any glass moves.
#pragma once

#include <functional>

#include "engine/core/Types.h"
#include "engine/nodes/Sprite.h"
#include "scenes/drive/DriveKit.h"

class MirrorsVisors;

class DoorsWindows {
public:
    // The piece's links: a door that toggles stops its side mirror's fold and shows the
    // mirror folded or not.
    void create(const DriveKit& kit, MirrorsVisors* mirrors);
    // The car runs down to a stop at once (a door opening); the driving controls do it.
    std::function<void()> stopEngine;

    // Touch routes: each is called once its row in the touch order has matched.
    void rightWindowButtonTouched();
    void leftWindowButtonTouched();
    // The handle is pulled: a moving window stops; a closed door's handle shows pulled and the
    // car runs down to a stop.
    void leftDoorHandleTouchBegan();
    void rightDoorHandleTouchBegan();
    // The finger lifted: the door toggles.
    void leftDoorHandleTouchEnded();
    void rightDoorHandleTouchEnded();
    // The hold ended otherwise (another finger): the handle goes back, the door stays.
    void leftDoorHandleTouchCancelled();
    void rightDoorHandleTouchCancelled();
    // A lock is taken: a moving window stops.
    void leftDoorLockTouchBegan();
    void rightDoorLockTouchBegan();
    // A lock slid far enough: the door toggles (and a closed one opening stops the car).
    void leftDoorLockSlid();
    void rightDoorLockSlid();
    // Toggle a door: every part of it takes its open or closed picture and place.
    void handleLeftDoorAction();
    void handleRightDoorAction();
    // The window motor's hum: (re)started by a window button, stopped once no glass moves.
    void playGlassSound();
    void stopGlassSound();
    void playDoorOpenSound();
    void playDoorCloseSound();
    // Whether a window is open: its glass is down or on its way down (a toy may be thrown out).
    bool isLeftWindowOpen() const;
    bool isRightWindowOpen() const;
    bool isLeftDoorOpen() const { return leftDoorOpen; }
    bool isRightDoorOpen() const { return rightDoorOpen; }
    bool isLeftWindowUp() const { return leftWindowUp; }
    bool isRightWindowUp() const { return rightWindowUp; }
    // Where a glass sits when up while its door is open, in the door's space; set as it opens.
    engine::Vec2 leftGlassTopInOpenDoor() const { return leftGlassOpenDoorTop; }
    engine::Vec2 rightGlassTopInOpenDoor() const { return rightGlassOpenDoorTop; }

private:
    DriveKit kit_;
    MirrorsVisors* mirrors_ = nullptr;
    bool leftDoorOpen = false, rightDoorOpen = false;
    bool leftWindowUp = true, rightWindowUp = true;
    unsigned int glassSoundId = 0;
    // Where a glass sits when up while its door is open, in the door's space; set as it opens.
    engine::Vec2 leftGlassOpenDoorTop, rightGlassOpenDoorTop;
    // One door's parts, so both doors share the code.
    struct DoorSide;
    DoorSide leftSide();
    DoorSide rightSide();
    void doorHandleTouchBegan(const DoorSide& side);
    void doorHandleTouchCancelled(const DoorSide& side);
    void doorLockSlid(const DoorSide& side);
    // Stops the door's glass where it is; the motor too, unless the other glass moves.
    void freezeGlass(const DoorSide& side);
    void toggleDoor(const DoorSide& side);
    void openDoor(const DoorSide& side);
    void closeDoor(const DoorSide& side);
    // Seconds the glass needs for the distance it has left the way the button sends it.
    float windowTravelTime(const DoorSide& side) const;
    void moveWindow(const DoorSide& side);
    void glassArrived(bool left);
};
