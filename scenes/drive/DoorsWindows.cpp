// The two front doors with their handles and locks, and the two side windows with their
// buttons. A door toggles on its handle's lift or on a sideways drag of its lock; opening it
// brings the car to a stop. A window button sends the glass the other way for the distance it
// has left, with the motor humming while any glass moves.
#include "scenes/drive/DoorsWindows.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "scenes/drive/Cockpit.h"
#include "scenes/drive/DeviceFeedback.h"
#include "scenes/drive/DriveSound.h"
#include "scenes/drive/MirrorsVisors.h"

using namespace engine;

namespace {
constexpr const char* kDoorHandleName = "door handle-Gain_139-05.mp3";
constexpr const char* kDoorOpenSound = "car_door_open.mp3";
constexpr const char* kDoorCloseSound = "car_door_close.mp3";
constexpr const char* kGlassSound = "car_electric_windnshield.mp3";

constexpr const char* kClosedDoor = "drzwi.png";
constexpr const char* kHandleClosed = "klamka_zamknieta.png";
// The handle of a closed door while it is pulled, and the handle inside an open door.
constexpr const char* kHandlePulled = "klamka_otwarta.png";
constexpr const char* kHandleOfOpenDoor = "klamka.png";
constexpr const char* kOpenDoorGlass = "szyba_boczna2.png";
constexpr const char* kMirrorUnfolded = "lusterko0.png";
constexpr const char* kMirrorFolded = "lusterko6.png";
constexpr const char* kOpenDoorMirrorUnfolded = "lusterko_otwarte.png";
constexpr const char* kOpenDoorMirrorFolded = "lusterko_otwarte7.png";
// Window buttons: on a closed door and on an open one, showing the glass up or down.
constexpr const char* kButtonUp = "przycisk_do_szyb1.png";
constexpr const char* kButtonDown = "przycisk_do_szyb.png";
constexpr const char* kOpenDoorButtonUp = "przycisk_do_szyb2.1.png";
constexpr const char* kOpenDoorButtonDown = "przycisk_do_szyb2.0.png";

// A window's travel is this fraction of its glass's height; a full travel takes kGlassTravelTime.
constexpr float kGlassDrop = 0.8f;
constexpr float kGlassTravelTime = 3.0f;
// The glass of an open door, up: at this height of the door (the x is each door's own).
constexpr float kOpenDoorGlassY = 0.72f;
// The tag of a glass's travel, so a door stops only that.
constexpr int kGlassTravelTag = 6301;

// Where each door puts its parts when it opens (fractions of the cockpit, for the door, and of
// the open door, for its parts), and which of them show mirrored.
struct DoorLayout {
    const char* openDoorImage;
    const char* closedGlassImage;
    Vec2 openDoorAt;
    bool doorFlippedWhenClosed;
    Vec2 handleOpenAt;
    bool handleFlippedWhenOpen;
    float glassOpenX;
    bool glassFlippedWhenOpen;
    Vec2 mirrorOpenAt;
    Vec2 buttonOpenAt;
    bool buttonFlippedWhenOpen;
    Vec2 lockOpenAt;
};
const DoorLayout kLeftLayout{"drzwi_otwarte.png",
                             "szyba_lewa.png",
                             {0.215f, 0.625f},
                             false,
                             {0.78f, 0.54f},
                             true,
                             0.493f,
                             true,
                             {0.8f, 0.612f},
                             {0.7f, 0.4f},
                             true,
                             {0.52f, 0.448f}};
const DoorLayout kRightLayout{"drzwi_otwarte_prawe.png",
                              "szyba_prawa.png",
                              {0.936f, 0.432f},
                              true,
                              {0.2f, 0.545f},
                              false,
                              0.517f,
                              false,
                              {0.2f, 0.612f},
                              {0.3f, 0.39f},
                              false,
                              {0.52f, 0.445f}};

Vec2 fractionOf(Node* n, const Vec2& f) {
    return Vec2(f.x * n->getContentSize().width, f.y * n->getContentSize().height);
}

bool glassMoving(Node* glass) { return glass->getActionByTag(kGlassTravelTag) != nullptr; }

void stopGlassTravel(Node* glass) {
    while (glass->getActionByTag(kGlassTravelTag)) glass->stopActionByTag(kGlassTravelTag);
}
}  // namespace

void DoorsWindows::create(const DriveKit& kit, MirrorsVisors* mirrors) {
    kit_ = kit;
    mirrors_ = mirrors;
}

// One door's sprites, flags and start positions, so both doors share one piece of code.
struct DoorsWindows::DoorSide {
    bool isLeft;
    const DoorLayout& layout;
    Sprite* door;
    Sprite* handle;
    Sprite* glass;
    Sprite* mirror;
    Sprite* button;
    Sprite* lock;
    // The other door's glass: the motor keeps humming while it moves.
    Sprite* otherGlass;
    bool& open;
    bool& windowUp;
    Vec2& glassOpenDoorTop;
    Vec2 doorStart, handleStart, glassStart, mirrorStart, buttonStart;
};

DoorsWindows::DoorSide DoorsWindows::leftSide() {
    return {true,
            kLeftLayout,
            kit_.cockpit->leftDoor,
            kit_.cockpit->leftDoorHandle,
            kit_.cockpit->leftWindowGlass,
            kit_.cockpit->leftMirror,
            kit_.cockpit->leftWindowButton,
            kit_.cockpit->leftDoorLock,
            kit_.cockpit->rightWindowGlass,
            leftDoorOpen,
            leftWindowUp,
            leftGlassOpenDoorTop,
            kit_.cockpit->leftDoorStartPosition,
            kit_.cockpit->leftDoorHandleStartPosition,
            kit_.cockpit->leftWindowGlassStartPosition,
            kit_.cockpit->leftMirrorStartPosition,
            kit_.cockpit->leftWindowButtonStartPosition};
}

DoorsWindows::DoorSide DoorsWindows::rightSide() {
    return {false,
            kRightLayout,
            kit_.cockpit->rightDoor,
            kit_.cockpit->rightDoorHandle,
            kit_.cockpit->rightWindowGlass,
            kit_.cockpit->rightMirror,
            kit_.cockpit->rightWindowButton,
            kit_.cockpit->rightDoorLock,
            kit_.cockpit->leftWindowGlass,
            rightDoorOpen,
            rightWindowUp,
            rightGlassOpenDoorTop,
            kit_.cockpit->rightDoorStartPosition,
            kit_.cockpit->rightDoorHandleStartPosition,
            kit_.cockpit->rightWindowGlassStartPosition,
            kit_.cockpit->rightMirrorStartPosition,
            kit_.cockpit->rightWindowButtonStartPosition};
}

bool DoorsWindows::isLeftWindowOpen() const { return !leftWindowUp; }
bool DoorsWindows::isRightWindowOpen() const { return !rightWindowUp; }

// --- handles and locks ---------------------------------------------------------------------------

void DoorsWindows::leftDoorHandleTouchBegan() { doorHandleTouchBegan(leftSide()); }
void DoorsWindows::rightDoorHandleTouchBegan() { doorHandleTouchBegan(rightSide()); }
void DoorsWindows::leftDoorHandleTouchEnded() { handleLeftDoorAction(); }
void DoorsWindows::rightDoorHandleTouchEnded() { handleRightDoorAction(); }
void DoorsWindows::leftDoorHandleTouchCancelled() { doorHandleTouchCancelled(leftSide()); }
void DoorsWindows::rightDoorHandleTouchCancelled() { doorHandleTouchCancelled(rightSide()); }
void DoorsWindows::leftDoorLockTouchBegan() { freezeGlass(leftSide()); }
void DoorsWindows::rightDoorLockTouchBegan() { freezeGlass(rightSide()); }
void DoorsWindows::leftDoorLockSlid() { doorLockSlid(leftSide()); }
void DoorsWindows::rightDoorLockSlid() { doorLockSlid(rightSide()); }

void DoorsWindows::doorHandleTouchBegan(const DoorSide& side) {
    freezeGlass(side);
    if (!side.open) {
        side.handle->setTexture(kHandlePulled);
        stopEngine();
    }
    kit_.feedback->playObjectNameSound(kDoorHandleName);
    kit_.feedback->TinedEffect(side.handle);
}

void DoorsWindows::doorHandleTouchCancelled(const DoorSide& side) {
    // The door stays as it is; a closed door's handle springs back.
    if (!side.open) side.handle->setTexture(kHandleClosed);
}

void DoorsWindows::doorLockSlid(const DoorSide& side) {
    // However a door opens, the car comes to a stop.
    if (!side.open) stopEngine();
    if (side.isLeft)
        handleLeftDoorAction();
    else
        handleRightDoorAction();
}

void DoorsWindows::freezeGlass(const DoorSide& side) {
    stopGlassTravel(side.glass);
    if (!glassMoving(side.otherGlass)) stopGlassSound();
}

// --- the doors ------------------------------------------------------------------------------------

void DoorsWindows::handleLeftDoorAction() { toggleDoor(leftSide()); }
void DoorsWindows::handleRightDoorAction() { toggleDoor(rightSide()); }

void DoorsWindows::toggleDoor(const DoorSide& side) {
    // The glass goes to its place by the window's flag, so it must not travel on; the motor
    // stops with it unless the other window still moves.
    freezeGlass(side);
    mirrors_->stopMirrorFold(side.mirror);
    if (side.open)
        closeDoor(side);
    else
        openDoor(side);
    side.open = !side.open;
}

void DoorsWindows::closeDoor(const DoorSide& side) {
    const DoorLayout& l = side.layout;
    side.door->setTexture(kClosedDoor);
    side.door->setPosition(side.doorStart);
    side.door->setFlippedX(l.doorFlippedWhenClosed);
    side.handle->setTexture(kHandleClosed);
    side.handle->setPosition(side.handleStart);
    side.handle->setFlippedX(l.doorFlippedWhenClosed);
    side.glass->setTexture(l.closedGlassImage);
    side.glass->setPosition(side.glassStart);
    if (!side.windowUp) side.glass->setPositionY(side.glassStart.y - kGlassDrop * side.glass->getContentSize().height);
    side.glass->setFlippedX(false);
    side.mirror->setTexture(mirrors_->areMirrorsFolded() ? kMirrorFolded : kMirrorUnfolded);
    side.mirror->setPosition(side.mirrorStart);
    side.button->setTexture(side.windowUp ? kButtonUp : kButtonDown);
    side.button->setPosition(side.buttonStart);
    side.button->setFlippedX(l.doorFlippedWhenClosed);
    side.lock->setVisible(false);
    playDoorCloseSound();
}

void DoorsWindows::openDoor(const DoorSide& side) {
    const DoorLayout& l = side.layout;
    side.door->setTexture(l.openDoorImage);
    side.door->setPosition(fractionOf(kit_.cockpit->cockpitBase, l.openDoorAt));
    side.door->setFlippedX(false);
    side.handle->setTexture(kHandleOfOpenDoor);
    side.handle->setPosition(fractionOf(side.door, l.handleOpenAt));
    side.handle->setFlippedX(l.handleFlippedWhenOpen);
    side.glass->setTexture(kOpenDoorGlass);
    side.glassOpenDoorTop = fractionOf(side.door, Vec2(l.glassOpenX, kOpenDoorGlassY));
    const float drop = side.windowUp ? 0 : kGlassDrop * side.glass->getContentSize().height;
    side.glass->setPosition(side.glassOpenDoorTop - Vec2(0, drop));
    side.glass->setFlippedX(l.glassFlippedWhenOpen);
    side.mirror->setTexture(mirrors_->areMirrorsFolded() ? kOpenDoorMirrorFolded : kOpenDoorMirrorUnfolded);
    side.mirror->setPosition(fractionOf(side.door, l.mirrorOpenAt));
    side.button->setTexture(side.windowUp ? kOpenDoorButtonUp : kOpenDoorButtonDown);
    side.button->setPosition(fractionOf(side.door, l.buttonOpenAt));
    side.button->setFlippedX(l.buttonFlippedWhenOpen);
    side.lock->setPosition(fractionOf(side.door, l.lockOpenAt));
    side.lock->setVisible(true);
    playDoorOpenSound();
}

void DoorsWindows::playDoorOpenSound() { kit_.sound->play(kDoorOpenSound); }
void DoorsWindows::playDoorCloseSound() { kit_.sound->play(kDoorCloseSound); }

// --- the windows -----------------------------------------------------------------------------------

void DoorsWindows::leftWindowButtonTouched() { moveWindow(leftSide()); }
void DoorsWindows::rightWindowButtonTouched() { moveWindow(rightSide()); }

float DoorsWindows::windowTravelTime(const DoorSide& side) const {
    const float travel = kGlassDrop * side.glass->getContentSize().height;
    const float top = side.open ? side.glassOpenDoorTop.y : side.glassStart.y;
    const float y = side.glass->getPositionY();
    const float remaining = side.windowUp ? y - (top - travel) : top - y;
    return travel > 0 && remaining > 0 ? remaining / travel * kGlassTravelTime : 0;
}

void DoorsWindows::moveWindow(const DoorSide& side) {
    const Vec2 top = side.open ? side.glassOpenDoorTop : side.glassStart;
    const float travel = kGlassDrop * side.glass->getContentSize().height;
    const Vec2 target = side.windowUp ? top - Vec2(0, travel) : top;
    const float duration = windowTravelTime(side);
    const bool left = side.isLeft;
    stopGlassTravel(side.glass);
    Action* a = side.glass->runAction(Sequence::create(
        {MoveTo::create(duration, Vec2(top.x, target.y)), CallFunc::create([this, left] { glassArrived(left); })}));
    a->setTag(kGlassTravelTag);
    const bool goingDown = side.windowUp;
    if (side.open)
        side.button->setTexture(goingDown ? kOpenDoorButtonDown : kOpenDoorButtonUp);
    else
        side.button->setTexture(goingDown ? kButtonDown : kButtonUp);
    side.windowUp = !side.windowUp;
    playGlassSound();
}

void DoorsWindows::glassArrived(bool left) {
    // The motor hums on while the other window still moves.
    if (!glassMoving(left ? kit_.cockpit->rightWindowGlass : kit_.cockpit->leftWindowGlass)) stopGlassSound();
}

void DoorsWindows::playGlassSound() {
    stopGlassSound();
    // Looped, so the hum lasts however long the glass travels; it stops when the glass arrives.
    glassSoundId = AudioEngine::get().playEffect(kGlassSound, true, 1.0f, 0.0f, 1.0f);
}

void DoorsWindows::stopGlassSound() {
    if (glassSoundId != 0) AudioEngine::get().stopEffect(glassSoundId);
    glassSoundId = 0;
}
