// The controls the child drives with: ignition with its shudder and bumps, the run-downs,
// gas and brake, the steering wheel and the world's sideways shift, the horn and the gear
// lever.
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/actions/Ease.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "scenes/drive/DriveConstants.h"
#include "scenes/drive/TestDriveScene.h"

using namespace engine;
using namespace drive;

namespace {
// Turns touches on the start button, pedals, wheel, horn and gear lever into speed, sound and
// motion. Starting the engine sets engineOn and begins the sound and the shaking; switching it off
// ends them and lets the speed run down in steps until the car stops. The pedals work through a
// scheduled tick, and the wheel shifts the road and landscape sideways. Sound ids, action tags and
// schedule keys are the handles by which a later call stops what an earlier one began, so they
// have to stay matched.
constexpr const char* kStartButtonOff = "przycisk_start1.png";
constexpr const char* kStartButtonOn = "przycisk_start2.png";
constexpr const char* kEngineStartSound = "car_engine_start.mp3";
constexpr const char* kEngineSound = "car_engine.mp3";
constexpr const char* kPedalSound = "car_pedal.mp3";
constexpr const char* kTurnSound = "car_turn.mp3";
constexpr const char* kSteeringSound = "car_steering.mp3";
constexpr const char* kHornSoundEven = "car_horn3.mp3";
constexpr const char* kHornSoundOdd = "car_horn1.mp3";
constexpr const char* kWrongGearSound = "car_wrong_gear.mp3";
constexpr const char* kHornKey = "playCarHornSound";

// Ignition: the start clip, 1.5 s later the engine loop, 0.5 s more before the button is free.
constexpr float kEngineLoopDelay = 1.5f, kStartSettle = 0.5f;
// Bumps while the engine runs: every 1.5, 2.5 or 3.5 s (drawn once per start).
constexpr float kBumpBase = 1.5f;
constexpr float kBumpHeight = 1, kBumpHalf = 0.1f;
// The start shudder: 4 big shakes, then 10 small quick ones.
constexpr float kShudderBig = 3, kShudderBigHalf = 0.1f;
constexpr float kShudderSmall = 2, kShudderSmallHalf = 0.03f;
constexpr unsigned int kShudderBigTimes = 4, kShudderSmallTimes = 10;
// Pedals.
constexpr float kPedalDown = 0.9f;
constexpr float kGasInterval = 0.3f, kBrakeInterval = 0.1f, kBrakingRepeat = 2.0f;
constexpr float kFirstStripSpan = 4, kFirstStripScale = 6, kFirstStripEase = 1.8f;
// Steering.
constexpr double kDegreesPerRadian = 57.29577951308232;
// In degrees for one move. It also keeps out the leap where the angle wraps below the hub: going
// from 179 to -179 reads as -358.
constexpr float kSteerStepLimit = 10;
constexpr int kSteerLockSlack = 2;
constexpr float kShiftBandLow = 0.4f * 1136, kShiftBandHigh = 0.6f * 1136;
constexpr float kShiftJumpLimit = 30;
constexpr float kShiftRatio = 5;
constexpr float kSteerSoundMoving = 1.2f, kSteerSoundStanding = 3.0f;
// Horn.
constexpr uint8_t kHornPressed = 150;
constexpr float kHornTint = 0.1f, kHornRepeat = 0.45f;

// Action tags, so each device stops only its own actions.
constexpr int kShudderTag = 6201, kBumpLoopTag = 6202, kBumpTag = 6203, kRunDownTag = 6204, kSteerSoundTag = 6205,
              kFirstStripTag = 6206;

// Repeats until no action with the tag is left, since several may carry it. A null node is
// accepted.
void stopAllByTag(Node* n, int tag) {
    while (n && n->getActionByTag(tag)) n->stopActionByTag(tag);
}

}  // namespace

// --- ignition --------------------------------------------------------------------------------

void TestDriveScene::startButtonTouchBegan() {
    if (engineOn) {
        switchEngineOff();
        return;
    }
    cockpit.startButton->setTexture(kStartButtonOff);
    // Drops the timed sequence of an earlier start. Switching off leaves that one running, and
    // after a quick restart its engine loop would come in too early.
    cockpit.startButton->stopAllActions();
    cockpit.startButton->runAction(Sequence::create({CallFunc::create([this] { playStartEngineSound(); }),
                                             DelayTime::create(kEngineLoopDelay),
                                             CallFunc::create([this] { playCarEngineSound(); }),
                                             DelayTime::create(kStartSettle)}));
    engineOn = true;
    // The engine was off, so the cockpit stands still where it rests.
    cockpitRestPosition = cockpit.cockpitBase->getPosition();
    const float bumpEvery = static_cast<float>(engine::arc4random() % 3) + kBumpBase;
    // The loop calls dziuk at once and then at the drawn interval, even while the car stands. A
    // bump is a separate action with its own tag, so ending the loop does not end a bump under
    // way.
    Action* bumps = cockpit.cockpitBase->runAction(RepeatForever::create(
        Sequence::create({CallFunc::create([this] { dziuk(); }), DelayTime::create(bumpEvery)})));
    bumps->setTag(kBumpLoopTag);
    lastRoadStrip = initialRoadStrip;
    animateCarEngineStart();
}

void TestDriveScene::startButtonTouchEnded() { cockpit.startButton->setTexture(kStartButtonOn); }

// engineOn has to be cleared first: stopCarEngine returns early while it is set, and a pending
// playCarEngineSound reads it to stay silent. The shaking ends now, but the speed still runs down
// over several needle turns.
void TestDriveScene::switchEngineOff() {
    engineOn = false;
    stopEngineShake();
    cockpit.startButton->setTexture(kStartButtonOff);
    AudioEngine::get().stopEffect(engineSoundId);
    stopCarEngine();
}

// Relies on cockpitRestPosition, which the start button records before the shudder begins.
void TestDriveScene::stopEngineShake() {
    for (int tag : {kShudderTag, kBumpLoopTag, kBumpTag}) stopAllByTag(cockpit.cockpitBase, tag);
    // A shake stopped half-way would leave the cockpit out of place.
    cockpit.cockpitBase->setPosition(cockpitRestPosition);
}

void TestDriveScene::playStartEngineSound() { AudioEngine::get().playEffect(kEngineStartSound, false, 1.0f, 0.0f, 1.0f); }

void TestDriveScene::playCarEngineSound() {
    // The loop is due 1.5 s after the start: not once the scene is being left, nor when the
    // engine was switched off meanwhile.
    if (nextLevel == -1 || !engineOn) return;
    // The id is about to be overwritten, and after that an older loop could no longer be stopped.
    if (engineSoundId != 0) AudioEngine::get().stopEffect(engineSoundId);
    engineSoundId = AudioEngine::get().playEffect(kEngineSound, true, 1.0f, 0.0f, 1.0f);
}

// Up and down moves are equal, so a full shudder ends where it began. It lasts 4 x 0.2 s plus 10 x
// 0.06 s, 1.4 s in all, just short of the engine loop at 1.5 s.
void TestDriveScene::animateCarEngineStart() {
    auto shake = [](float height, float half, unsigned int times) {
        return Repeat::create(Sequence::create({MoveBy::create(half, Vec2(0, height)), MoveBy::create(half, Vec2(0, -height))}), times);
    };
    Action* shudder = cockpit.cockpitBase->runAction(Sequence::create(
        {shake(kShudderBig, kShudderBigHalf, kShudderBigTimes), shake(kShudderSmall, kShudderSmallHalf, kShudderSmallTimes)}));
    shudder->setTag(kShudderTag);
}

void TestDriveScene::dziuk() {
    if (carSpeed < 1) return;
    Action* bump = cockpit.cockpitBase->runAction(
        Sequence::create({MoveBy::create(kBumpHalf, Vec2(0, kBumpHeight)), MoveBy::create(kBumpHalf, Vec2(0, -kBumpHeight))}));
    bump->setTag(kBumpTag);
}

// --- run-downs ---------------------------------------------------------------------------------

void TestDriveScene::stopCarEngine() {
    if (carSpeed < 1) {
        if (carSpeed == 0 && !engineOn) stopCar();
        return;
    }
    // Starting the engine during a run-down ends it here at the speed reached so far.
    // forceStopCarEngine has no such check and carries on.
    if (engineOn) return;
    runDownStep(false);
}

void TestDriveScene::forceStopCarEngine() {
    if (carSpeed < 1) {
        if (carSpeed == 0) stopCar();
        return;
    }
    runDownStep(true);
}

// One link of a run-down; both callers first make sure the speed is at least 1. The chain goes on
// through the callback after the needle's turn, which enters the same caller again, so the checks
// there are made afresh at each step.
void TestDriveScene::runDownStep(bool forced) {
    carSpeed -= kSpeedStep;
    turnNeedle(cockpit.leftGaugeNeedle, static_cast<float>(speedNeedleFor(carSpeed)));
    revNeedleAngle = static_cast<float>(revolutionsFor(carSpeed));
    if (revNeedleAngle < 0) return;
    // One run-down at a time: a new one replaces a step still under way.
    stopAllByTag(cockpit.rightGaugeNeedle, kRunDownTag);
    Action* step = cockpit.rightGaugeNeedle->runAction(
        Sequence::create({RotateTo::create(kNeedleTurn, revNeedleAngle), CallFunc::create([this, forced] {
            if (forced) forceStopCarEngine();
            else stopCarEngine();
        })}));
    step->setTag(kRunDownTag);
}

// --- gas and brake -------------------------------------------------------------------------------

void TestDriveScene::gasPedalTouchBegan() {
    AudioEngine::get().playEffect(kPedalSound, false, 1.0f, 0.0f, 1.0f);
    cockpit.gasPedal->setScaleY(kPedalDown);
    if (engineOn) {
        // The step is added only if it fits, so a press cannot carry the speed past kTopSpeed
        // here.
        if (carSpeed <= kTopSpeed - kSpeedStep) carSpeed += kSpeedStep;
        velocityUpDown(0);
        // At the top speed the step above adds nothing; the gauges still show the new speed.
        if (carSpeed == kTopSpeed) showSpeed();
        // Both pedals tick under the same key, so letting go of either one ends the tick.
        schedule([this](float dt) { velocityUpDown(dt); }, kGasInterval, kVelocityKey);
        sendFirstStripDown();
    }
    playObjectNameSound("accelerator(gas pedal)-Gain_67-05.mp3", "accelerator(gas pedal)-Gain_66-06.mp3");
    cockpit.gasPedal->stopAllActions();
    TinedEffect(cockpit.gasPedal);
}

void TestDriveScene::sendFirstStripDown() {
    if (!initialRoadStrip || !road || initialRoadStrip->getPositionY() <= 0) return;
    // Each press sends it on afresh from where it is; two moves at once would add up.
    stopAllByTag(initialRoadStrip, kFirstStripTag);
    // The time shrinks with the height still to go: 4 s from a full road's height, 2 s from half
    // of it. A later press thus keeps about the same pace.
    const float d = kFirstStripSpan * initialRoadStrip->getPositionY() / road->getContentSize().height;
    Action* a = initialRoadStrip->runAction(EaseIn::create(
        Spawn::create({MoveTo::create(d, Vec2(initialRoadStrip->getPositionX(), 0)), ScaleTo::create(d, kFirstStripScale)}),
        kFirstStripEase));
    a->setTag(kFirstStripTag);
}

void TestDriveScene::gasPedalTouchEnded() {
    cockpit.gasPedal->setScaleY(1.0f);
    isAccelerating = false;
    unschedule(kVelocityKey);
}

// engineOn is not asked, so the brake also works while the car rolls with the engine off. Its tick
// comes every 0.1 s, three times as often as that of the gas.
void TestDriveScene::brakePedalTouchBegan() {
    AudioEngine::get().playEffect(kPedalSound, false, 1.0f, 0.0f, 1.0f);
    cockpit.brakePedal->setScaleY(kPedalDown);
    if (carSpeed >= 1) {
        if (brakingSoundId != 0) AudioEngine::get().stopEffect(brakingSoundId);
        brakingSoundId = AudioEngine::get().playEffect(kBrakingSound, false, 1.0f, 0.0f, 1.0f);
        schedule([this](float dt) { playCarBrakingSound(dt); }, kBrakingRepeat, kBrakingKey);
    }
    schedule([this](float dt) { velocityUpDown(dt); }, kBrakeInterval, kVelocityKey);
    playObjectNameSound("brake-Gain_126-05.mp3");
    TinedEffect(cockpit.brakePedal);
}

void TestDriveScene::brakePedalTouchEnded() {
    cockpit.brakePedal->setScaleY(1.0f);
    if (brakingSoundId != 0) AudioEngine::get().stopEffect(brakingSoundId);
    unschedule(kBrakingKey);
    unschedule(kVelocityKey);
    // Let go just as the speed reached 0: the car stands, so the world stops too.
    if (carSpeed == 0 && isCarMoving) stopCar();
}

// --- steering ----------------------------------------------------------------------------------

void TestDriveScene::steeringWheelTouchBegan() {
    // Starts from the wheel's rotation and not from the touch, so the first move's delta is the
    // touch angle less that rotation.
    lastSteeringAngle = cockpit.steeringWheel->getRotation();
    playObjectNameSound("seering wheel-Gain_208-05.mp3", "seering wheel-Gain_207-04.mp3");
    TinedEffect(cockpit.steeringWheel);
}

void TestDriveScene::manuallyRotateCarSteering(const Vec2& point) {
    if (!heldObject) return;
    // With x given first, the angle is 0 straight above the hub, 90 to its right and -90 to its
    // left. The point must be in the coordinates of the wheel's parent.
    const float a = static_cast<float>(std::atan2(point.x - cockpit.steeringWheel->getPositionX(),
                                                  point.y - cockpit.steeringWheel->getPositionY()) * kDegreesPerRadian);
    steeringDelta = a - lastSteeringAngle;
    lastSteeringAngle = a;
    const float sum = steeringAmount + steeringDelta;
    // The slack of 2 lets the amount reach the limit: one short of it, a step of 2 ends one past
    // it and is taken. A step the other way passes the second test, so the wheel can leave the
    // lock again.
    if (steeringDelta > 0 && steeringDelta < kSteerStepLimit && sum < steeringLimit + kSteerLockSlack)
        steeringAmount = static_cast<int>(sum);
    else if (steeringDelta < 0 && steeringDelta > -kSteerStepLimit && sum > -steeringLimit - kSteerLockSlack)
        steeringAmount = static_cast<int>(sum);

    // At the lock the wheel does not turn and the world does not shift, though lastSteeringAngle
    // has already followed the finger.
    if (steeringAmount <= -steeringLimit || steeringAmount >= steeringLimit) {
        if (steeringSoundId != 0) {
            AudioEngine::get().stopEffect(steeringSoundId);
            steeringSoundPlaying = false;
            stopWheelActions();
        }
        return;
    }
    // With the wheel at 5 and the touch at 12 degrees, the delta of 7 brings it to 12, under the
    // finger.
    cockpit.steeringWheel->setRotation(cockpit.steeringWheel->getRotation() + steeringDelta);
    shiftWorld(steeringDelta);
}

// The band is tested with the full delta, but the move is a fifth of it and the other way: from
// 568, a delta of 10 tests 558 and puts the road at 566. The road must exist.
void TestDriveScene::shiftWorld(float delta) {
    const float x = road->getPositionX() - delta;
    if (!(x > kShiftBandLow && x < kShiftBandHigh) || std::fabs(delta) >= kShiftJumpLimit) return;
    const float dx = -delta / kShiftRatio;
    for (Node* n : {static_cast<Node*>(road), static_cast<Node*>(leftGrass), static_cast<Node*>(rightGrass),
                    static_cast<Node*>(sky.sunSprite()), static_cast<Node*>(sky.moonSprite()), static_cast<Node*>(farBackdrop)})
        if (n) n->setPositionX(n->getPositionX() + dx);
    // New landscape is born beside the road where it is now.
    initBackgroundPoints();
    // Landscape already on its way moves by the same dx, or it would drift against the road. Tags
    // pick it out from gameLayer's other children.
    for (Node* child : gameLayer->getChildren())
        if (child->getTag() >= kTagFirstLandscape && child->getTag() <= kTagLastLandscape)
            child->setPositionX(child->getPositionX() + dx);
    // Positive when the road lies left of its start, with the fraction dropped: 568 less 565.5
    // gives 2.
    roadOffset = static_cast<int64_t>(cockpit.roadStartPosition.x - road->getPositionX());
    if (steeringSoundPlaying || cockpit.steeringWheel->getActionByTag(kSteerSoundTag)) return;
    Action* sound = cockpit.steeringWheel->runAction(Sequence::create(
        {CallFunc::create([this] { playSteeringSound(); }),
         DelayTime::create(carSpeed > 0 ? kSteerSoundMoving : kSteerSoundStanding),
         CallFunc::create([this] { releaseSteeringSound(); })}));
    sound->setTag(kSteerSoundTag);
}

void TestDriveScene::playSteeringSound() {
    if (steeringSoundPlaying) return;
    steeringSoundId = AudioEngine::get().playEffect(carSpeed > 0 ? kTurnSound : kSteeringSound, false, 1.0f, 0.0f, 1.0f);
    steeringSoundPlaying = true;
}

void TestDriveScene::releaseSteeringSound() {
    steeringSoundPlaying = false;
    stopWheelActions();
}

// This also ends the tagged sound sequence before it can call releaseSteeringSound. Callers
// therefore clear steeringSoundPlaying themselves; left set, it would block the next sound.
void TestDriveScene::stopWheelActions() {
    cockpit.steeringWheel->stopAllActions();
    // The flash may have been stopped half-way.
    cockpit.steeringWheel->setColor(Color3B::WHITE);
}

void TestDriveScene::steeringWheelTouchEnded() {
    if (steeringSoundId == 0) return;
    AudioEngine::get().stopEffect(steeringSoundId);
    steeringSoundPlaying = false;
    stopWheelActions();
}

// --- horn and gear lever -------------------------------------------------------------------------

void TestDriveScene::hornTouchBegan() {
    cockpit.hornPad->runAction(TintTo::create(kHornTint, kHornPressed, kHornPressed, kHornPressed));
    AudioEngine::get().stopEffect(hornSoundId);
    // The first clip sounds at once; the schedule then adds another every 0.45 s while the horn is
    // held.
    playCarHornSound(0);
    schedule([this](float dt) { playCarHornSound(dt); }, kHornRepeat, kHornKey);
    playObjectNameSound("horn-Gain_196-04.mp3");
    TinedEffect(cockpit.hornPad);
}

void TestDriveScene::playCarHornSound(float) {
    hornSoundId = AudioEngine::get().playEffect(engine::arc4random() % 2 == 0 ? kHornSoundEven : kHornSoundOdd, false, 1.0f,
                                                0.0f, 1.0f);
}

// Unscheduling matters as much as stopping the clip, since the next one would otherwise follow
// within 0.45 s. With atOnce the pad turns white immediately instead of over 0.1 s.
void TestDriveScene::releaseHorn(bool atOnce) {
    if (atOnce) {
        cockpit.hornPad->setColor(Color3B::WHITE);
    } else {
        cockpit.hornPad->runAction(TintTo::create(kHornTint, 255, 255, 255));
    }
    unschedule(kHornKey);
    AudioEngine::get().stopEffect(hornSoundId);
}

void TestDriveScene::gearLeverTouchBegan() {
    playObjectNameSound("gear lever-Gain_157-06.mp3", "gear lever-Gain_158-04.mp3");
    TinedEffect(cockpit.gearLever);
}

void TestDriveScene::gearLeverTouchMoved(const Vec2& delta) {
    // Only upward moves count. As the move handler can run many times in one drag, the last effect
    // is stopped first so the wrong-gear sounds do not pile up.
    if (delta.y <= 0) return;
    if (sound.lastEffectId() != 0) AudioEngine::get().stopEffect(sound.lastEffectId());
    sound.play(kWrongGearSound);
}
