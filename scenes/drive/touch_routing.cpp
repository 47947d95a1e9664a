// Which touch reaches which cockpit device: the touch point, the hit tests, the order in
// which devices are tried when a touch begins, the held device's moves and end, and the two
// pieces of feedback most devices share (the flash and the spoken name).
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/render/OpaquePixels.h"
#include "engine/render/Texture.h"
#include "scenes/drive/TestDriveScene.h"

using namespace engine;

namespace {
constexpr float kWheelMargin = 0;
// A door lock opens its door once a move carries the finger this far sideways.
constexpr float kLockSlide = 5;
// How far from a toy's drawn pixels a touch still takes it, in the toy's own units.
constexpr float kPictureSlack = 4;
// How far below the open lid's picture a touch still closes it, in the cockpit's units.
constexpr float kOpenLidReach = 44;
// The least a small device's touch area measures each way, in design units (about 52 screen
// pixels at 1024 x 768).
constexpr float kLeastTouchSize = 56;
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

bool TestDriveScene::toyHit(Sprite* toy, const Vec2& start, const Vec2& gl) const {
    if (!toyReady(toy, start)) return false;
    return toy->getPosition() == start ? pictureAt(toy, gl) : hitAtGL(toy, gl);
}

bool TestDriveScene::hitAtLeast(Node* node, const Vec2& gl) {
    if (!node || !node->isVisible()) return false;
    if (hitAtGL(node, gl)) return true;
    // The node's box in the scene's space, grown about its centre to the least touch size.
    const Rect box = node->getBoundingBox();
    Node* parent = node->getParent();
    const Vec2 a =
        parent ? parent->convertToWorldSpace(Vec2(box.getMinX(), box.getMinY())) : Vec2(box.getMinX(), box.getMinY());
    const Vec2 b =
        parent ? parent->convertToWorldSpace(Vec2(box.getMaxX(), box.getMaxY())) : Vec2(box.getMaxX(), box.getMaxY());
    const Vec2 c = (a + b) * 0.5f;
    const float halfW = std::max(std::fabs(b.x - a.x), kLeastTouchSize) / 2,
                halfH = std::max(std::fabs(b.y - a.y), kLeastTouchSize) / 2;
    return std::fabs(gl.x - c.x) < halfW && std::fabs(gl.y - c.y) < halfH;
}

bool TestDriveScene::gloveBoxLidHit(const Vec2& gl) const {
    Sprite* lid = cockpit.gloveBoxLid;
    if (hitAtGL(lid, gl)) return true;
    if (!lid || !lid->isVisible() || !mirrors.isGloveBoxOpen()) return false;
    const Rect box = lid->getBoundingBox();
    const Vec2 p = pointIn(lid->getParent(), gl);
    return p.x > box.getMinX() && p.x < box.getMaxX() && p.y < box.getMinY() && p.y > box.getMinY() - kOpenLidReach;
}

bool TestDriveScene::pictureAt(Sprite* sprite, const Vec2& gl) {
    if (!hitAtGL(sprite, gl)) return false;
    const Texture* texture = sprite->getTexture();
    Rect quad;
    float u0, v0, u1, v1;
    bool rotated;
    sprite->getQuad(quad, u0, v0, u1, v1, rotated);
    // A stand-in for a missing picture, or one turned in its atlas, counts whole.
    if (!texture || texture->getImage().empty() || rotated || quad.size.width <= 0 || quad.size.height <= 0)
        return true;
    const Image& image = texture->getImage();
    const Vec2 p = sprite->convertToNodeSpace(gl);
    for (float dy : {0.0f, -kPictureSlack, kPictureSlack}) {
        for (float dx : {0.0f, -kPictureSlack, kPictureSlack}) {
            const float fx = (p.x + dx - quad.getMinX()) / quad.size.width;
            const float fy = (quad.getMaxY() - p.y - dy) / quad.size.height;  // from the top
            if (fx < 0 || fx >= 1 || fy < 0 || fy >= 1) continue;
            const int x = std::clamp(static_cast<int>((u0 + (u1 - u0) * fx) * image.width), 0, image.width - 1);
            const int y = std::clamp(static_cast<int>((v0 + (v1 - v0) * fy) * image.height), 0, image.height - 1);
            if (image.at(x, y)[3] >= kOpaqueAlpha) return true;
        }
    }
    return false;
}

// Every cockpit device, in the order a beginning touch tries them. A device is busy while an
// action runs on it (its flash, its squeeze): a touch on it then stays there, doing nothing.
// Every hand holds its own device, so no row asks what another finger holds.
std::vector<DeviceRow> TestDriveScene::deviceRows() {
    using P = const Vec2&;
    return {
        {.name = "homeButton",
         .hit = [this](P gl) { return hitAtGL(homeButton, gl); },
         .busy = [this] { return !isFree(homeButton); },
         .start = [this](P) { leaveScene(true); }},
        {.name = "treeFreshener",
         .hit = [this](P gl) { return hitAtGL(cockpit.treeFreshener, gl); },
         // Its own swing never keeps a new tap or a pull from it.
         .busy = [this] { return !isFree(cockpit.treeFreshener) && !toys.treeSwinging(); },
         .holds = [this] { return cockpit.treeFreshener; },
         .start = [this](P gl) { toys.treeFreshenerTouchBegan(gl); },
         .move = [this](P gl, P delta) { toys.treeFreshenerTouchMoved(gl, delta); },
         .lift = [this] { toys.treeFreshenerTouchEnded(); }},
        {.name = "sponge",
         .hit = [this](P gl) { return toyHit(cockpit.sponge.get(), cockpit.spongeStartPosition, gl); },
         .busy = [this] { return !isFree(cockpit.sponge.get()); },
         .holds = [this] { return cockpit.sponge.get(); },
         .start = [this](P) { toys.spongeTouchBegan(); },
         .move = [this](P gl, P delta) { toys.spongeTouchMoved(gl, delta); },
         .lift = [this] { toys.spongeTouchEnded(); }},
        {.name = "duck",
         .hit = [this](P gl) { return toyHit(cockpit.duck.get(), cockpit.duckStartPosition, gl); },
         .busy = [this] { return !isFree(cockpit.duck.get()); },
         .holds = [this] { return cockpit.duck.get(); },
         .start = [this](P) { toys.duckTouchBegan(); },
         .move = [this](P gl, P delta) { toys.duckTouchMoved(gl, delta); },
         .lift = [this] { toys.duckTouchEnded(); }},
        // The gas pedal has no busy test: it answers during its own flash.
        {.name = "gasPedal",
         .hit = [this](P gl) { return hitAtGL(cockpit.gasPedal, gl); },
         .holds = [this] { return cockpit.gasPedal; },
         .start = [this](P) { controls.gasPedalTouchBegan(); },
         .lift = [this] { controls.gasPedalTouchEnded(); }},
        {.name = "brakePedal",
         .hit = [this](P gl) { return hitAtGL(cockpit.brakePedal, gl); },
         .busy = [this] { return !isFree(cockpit.brakePedal); },
         .holds = [this] { return cockpit.brakePedal; },
         .start = [this](P) { controls.brakePedalTouchBegan(); },
         .lift = [this] { controls.brakePedalTouchEnded(); }},
        {.name = "leftSunVisor",
         .hit = [this](P gl) { return hitAtGL(cockpit.leftSunVisor, gl); },
         .busy = [this] { return !isFree(cockpit.leftSunVisor); },
         .start = [this](P) { mirrors.leftSunVisorTouched(); }},
        {.name = "visorMirrorCover",
         .hit =
             [this](P gl) { return cockpit.visorMirrorCover->isVisible() && hitAtLeast(cockpit.visorMirrorCover, gl); },
         .start = [this](P) { mirrors.visorMirrorCoverTouched(); }},
        {.name = "rightSunVisor",
         .hit = [this](P gl) { return hitAtGL(cockpit.rightSunVisor, gl); },
         .busy = [this] { return !isFree(cockpit.rightSunVisor); },
         .start = [this](P) { mirrors.rightSunVisorTouched(); }},
        {.name = "mirrorFoldButton",
         .hit = [this](P gl) { return hitAtGL(cockpit.mirrorFoldButton, gl); },
         .busy = [this] { return !isFree(cockpit.mirrorFoldButton); },
         .start = [this](P) { mirrors.mirrorFoldButtonTouched(); }},
        // The pad is part of the wheel: during its flash a touch there takes the wheel.
        {.name = "hornPad",
         .hit = [this](P gl) { return hitFree(cockpit.hornPad, gl); },
         .holds = [this] { return cockpit.hornPad; },
         .start = [this](P) { controls.hornTouchBegan(); },
         .move = [this](P gl, P) { hornTouchMoved(gl); },
         .lift = [this] { controls.releaseHorn(false); }},
        {.name = "radioKnob",
         .hit = [this](P gl) { return hitAtGL(cockpit.radioKnob, gl); },
         .busy = [this] { return !isFree(cockpit.radioKnob); },
         .start = [this](P) { radio.knobTouched(); }},
        // The knob sits on the panel: a tap on the knob while it turns is ignored, not a tuning.
        {.name = "radioPanel",
         .hit =
             [this](P gl) {
                 return hitAtGL(cockpit.radioPanel, gl) && radio.radioOn && !hitAtGL(cockpit.radioKnob, gl);
             },
         .busy = [this] { return !isFree(cockpit.radioPanel); },
         .start = [this](P) { radio.playRadioChannel(); }},
        {.name = "wiperStalkHandle",
         .hit = [this](P gl) { return hitAtGL(cockpit.wiperStalkHandle, gl); },
         .busy = [this] { return !isFree(cockpit.wiperStalkHandle); },
         .holds = [this] { return cockpit.wiperStalk; },
         .start = [this](P gl) { wipers.wiperStalkTouchBegan(gl); },
         .move = [this](P gl, P delta) { wipers.wiperStalkTouchMoved(gl, delta); },
         .lift = [this] { wipers.wiperStalkTouchEnded(); }},
        {.name = "lightStalkHandle",
         .hit = [this](P gl) { return hitAtGL(cockpit.lightStalkHandle, gl); },
         .busy = [this] { return !isFree(cockpit.lightStalkHandle); },
         .holds = [this] { return cockpit.lightStalk; },
         .start = [this](P gl) { lights.lightStalkTouchBegan(gl); },
         .move = [this](P gl, P delta) { lights.lightStalkTouchMoved(gl, delta); }},
        {.name = "indicatorStalkHandle",
         .hit = [this](P gl) { return hitAtGL(cockpit.indicatorStalkHandle, gl); },
         .busy = [this] { return !isFree(cockpit.indicatorStalkHandle); },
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
         .hit = [this](P gl) { return hitAtGL(cockpit.hazardButton, gl); },
         .busy = [this] { return !isFree(cockpit.hazardButton); },
         .start = [this](P) { lights.hazardButtonTouched(); }},
        {.name = "rightWindowButton",
         .hit = [this](P gl) { return hitAtGL(cockpit.rightWindowButton, gl); },
         .busy = [this] { return !isFree(cockpit.rightWindowButton); },
         .start = [this](P) { doors.rightWindowButtonTouched(); }},
        {.name = "leftWindowButton",
         .hit = [this](P gl) { return hitAtGL(cockpit.leftWindowButton, gl); },
         .busy = [this] { return !isFree(cockpit.leftWindowButton); },
         .start = [this](P) { doors.leftWindowButtonTouched(); }},
        // A handle's lift toggles its door, so a hold that ends by another finger only puts
        // the handle back.
        {.name = "leftDoorHandle",
         .hit = [this](P gl) { return hitAtGL(cockpit.leftDoorHandle, gl); },
         .busy = [this] { return !isFree(cockpit.leftDoorHandle); },
         .holds = [this] { return cockpit.leftDoorHandle; },
         .start = [this](P) { doors.leftDoorHandleTouchBegan(); },
         .lift = [this] { doors.leftDoorHandleTouchEnded(); },
         .cancel = [this] { doors.leftDoorHandleTouchCancelled(); }},
        {.name = "rightDoorHandle",
         .hit = [this](P gl) { return hitAtGL(cockpit.rightDoorHandle, gl); },
         .busy = [this] { return !isFree(cockpit.rightDoorHandle); },
         .holds = [this] { return cockpit.rightDoorHandle; },
         .start = [this](P) { doors.rightDoorHandleTouchBegan(); },
         .lift = [this] { doors.rightDoorHandleTouchEnded(); },
         .cancel = [this] { doors.rightDoorHandleTouchCancelled(); }},
        {.name = "cabinLamp",
         .hit = [this](P gl) { return hitAtGL(cockpit.cabinLamp, gl); },
         .busy = [this] { return !isFree(cockpit.cabinLamp); },
         .start = [this](P) { lights.cabinLampTouched(); }},
        {.name = "airVentKnob",
         .hit = [this](P gl) { return hitAtGL(cockpit.airVentKnob, gl); },
         .busy = [this] { return !isFree(cockpit.airVentKnob); },
         .start = [this](P) { toys.airVentKnobTouched(); }},
        {.name = "gloveBoxLid",
         .hit = [this](P gl) { return gloveBoxLidHit(gl); },
         .busy = [this] { return !isFree(cockpit.gloveBoxLid); },
         .start = [this](P) { mirrors.gloveBoxTouched(); }},
        {.name = "innerMirror",
         .hit = [this](P gl) { return hitAtGL(cockpit.innerMirror, gl); },
         .busy = [this] { return !isFree(cockpit.innerMirror); },
         .holds = [this] { return cockpit.innerMirror; },
         .start = [this](P gl) { mirrors.innerMirrorTouchBegan(gl); },
         .move = [this](P gl, P delta) { mirrors.innerMirrorTouchMoved(gl, delta); }},
        {.name = "gearLever",
         .hit = [this](P gl) { return hitAtGL(cockpit.gearLever, gl); },
         .busy = [this] { return !isFree(cockpit.gearLever); },
         .holds = [this] { return cockpit.gearLever; },
         .start = [this](P) { controls.gearLeverTouchBegan(); },
         .move = [this](P, P delta) { controls.gearLeverTouchMoved(delta); }},
        // The hidden bonnet button only shields the locks and the ignition behind it.
        {.name = "bonnetButton",
         .hit = [this](P gl) { return hitAtGL(cockpit.bonnetButton, gl); },
         .busy = [this] { return !isFree(cockpit.bonnetButton); },
         .start = [](P) {}},
        {.name = "leftDoorLock",
         .hit = [this](P gl) { return hitAtGL(cockpit.leftDoorLock, gl); },
         .busy = [this] { return !isFree(cockpit.leftDoorLock); },
         .holds = [this] { return cockpit.leftDoorLock; },
         .start = [this](P) { doors.leftDoorLockTouchBegan(); },
         .move = [this](P,
                        P delta) { doorLockTouchMoved(delta.x > kLockSlide, [this] { doors.leftDoorLockSlid(); }); }},
        {.name = "rightDoorLock",
         .hit = [this](P gl) { return hitAtGL(cockpit.rightDoorLock, gl); },
         .busy = [this] { return !isFree(cockpit.rightDoorLock); },
         .holds = [this] { return cockpit.rightDoorLock; },
         .start = [this](P) { doors.rightDoorLockTouchBegan(); },
         .move =
             [this](P, P delta) {
                 doorLockTouchMoved(std::abs(delta.x) > kLockSlide, [this] { doors.rightDoorLockSlid(); });
             }},
        // Switching the engine off takes no hold; starting it holds the button until the lift.
        {.name = "startButton",
         .hit = [this](P gl) { return !motion.rideBlocked() && hitAtGL(cockpit.startButton, gl); },
         .busy = [this] { return !isFree(cockpit.startButton); },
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
