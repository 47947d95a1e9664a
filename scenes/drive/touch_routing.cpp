// Which touch reaches which cockpit device: the touch point, the hit tests, the order in
// which devices are tried when a touch begins, the held device's moves and end, and the two
// pieces of feedback most devices share (the flash and the spoken name).
#include <cmath>
#include <functional>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "scenes/drive/TestDriveScene.h"

using namespace engine;

namespace {
constexpr float kWheelMargin = 0;
// A door lock opens its door once a move carries the finger this far sideways.
constexpr float kLockSlide = 5;
}  // namespace

// --- hit tests and feedback ------------------------------------------------------------

bool TestDriveScene::spriteContainsPointWithAP050(Node* sprite, const Vec2& gl, float) { return hitAtGL(sprite, gl); }

bool TestDriveScene::spriteContainsPointWithAP_S(Node* sprite, const Vec2& gl, float margin) {
    if (!sprite) return false;
    Node* parent = sprite->getParent();
    const Vec2 p = parent ? parent->convertToWorldSpace(sprite->getPosition()) : sprite->getPosition();
    const float w = sprite->getContentSize().width, h = sprite->getContentSize().height;
    // The box is centred on the position across and runs upward from it by the unscaled
    // height, grown by the margin. For the wheel, anchored at its centre, that box alone
    // leaves the lower half of the drawn wheel dead, so the box of the picture as drawn (the
    // cockpit's scale applied) counts as well, grown by the same margin of its drawn size.
    const bool inX = gl.x > p.x - 0.5f * w - w * margin && gl.x < p.x + 0.5f * w + w * margin;
    const bool upward = gl.y > p.y - h * margin && gl.y < p.y + h + h * margin;
    const Rect box = sprite->getBoundingBox();
    const Vec2 q = pointIn(parent, gl);
    const float mx = box.size.width * margin, my = box.size.height * margin;
    const bool drawn =
        q.x > box.getMinX() - mx && q.x < box.getMaxX() + mx && q.y > box.getMinY() - my && q.y < box.getMaxY() + my;
    return (inX && upward) || drawn;
}

// --- the rows ------------------------------------------------------------------------------------

bool TestDriveScene::hitFree(Node* sprite, const Vec2& gl) { return hitAtGL(sprite, gl) && isFree(sprite); }

bool TestDriveScene::toyReady(Sprite* toy, const Vec2& start) const {
    return toy && (mirrors.isGloveBoxOpen() || toy->getPosition() != start);
}

// Every cockpit device, in the order a beginning touch tries them. "Free" is the busy test (no
// running action), "!heldObject" the guard of the devices a second finger may not start.
std::vector<DeviceRow> TestDriveScene::deviceRows() {
    using P = const Vec2&;
    return {
        {.name = "homeButton",
         .hit = [this](P gl) { return hitFree(homeButton, gl); },
         .start = [this](P) { leaveScene(true); }},
        {.name = "treeFreshener",
         .hit = [this](P gl) { return hitFree(cockpit.treeFreshener, gl); },
         .holds = [this] { return cockpit.treeFreshener; },
         .start = [this](P gl) { toys.treeFreshenerTouchBegan(gl); },
         .move = [this](P gl, P delta) { toys.treeFreshenerTouchMoved(gl, delta); },
         .lift = [this] { toys.treeFreshenerTouchEnded(); }},
        {.name = "sponge",
         .hit =
             [this](P gl) {
                 return toyReady(cockpit.sponge.get(), cockpit.spongeStartPosition) &&
                     hitFree(cockpit.sponge.get(), gl);
             },
         .holds = [this] { return cockpit.sponge.get(); },
         .start = [this](P) { toys.spongeTouchBegan(); },
         .move = [this](P gl, P delta) { toys.spongeTouchMoved(gl, delta); },
         .lift = [this] { toys.spongeTouchEnded(); }},
        {.name = "duck",
         .hit =
             [this](P gl) {
                 return toyReady(cockpit.duck.get(), cockpit.duckStartPosition) && hitFree(cockpit.duck.get(), gl);
             },
         .holds = [this] { return cockpit.duck.get(); },
         .start = [this](P) { toys.duckTouchBegan(); },
         .move = [this](P gl, P delta) { toys.duckTouchMoved(gl, delta); },
         .lift = [this] { toys.duckTouchEnded(); }},
        // The gas pedal has no busy test: it answers during its own flash.
        {.name = "gasPedal",
         .hit = [this](P gl) { return !motion.rideBlocked() && hitAtGL(cockpit.gasPedal, gl) && !heldObject; },
         .holds = [this] { return cockpit.gasPedal; },
         .start = [this](P) { controls.gasPedalTouchBegan(); },
         .lift = [this] { controls.gasPedalTouchEnded(); }},
        {.name = "brakePedal",
         .hit = [this](P gl) { return hitFree(cockpit.brakePedal, gl) && !heldObject; },
         .holds = [this] { return cockpit.brakePedal; },
         .start = [this](P) { controls.brakePedalTouchBegan(); },
         .lift = [this] { controls.brakePedalTouchEnded(); }},
        {.name = "leftSunVisor",
         .hit = [this](P gl) { return hitFree(cockpit.leftSunVisor, gl); },
         .start = [this](P) { mirrors.leftSunVisorTouched(); }},
        {.name = "visorMirrorCover",
         .hit = [this](P gl) { return cockpit.visorMirrorCover->isVisible() && hitAtGL(cockpit.visorMirrorCover, gl); },
         .start = [this](P) { mirrors.visorMirrorCoverTouched(); }},
        {.name = "rightSunVisor",
         .hit = [this](P gl) { return hitFree(cockpit.rightSunVisor, gl); },
         .start = [this](P) { mirrors.rightSunVisorTouched(); }},
        {.name = "mirrorFoldButton",
         .hit = [this](P gl) { return hitFree(cockpit.mirrorFoldButton, gl) && !heldObject; },
         .start = [this](P) { mirrors.mirrorFoldButtonTouched(); }},
        {.name = "hornPad",
         .hit = [this](P gl) { return hitFree(cockpit.hornPad, gl); },
         .holds = [this] { return cockpit.hornPad; },
         .start = [this](P) { controls.hornTouchBegan(); },
         .move = [this](P gl, P) { hornTouchMoved(gl); },
         .lift = [this] { controls.releaseHorn(false); }},
        {.name = "radioKnob",
         .hit = [this](P gl) { return hitFree(cockpit.radioKnob, gl); },
         .start = [this](P) { radio.knobTouched(); }},
        // The knob sits on the panel: a tap on the knob while it turns is ignored, not a tuning.
        {.name = "radioPanel",
         .hit =
             [this](P gl) {
                 return hitFree(cockpit.radioPanel, gl) && radio.radioOn && !hitAtGL(cockpit.radioKnob, gl);
             },
         .start = [this](P) { radio.playRadioChannel(); }},
        {.name = "wiperStalkHandle",
         .hit = [this](P gl) { return hitFree(cockpit.wiperStalkHandle, gl); },
         .holds = [this] { return cockpit.wiperStalk; },
         .start = [this](P gl) { wipers.wiperStalkTouchBegan(gl); },
         .move = [this](P gl, P delta) { wipers.wiperStalkTouchMoved(gl, delta); },
         .lift = [this] { wipers.wiperStalkTouchEnded(); }},
        {.name = "lightStalkHandle",
         .hit = [this](P gl) { return hitFree(cockpit.lightStalkHandle, gl); },
         .holds = [this] { return cockpit.lightStalk; },
         .start = [this](P gl) { lights.lightStalkTouchBegan(gl); },
         .move = [this](P gl, P delta) { lights.lightStalkTouchMoved(gl, delta); }},
        {.name = "indicatorStalkHandle",
         .hit = [this](P gl) { return hitFree(cockpit.indicatorStalkHandle, gl); },
         .holds = [this] { return cockpit.indicatorStalk; },
         .start = [this](P gl) { lights.indicatorStalkTouchBegan(gl); },
         .move = [this](P gl, P delta) { lights.indicatorStalkTouchMoved(gl, delta); }},
        {.name = "steeringWheel",
         .hit =
             [this](P gl) {
                 return spriteContainsPointWithAP_S(cockpit.steeringWheel, gl, kWheelMargin) &&
                     isFree(cockpit.steeringWheel);
             },
         .holds = [this] { return cockpit.steeringWheel; },
         .start = [this](P) { controls.steeringWheelTouchBegan(); },
         .move = [this](P gl,
                        P) { controls.manuallyRotateCarSteering(pointIn(cockpit.steeringWheel->getParent(), gl)); },
         .lift = [this] { controls.steeringWheelTouchEnded(); }},
        {.name = "hazardButton",
         .hit = [this](P gl) { return hitFree(cockpit.hazardButton, gl); },
         .start = [this](P) { lights.hazardButtonTouched(); }},
        {.name = "rightWindowButton",
         .hit = [this](P gl) { return hitFree(cockpit.rightWindowButton, gl) && !heldObject; },
         .start = [this](P) { doors.rightWindowButtonTouched(); }},
        {.name = "leftWindowButton",
         .hit = [this](P gl) { return hitFree(cockpit.leftWindowButton, gl) && !heldObject; },
         .start = [this](P) { doors.leftWindowButtonTouched(); }},
        // A handle's lift toggles its door, so a hold that ends by another finger only puts
        // the handle back.
        {.name = "leftDoorHandle",
         .hit = [this](P gl) { return hitFree(cockpit.leftDoorHandle, gl) && !heldObject; },
         .holds = [this] { return cockpit.leftDoorHandle; },
         .start = [this](P) { doors.leftDoorHandleTouchBegan(); },
         .lift = [this] { doors.leftDoorHandleTouchEnded(); },
         .cancel = [this] { doors.leftDoorHandleTouchCancelled(); }},
        {.name = "rightDoorHandle",
         .hit = [this](P gl) { return hitFree(cockpit.rightDoorHandle, gl) && !heldObject; },
         .holds = [this] { return cockpit.rightDoorHandle; },
         .start = [this](P) { doors.rightDoorHandleTouchBegan(); },
         .lift = [this] { doors.rightDoorHandleTouchEnded(); },
         .cancel = [this] { doors.rightDoorHandleTouchCancelled(); }},
        {.name = "cabinLamp",
         .hit = [this](P gl) { return hitFree(cockpit.cabinLamp, gl) && !heldObject; },
         .start = [this](P) { lights.cabinLampTouched(); }},
        {.name = "airVentKnob",
         .hit = [this](P gl) { return hitFree(cockpit.airVentKnob, gl) && !heldObject; },
         .start = [this](P) { toys.airVentKnobTouched(); }},
        {.name = "gloveBoxLid",
         .hit = [this](P gl) { return hitFree(cockpit.gloveBoxLid, gl) && !heldObject; },
         .start = [this](P) { mirrors.gloveBoxTouched(); }},
        {.name = "innerMirror",
         .hit = [this](P gl) { return hitFree(cockpit.innerMirror, gl); },
         .holds = [this] { return cockpit.innerMirror; },
         .start = [this](P gl) { mirrors.innerMirrorTouchBegan(gl); },
         .move = [this](P gl, P delta) { mirrors.innerMirrorTouchMoved(gl, delta); }},
        {.name = "gearLever",
         .hit = [this](P gl) { return hitFree(cockpit.gearLever, gl) && !heldObject; },
         .holds = [this] { return cockpit.gearLever; },
         .start = [this](P) { controls.gearLeverTouchBegan(); },
         .move = [this](P, P delta) { controls.gearLeverTouchMoved(delta); }},
        // The hidden bonnet button only shields the locks and the ignition behind it.
        {.name = "bonnetButton",
         .hit = [this](P gl) { return hitFree(cockpit.bonnetButton, gl) && !heldObject; },
         .start = [](P) {}},
        {.name = "leftDoorLock",
         .hit = [this](P gl) { return hitFree(cockpit.leftDoorLock, gl) && !heldObject; },
         .holds = [this] { return cockpit.leftDoorLock; },
         .start = [this](P) { doors.leftDoorLockTouchBegan(); },
         .move = [this](P,
                        P delta) { doorLockTouchMoved(delta.x > kLockSlide, [this] { doors.leftDoorLockSlid(); }); }},
        {.name = "rightDoorLock",
         .hit = [this](P gl) { return hitFree(cockpit.rightDoorLock, gl) && !heldObject; },
         .holds = [this] { return cockpit.rightDoorLock; },
         .start = [this](P) { doors.rightDoorLockTouchBegan(); },
         .move =
             [this](P, P delta) {
                 doorLockTouchMoved(std::abs(delta.x) > kLockSlide, [this] { doors.rightDoorLockSlid(); });
             }},
        // Switching the engine off takes no hold; starting it holds the button until the lift.
        {.name = "startButton",
         .hit = [this](P gl) { return !motion.rideBlocked() && hitFree(cockpit.startButton, gl) && !heldObject; },
         .holds = [this]() -> Node* { return motion.isEngineOn() ? nullptr : cockpit.startButton; },
         .start = [this](P) { controls.startButtonTouchBegan(); },
         .lift = [this] { controls.startButtonTouchEnded(); }},
    };
}

void TestDriveScene::hornTouchMoved(const Vec2& gl) {
    // A finger that slides off the pad lets the horn go at once.
    if (hitAtGL(cockpit.hornPad, gl)) return;
    controls.releaseHorn(true);
    devices.letGo();
}

void TestDriveScene::doorLockTouchMoved(bool farEnough, const std::function<void()>& toggleDoor) {
    if (!farEnough) return;
    toggleDoor();
    devices.letGo();
}

// --- the three handlers -----------------------------------------------------------------------------

void TestDriveScene::onTouchesBegan(const std::vector<Touch*>& touches, Event*) {
    if (!leaving) devices.touchesBegan(touches);
}

void TestDriveScene::onTouchesMoved(const std::vector<Touch*>& touches, Event*) {
    if (!leaving) devices.touchesMoved(touches);
}

void TestDriveScene::onTouchesEnded(const std::vector<Touch*>& touches, Event*) {
    if (!leaving) devices.touchesEnded(touches);
}
