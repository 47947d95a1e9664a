// Which touch reaches which cockpit device: the touch point, the hit tests, the order in
// which devices are tried when a touch begins, the held device's moves and end, and the two
// pieces of feedback most devices share (the flash and the spoken name).
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "scenes/drive/TestDriveScene.h"

using namespace engine;

namespace {
constexpr const char* kNameGuardKey = "setTrueObjectNameSound";
constexpr float kNameGuard = 3.0f;
constexpr uint8_t kFlashGrey = 170;
constexpr float kFlashHalf = 0.3f;
constexpr unsigned int kFlashTimes = 3;
constexpr float kWheelMargin = 0;
// A door lock opens its door once a move carries the finger this far sideways.
constexpr float kLockSlide = 5;

Vec2 glPoint(Touch* touch) { return Director::getInstance().convertToGL(touch->getLocationInView()); }
}  // namespace

// --- hit tests and feedback ------------------------------------------------------------

bool TestDriveScene::isFree(Node* sprite) { return sprite && sprite->getNumberOfRunningActions() == 0; }

bool TestDriveScene::hitAtGL(Node* sprite, const Vec2& gl) {
    if (!sprite) return false;
    Node* parent = sprite->getParent();
    const Vec2 p = parent ? parent->convertToNodeSpace(gl) : gl;
    return isTouchObject(sprite, p);
}

bool TestDriveScene::spriteContainsPointWithAP050(Node* sprite, const Vec2& gl, float) { return hitAtGL(sprite, gl); }

bool TestDriveScene::spriteContainsPointWithAP_S(Node* sprite, const Vec2& gl, float margin) {
    if (!sprite) return false;
    Node* parent = sprite->getParent();
    const Vec2 p = parent ? parent->convertToWorldSpace(sprite->getPosition()) : sprite->getPosition();
    const float w = sprite->getContentSize().width, h = sprite->getContentSize().height;
    // The box is centred on the position across and runs upward from it by the unscaled
    // height, grown by the margin. For the wheel, anchored at its centre, that box alone
    // leaves the lower half of the drawn wheel dead, so the box of the picture around its
    // anchor counts as well.
    const bool inX = gl.x > p.x - 0.5f * w - w * margin && gl.x < p.x + 0.5f * w + w * margin;
    const bool upward = gl.y > p.y - h * margin && gl.y < p.y + h + h * margin;
    const Vec2 a = sprite->getAnchorPoint();
    const float left = p.x - a.x * w, bottom = p.y - a.y * h;
    const bool drawn = gl.x > left - w * margin && gl.x < left + w + w * margin && gl.y > bottom - h * margin &&
                       gl.y < bottom + h + h * margin;
    return (inX && upward) || drawn;
}

void TestDriveScene::TinedEffect(Node* sprite) {
    if (!sprite) return;
    sprite->runAction(Repeat::create(
        Sequence::create({TintTo::create(kFlashHalf, kFlashGrey, kFlashGrey, kFlashGrey),
                          TintTo::create(kFlashHalf, 255, 255, 255)}),
        kFlashTimes));
}

void TestDriveScene::playObjectNameSound(const std::string& clip) {
    if (objectNameBusy) return;
    AudioEngine::get().playEffect(clip, false, 1.0f, 0.0f, 1.0f);
    objectNameBusy = true;
    unschedule(kNameGuardKey);
    scheduleOnce([this](float dt) { setTrueObjectNameSound(dt); }, kNameGuard, kNameGuardKey);
}

void TestDriveScene::playObjectNameSound(const std::string& first, const std::string& second) {
    // Drawn even when a name was spoken just now, so the draws do not depend on the guard.
    playObjectNameSound(engine::arc4random() % 3 == 2 ? second : first);
}

void TestDriveScene::setTrueObjectNameSound(float) { objectNameBusy = false; }

// --- the held device ---------------------------------------------------------------------------

void TestDriveScene::holdObject(Sprite* sprite) {
    heldObject = sprite;
    syncHeldGuard();
}

void TestDriveScene::syncHeldGuard() {
    heldGuardRaw = heldObject;
    heldGuard = heldObject;
}

Sprite* TestDriveScene::liveHeldObject() {
    // A toy thrown out of the window is removed for good; it must not stay held.
    if (heldObject && heldObject == heldGuardRaw && !heldGuard) heldObject = nullptr;
    if (heldObject != heldGuardRaw) syncHeldGuard();
    return heldObject;
}

void TestDriveScene::releaseHeldObject() {
    Sprite* held = liveHeldObject();
    if (!held) return;
    if (held == hornPad) releaseHorn(false);
    else if (held == gasPedal) gasPedalTouchEnded();
    else if (held == brakePedal) brakePedalTouchEnded();
    else if (held == startButton) startButtonTouchEnded();
    else if (held == sponge.get()) spongeTouchEnded();
    else if (held == duck.get()) duckTouchEnded();
    else if (held == treeFreshener) treeFreshenerTouchEnded();
    else if (held == wiperStalk) wiperStalkTouchEnded();
    else if (held == leftDoorHandle) leftDoorHandleTouchEnded();
    else if (held == rightDoorHandle) rightDoorHandleTouchEnded();
    else if (held == steeringWheel) steeringWheelTouchEnded();
    heldObject = nullptr;
    syncHeldGuard();
}

// --- touch begins --------------------------------------------------------------------------------

std::vector<TestDriveScene::TouchRow> TestDriveScene::touchRows() {
    auto hitFree = [](Node* s, const Vec2& gl) { return hitAtGL(s, gl) && isFree(s); };
    auto toyReady = [this](Sprite* toy, const Vec2& start) {
        return toy && (gloveBoxOpen || toy->getPosition() != start);
    };
    // Each row: its name, its condition, whether it takes hold of something, and its route.
    return {
        {"homeButton", [=, this](const Vec2& gl) { return hitFree(homeButton, gl); }, false,
         [this](const Vec2&) { leaveScene(true); }},
        {"treeFreshener", [=, this](const Vec2& gl) { return hitFree(treeFreshener, gl); }, true,
         [this](const Vec2&) {
             holdObject(treeFreshener);
             treeFreshenerTouchBegan();
         }},
        {"sponge", [=, this](const Vec2& gl) { return toyReady(sponge.get(), spongeStartPosition) && hitFree(sponge.get(), gl); },
         true,
         [this](const Vec2&) {
             holdObject(sponge.get());
             spongeTouchBegan();
         }},
        {"duck", [=, this](const Vec2& gl) { return toyReady(duck.get(), duckStartPosition) && hitFree(duck.get(), gl); }, true,
         [this](const Vec2&) {
             holdObject(duck.get());
             duckTouchBegan();
         }},
        {"gasPedal", [=, this](const Vec2& gl) { return !isRideBlocked && hitAtGL(gasPedal, gl) && !liveHeldObject(); }, true,
         [this](const Vec2&) { gasPedalTouchBegan(); }},
        {"brakePedal", [=, this](const Vec2& gl) { return hitFree(brakePedal, gl) && !liveHeldObject(); }, true,
         [this](const Vec2&) { brakePedalTouchBegan(); }},
        {"leftSunVisor", [=, this](const Vec2& gl) { return hitFree(leftSunVisor, gl); }, false,
         [this](const Vec2&) { leftSunVisorTouched(); }},
        {"visorMirrorCover", [=, this](const Vec2& gl) { return visorMirrorCover->isVisible() && hitAtGL(visorMirrorCover, gl); },
         false, [this](const Vec2&) { visorMirrorCoverTouched(); }},
        {"rightSunVisor", [=, this](const Vec2& gl) { return hitFree(rightSunVisor, gl); }, false,
         [this](const Vec2&) { rightSunVisorTouched(); }},
        {"mirrorFoldButton", [=, this](const Vec2& gl) { return hitFree(mirrorFoldButton, gl) && !liveHeldObject(); }, false,
         [this](const Vec2&) { mirrorFoldButtonTouched(); }},
        {"hornPad", [=, this](const Vec2& gl) { return hitFree(hornPad, gl); }, true, [this](const Vec2&) { hornTouchBegan(); }},
        {"radioKnob", [=, this](const Vec2& gl) { return hitFree(radioKnob, gl); }, false,
         [this](const Vec2&) { radioKnobTouched(); }},
        {"radioPanel", [=, this](const Vec2& gl) { return hitFree(radioPanel, gl) && radioOn; }, false,
         [this](const Vec2&) { radioPanelTouched(); }},
        {"wiperStalkHandle", [=, this](const Vec2& gl) { return hitFree(wiperStalkHandle, gl); }, true,
         [this](const Vec2& gl) {
             holdObject(wiperStalk);
             wiperStalkTouchBegan(gl);
         }},
        {"lightStalkHandle", [=, this](const Vec2& gl) { return hitFree(lightStalkHandle, gl); }, true,
         [this](const Vec2& gl) {
             holdObject(lightStalk);
             lightStalkTouchBegan(gl);
         }},
        {"indicatorStalkHandle", [=, this](const Vec2& gl) { return hitFree(indicatorStalkHandle, gl); }, true,
         [this](const Vec2& gl) {
             holdObject(indicatorStalk);
             indicatorStalkTouchBegan(gl);
         }},
        {"steeringWheel",
         [=, this](const Vec2& gl) { return spriteContainsPointWithAP_S(steeringWheel, gl, kWheelMargin) && isFree(steeringWheel); },
         true,
         [this](const Vec2&) {
             holdObject(steeringWheel);
             steeringWheelTouchBegan();
         }},
        {"hazardButton", [=, this](const Vec2& gl) { return hitFree(hazardButton, gl); }, false,
         [this](const Vec2&) { hazardButtonTouched(); }},
        {"rightWindowButton", [=, this](const Vec2& gl) { return hitFree(rightWindowButton, gl) && !liveHeldObject(); }, false,
         [this](const Vec2&) { rightWindowButtonTouched(); }},
        {"leftWindowButton", [=, this](const Vec2& gl) { return hitFree(leftWindowButton, gl) && !liveHeldObject(); }, false,
         [this](const Vec2&) { leftWindowButtonTouched(); }},
        {"leftDoorHandle", [=, this](const Vec2& gl) { return hitFree(leftDoorHandle, gl) && !liveHeldObject(); }, true,
         [this](const Vec2&) {
             holdObject(leftDoorHandle);
             leftDoorHandleTouchBegan();
         }},
        {"rightDoorHandle", [=, this](const Vec2& gl) { return hitFree(rightDoorHandle, gl) && !liveHeldObject(); }, true,
         [this](const Vec2&) {
             holdObject(rightDoorHandle);
             rightDoorHandleTouchBegan();
         }},
        {"cabinLamp", [=, this](const Vec2& gl) { return hitFree(cabinLamp, gl) && !liveHeldObject(); }, false,
         [this](const Vec2&) { cabinLampTouched(); }},
        {"airVentKnob", [=, this](const Vec2& gl) { return hitFree(airVentKnob, gl) && !liveHeldObject(); }, false,
         [this](const Vec2&) { airVentKnobTouched(); }},
        {"gloveBoxLid", [=, this](const Vec2& gl) { return hitFree(gloveBoxLid, gl) && !liveHeldObject(); }, false,
         [this](const Vec2&) { gloveBoxTouched(); }},
        {"innerMirror", [=, this](const Vec2& gl) { return hitFree(innerMirror, gl); }, true,
         [this](const Vec2& gl) {
             holdObject(innerMirror);
             innerMirrorTouchBegan(gl);
         }},
        {"gearLever", [=, this](const Vec2& gl) { return hitFree(gearLever, gl) && !liveHeldObject(); }, true,
         [this](const Vec2&) {
             holdObject(gearLever);
             gearLeverTouchBegan();
         }},
        // The hidden bonnet button only shields the locks and the ignition behind it.
        {"bonnetButton", [=, this](const Vec2& gl) { return hitFree(bonnetButton, gl) && !liveHeldObject(); }, false,
         [](const Vec2&) {}},
        {"leftDoorLock", [=, this](const Vec2& gl) { return hitFree(leftDoorLock, gl) && !liveHeldObject(); }, true,
         [this](const Vec2&) {
             holdObject(leftDoorLock);
             leftDoorLockTouchBegan();
         }},
        {"rightDoorLock", [=, this](const Vec2& gl) { return hitFree(rightDoorLock, gl) && !liveHeldObject(); }, true,
         [this](const Vec2&) {
             holdObject(rightDoorLock);
             rightDoorLockTouchBegan();
         }},
        {"startButton",
         [=, this](const Vec2& gl) { return !isRideBlocked && hitFree(startButton, gl) && !liveHeldObject(); }, true,
         [this](const Vec2&) { startButtonTouchBegan(); }},
    };
}

const char* TestDriveScene::routeTouchBegan(const Vec2& gl) {
    if (touchRows_.empty()) touchRows_ = touchRows();
    for (const TouchRow& row : touchRows_) {
        if (!row.condition(gl)) continue;
        // A second finger that takes hold of another device lets the first one go, so no
        // pedal, horn or wheel is left pressed without a finger on it.
        if (row.takesHold && liveHeldObject()) releaseHeldObject();
        row.route(gl);
        syncHeldGuard();
        return row.name;
    }
    return nullptr;
}

void TestDriveScene::onTouchesBegan(const std::vector<Touch*>& touches, Event*) {
    if (touches.empty() || leaving) return;
    routeTouchBegan(glPoint(touches.back()));
}

// --- touch moves -----------------------------------------------------------------------------------

void TestDriveScene::onTouchesMoved(const std::vector<Touch*>& touches, Event*) {
    if (touches.empty() || leaving) return;
    Sprite* held = liveHeldObject();
    if (!held) return;
    Touch* touch = touches.back();
    const Vec2 gl = glPoint(touch);
    const Vec2 delta = touch->getDelta();
    if (held == steeringWheel) {
        Node* parent = steeringWheel->getParent();
        manuallyRotateCarSteering(parent ? parent->convertToNodeSpace(gl) : gl);
    } else if (held == hornPad) {
        if (!hitAtGL(hornPad, gl)) {
            releaseHorn(true);
            heldObject = nullptr;
        }
    } else if (held == lightStalk) {
        lightStalkTouchMoved(gl, delta);
    } else if (held == indicatorStalk) {
        indicatorStalkTouchMoved(gl, delta);
    } else if (held == wiperStalk) {
        wiperStalkTouchMoved(gl, delta);
    } else if (held == innerMirror) {
        innerMirrorTouchMoved(gl, delta);
    } else if (held == gearLever) {
        gearLeverTouchMoved(delta);
    } else if (held == sponge.get()) {
        spongeTouchMoved(gl, delta);
    } else if (held == duck.get()) {
        duckTouchMoved(gl, delta);
    } else if (held == treeFreshener) {
        treeFreshenerTouchMoved(gl, delta);
    } else if (held == leftDoorLock) {
        if (delta.x > kLockSlide) {
            handleLeftDoorAction();
            heldObject = nullptr;
        }
    } else if (held == rightDoorLock) {
        if (std::abs(delta.x) > kLockSlide) {
            handleRightDoorAction();
            heldObject = nullptr;
        }
    }
    syncHeldGuard();
}

// --- touch ends ------------------------------------------------------------------------------------

void TestDriveScene::onTouchesEnded(const std::vector<Touch*>& touches, Event*) {
    if (touches.empty() || leaving) return;
    releaseHeldObject();
}
