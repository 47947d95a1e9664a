// The controls the child drives with: ignition with its shudder and bumps, the run-downs,
// gas and brake, the steering wheel and the world's sideways shift, the horn and the gear
// lever.
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/actions/Ease.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "scenes/common/BaseScene.h"
#include "scenes/drive/CarMotion.h"
#include "scenes/drive/Cockpit.h"
#include "scenes/drive/DeviceFeedback.h"
#include "scenes/drive/DriveConstants.h"
#include "scenes/drive/DriveSound.h"
#include "scenes/drive/DrivingControls.h"
#include "scenes/drive/Sky.h"

using namespace engine;
using namespace drive;

namespace {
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
// A shake is one move up and one down: 4 x 2 x 0.1 s plus 10 x 2 x 0.03 s makes 1.4 s, just under
// the 1.5 s wait for the engine loop.
constexpr unsigned int kShudderBigTimes = 4, kShudderSmallTimes = 10;
// Pedals.
constexpr float kPedalDown = 0.9f;
constexpr float kGasInterval = 0.3f, kBrakeInterval = 0.1f, kBrakingRepeat = 2.0f;
// Steering.
constexpr double kDegreesPerRadian = 57.29577951308232;
// Degrees one move may add to the steering count. A step across the bottom of the wheel, from 179
// to -179, comes out as -358 and is left out of the count.
constexpr float kSteerStepLimit = 10;
// With a limit of 210 the sum may come up to just under 212, so the count can reach 210 or 211 and
// trip the end-stop test.
constexpr int kSteerLockSlack = 2;
constexpr float kShiftBandLow = 0.4f * 1136, kShiftBandHigh = 0.6f * 1136;
constexpr float kShiftJumpLimit = 30;
constexpr float kShiftRatio = 5;
constexpr float kSteerSoundMoving = 1.2f, kSteerSoundStanding = 3.0f;
// Horn.
constexpr uint8_t kHornPressed = 150;
constexpr float kHornTint = 0.1f, kHornRepeat = 0.45f;

// Action tags, so each device stops only its own actions.
constexpr int kShudderTag = 6201, kBumpLoopTag = 6202, kBumpTag = 6203, kRunDownTag = 6204, kSteerSoundTag = 6205;

// Several actions on a node can carry one tag, so this repeats until a lookup finds none. A null
// node is left alone.
void stopAllByTag(Node* n, int tag) {
    while (n && n->getActionByTag(tag)) n->stopActionByTag(tag);
}

}  // namespace

void DrivingControls::create(const DriveKit& kit, CarMotion* motion, Sky* sky) {
    kit_ = kit;
    motion_ = motion;
    sky_ = sky;
}

// --- ignition --------------------------------------------------------------------------------

void DrivingControls::startButtonTouchBegan() {
    if (motion_->isEngineOn()) {
        switchEngineOff();
        return;
    }
    kit_.cockpit->startButton->setTexture(kStartButtonOff);
    // A start sequence left from a quick off and on again is dropped here; otherwise its engine
    // loop call would still come, too early for the new start.
    kit_.cockpit->startButton->stopAllActions();
    kit_.cockpit->startButton->runAction(
        Sequence::create({CallFunc::create([this] { playStartEngineSound(); }), DelayTime::create(kEngineLoopDelay),
                          CallFunc::create([this] { playCarEngineSound(); }), DelayTime::create(kStartSettle)}));
    motion_->setEngineOn(true);
    // The engine was off, so the cockpit stands still where it rests.
    cockpitRestPosition = kit_.cockpit->cockpitBase->getPosition();
    const float bumpEvery = static_cast<float>(engine::arc4random() % 3) + kBumpBase;
    Action* bumps = kit_.cockpit->cockpitBase->runAction(
        RepeatForever::create(Sequence::create({CallFunc::create([this] { dziuk(); }), DelayTime::create(bumpEvery)})));
    bumps->setTag(kBumpLoopTag);
    motion_->restartLaneStrips();
    animateCarEngineStart();
}

void DrivingControls::startButtonTouchEnded() { kit_.cockpit->startButton->setTexture(kStartButtonOn); }

void DrivingControls::switchEngineOff() {
    // Goes first because stopCarEngine, called at the end, does nothing to a rolling car while the
    // engine counts as on.
    motion_->setEngineOn(false);
    stopEngineShake();
    kit_.cockpit->startButton->setTexture(kStartButtonOff);
    AudioEngine::get().stopEffect(engineSoundId);
    stopCarEngine();
}

void DrivingControls::stopEngineShake() {
    // A bump is an action of its own, started by the loop, so stopping the loop alone would let it
    // run on.
    for (int tag : {kShudderTag, kBumpLoopTag, kBumpTag}) stopAllByTag(kit_.cockpit->cockpitBase, tag);
    // A shake stopped half-way would leave the cockpit out of place.
    kit_.cockpit->cockpitBase->setPosition(cockpitRestPosition);
}

void DrivingControls::playStartEngineSound() {
    AudioEngine::get().playEffect(kEngineStartSound, false, 1.0f, 0.0f, 1.0f);
}

void DrivingControls::playCarEngineSound() {
    // The loop is due 1.5 s after the start: not once the scene is being left, nor when the
    // engine was switched off meanwhile.
    if ((isLeaving && isLeaving()) || !motion_->isEngineOn()) return;
    // The id is about to be overwritten, and an endless loop whose id is lost could not be stopped
    // any more.
    if (engineSoundId != 0) AudioEngine::get().stopEffect(engineSoundId);
    engineSoundId = AudioEngine::get().playEffect(kEngineSound, true, 1.0f, 0.0f, 1.0f);
}

void DrivingControls::animateCarEngineStart() {
    // Each shake ends where it began, as the two moves cancel out, so the cockpit is back at rest
    // however often it repeats.
    auto shake = [](float height, float half, unsigned int times) {
        return Repeat::create(
            Sequence::create({MoveBy::create(half, Vec2(0, height)), MoveBy::create(half, Vec2(0, -height))}), times);
    };
    Action* shudder = kit_.cockpit->cockpitBase->runAction(
        Sequence::create({shake(kShudderBig, kShudderBigHalf, kShudderBigTimes),
                          shake(kShudderSmall, kShudderSmallHalf, kShudderSmallTimes)}));
    shudder->setTag(kShudderTag);
}

void DrivingControls::dziuk() {
    if (motion_->speed() < 1) return;
    Action* bump = kit_.cockpit->cockpitBase->runAction(Sequence::create(
        {MoveBy::create(kBumpHalf, Vec2(0, kBumpHeight)), MoveBy::create(kBumpHalf, Vec2(0, -kBumpHeight))}));
    bump->setTag(kBumpTag);
}

// --- run-downs ---------------------------------------------------------------------------------

void DrivingControls::stopCarEngine() {
    // Ends the unforced run-down. At exactly 0 with the engine off the car is stopped; with the
    // engine on again it is left as it is.
    if (motion_->speed() < 1) {
        if (motion_->speed() == 0 && !motion_->isEngineOn()) motion_->stopCar();
        return;
    }
    // Switching the engine on during a run-down ends it here, at the speed reached so far, since
    // each step comes back through this check.
    if (motion_->isEngineOn()) return;
    runDownStep(false);
}

// Same chain as stopCarEngine but blind to the engine, so the car comes to a stop even with it
// running. From speed 12 the steps give 8, 4 and 0, about 0.84 s at 0.28 s each, and then stopCar
// is called.
void DrivingControls::forceStopCarEngine() {
    if (motion_->speed() < 1) {
        if (motion_->speed() == 0) motion_->stopCar();
        return;
    }
    runDownStep(true);
}

void DrivingControls::runDownStep(bool forced) {
    const float revNeedleAngle = motion_->runDownSpeedStep();
    // A negative angle means no turn: the chain ends, as nothing is left to call the next step.
    if (revNeedleAngle < 0) return;
    // One run-down at a time: a new one replaces a step still under way.
    stopAllByTag(kit_.cockpit->rightGaugeNeedle, kRunDownTag);
    // The next step waits for the needle to arrive, so speed and needle fall together. The forced
    // flag travels along the chain, picking the same kind of step each time.
    Action* step = kit_.cockpit->rightGaugeNeedle->runAction(
        Sequence::create({RotateTo::create(kNeedleTurn, revNeedleAngle), CallFunc::create([this, forced] {
                              if (forced)
                                  forceStopCarEngine();
                              else
                                  stopCarEngine();
                          })}));
    step->setTag(kRunDownTag);
}

// --- gas and brake -------------------------------------------------------------------------------

void DrivingControls::gasPedalTouchBegan() {
    motion_->stopGasPulse();
    AudioEngine::get().playEffect(kPedalSound, false, 1.0f, 0.0f, 1.0f);
    kit_.cockpit->gasPedal->setScaleY(kPedalDown);
    if (motion_->isEngineOn()) {
        // While the way is blocked the pedal answers and the car stays; held on, the speed
        // steps start once the way is free.
        if (!motion_->rideBlocked()) {
            motion_->addSpeedStep();
            motion_->velocityUpDown(0);
            // At the top speed the step above adds nothing; the gauges still show the new speed.
            if (motion_->speed() == kTopSpeed) motion_->showSpeed();
            motion_->sendFirstStripDown();
        }
        // The brake uses the same key, so lifting either pedal unschedules the tick for both;
        // resumePedalTick makes up for that.
        kit_.host->schedule([this](float dt) { motion_->velocityUpDown(dt); }, kGasInterval, kVelocityKey);
    }
    kit_.feedback->playObjectNameSound("accelerator(gas pedal)-Gain_67-05.mp3",
                                       "accelerator(gas pedal)-Gain_66-06.mp3");
    kit_.cockpit->gasPedal->stopAllActions();
    kit_.feedback->TinedEffect(kit_.cockpit->gasPedal);
}

void DrivingControls::gasPedalTouchEnded() {
    // Called at the last lift: a second finger on the pedal keeps it down until then.
    kit_.cockpit->gasPedal->setScaleY(1.0f);
    motion_->stopAccelerating();
    kit_.host->unschedule(kVelocityKey);
    // Has to follow the unschedule, which would otherwise remove the tick just started.
    resumePedalTick();
}

// The lifted pedal must no longer count as held when this runs, or its own tick would start again.
// The gas needs the engine on here too, as when it is pressed.
void DrivingControls::resumePedalTick() {
    // The pedals share one speed tick: the other foot's pedal, still held, keeps its own.
    if (kit_.holds(kit_.cockpit->brakePedal))
        kit_.host->schedule([this](float dt) { motion_->velocityUpDown(dt); }, kBrakeInterval, kVelocityKey);
    else if (kit_.holds(kit_.cockpit->gasPedal) && motion_->isEngineOn())
        kit_.host->schedule([this](float dt) { motion_->velocityUpDown(dt); }, kGasInterval, kVelocityKey);
}

void DrivingControls::brakePedalTouchBegan() {
    AudioEngine::get().playEffect(kPedalSound, false, 1.0f, 0.0f, 1.0f);
    kit_.cockpit->brakePedal->setScaleY(kPedalDown);
    if (motion_->speed() >= 1) {
        motion_->startBrakingSound();
        kit_.host->schedule([this](float dt) { motion_->playCarBrakingSound(dt); }, kBrakingRepeat, kBrakingKey);
    }
    kit_.host->schedule([this](float dt) { motion_->velocityUpDown(dt); }, kBrakeInterval, kVelocityKey);
    kit_.feedback->playObjectNameSound("brake-Gain_126-05.mp3");
    kit_.feedback->TinedEffect(kit_.cockpit->brakePedal);
}

void DrivingControls::brakePedalTouchEnded() {
    kit_.cockpit->brakePedal->setScaleY(1.0f);
    if (motion_->brakingSound() != 0) AudioEngine::get().stopEffect(motion_->brakingSound());
    kit_.host->unschedule(kBrakingKey);
    kit_.host->unschedule(kVelocityKey);
    // Let go just as the speed reached 0: the car stands, so the world stops too.
    if (motion_->speed() == 0 && motion_->moving()) motion_->stopCar();
    resumePedalTick();
}

// --- steering ----------------------------------------------------------------------------------

void DrivingControls::steeringWheelTouchBegan() {
    // Counts from the wheel's own rotation, not from the finger, so the first move brings the
    // wheel round to the finger's angle unless the steering is at its end. With the wheel at 0 and
    // the finger at 90 that step is 90: it turns the wheel but is too big to add to steeringAmount
    // or shift the world.
    lastSteeringAngle = kit_.cockpit->steeringWheel->getRotation();
    kit_.feedback->playObjectNameSound("seering wheel-Gain_208-05.mp3", "seering wheel-Gain_207-04.mp3");
    kit_.feedback->TinedEffect(kit_.cockpit->steeringWheel);
}

void DrivingControls::manuallyRotateCarSteering(const Vec2& point) {
    if (!kit_.holds(kit_.cockpit->steeringWheel)) return;
    // With x before y the angle is 0 straight above the wheel's position, 90 to the right and -90
    // to the left, growing clockwise.
    const float a = static_cast<float>(std::atan2(point.x - kit_.cockpit->steeringWheel->getPositionX(),
                                                  point.y - kit_.cockpit->steeringWheel->getPositionY()) *
                                       kDegreesPerRadian);
    steeringDelta = a - lastSteeringAngle;
    lastSteeringAngle = a;
    const float sum = steeringAmount + steeringDelta;
    // The cast drops the fraction: 100 and a step of 3.6 make 103. At 208 a step of 3.5 gives
    // 211.5, within the slack, and is stored as 211, past the limit.
    if (steeringDelta > 0 && steeringDelta < kSteerStepLimit && sum < steeringLimit + kSteerLockSlack)
        steeringAmount = static_cast<int>(sum);
    else if (steeringDelta < 0 && steeringDelta > -kSteerStepLimit && sum > -steeringLimit - kSteerLockSlack)
        steeringAmount = static_cast<int>(sum);

    // At either end the wheel and the world stand still. The finger's angle is already stored, so
    // the way back is measured from where the finger is now.
    if (steeringAmount <= -steeringLimit || steeringAmount >= steeringLimit) {
        if (steeringSoundId != 0) {
            AudioEngine::get().stopEffect(steeringSoundId);
            // stopWheelActions also ends the timed sound sequence, whose call to
            // releaseSteeringSound then never comes; that is why the flag is cleared here.
            steeringSoundPlaying = false;
            stopWheelActions();
        }
        return;
    }
    kit_.cockpit->steeringWheel->setRotation(kit_.cockpit->steeringWheel->getRotation() + steeringDelta);
    shiftWorld(steeringDelta);
}

void DrivingControls::shiftWorld(float delta) {
    // The band is tested with the whole angle although the road moves a fifth of it. At x 568 a
    // step of 5 tests 563 and moves the road to 567; turning right sends the world left.
    const float x = motion_->roadSprite()->getPositionX() - delta;
    if (!(x > kShiftBandLow && x < kShiftBandHigh) || std::fabs(delta) >= kShiftJumpLimit) return;
    const float dx = -delta / kShiftRatio;
    for (Node* n : {static_cast<Node*>(motion_->roadSprite()), static_cast<Node*>(motion_->leftGrassSprite()),
                    static_cast<Node*>(motion_->rightGrassSprite()), static_cast<Node*>(sky_->sunSprite()),
                    static_cast<Node*>(sky_->moonSprite())})
        if (n) n->setPositionX(n->getPositionX() + dx);
    // The landscape follows: its backdrop, where new elements are born, the elements.
    if (shiftLandscape) shiftLandscape(dx);
    // Worked out afresh from the start position, so the dropped fractions don't add up over many
    // steps.
    roadOffset = static_cast<int64_t>(kit_.cockpit->roadStartPosition.x - motion_->roadSprite()->getPositionX());
    if (steeringSoundPlaying || kit_.cockpit->steeringWheel->getActionByTag(kSteerSoundTag)) return;
    Action* sound = kit_.cockpit->steeringWheel->runAction(
        Sequence::create({CallFunc::create([this] { playSteeringSound(); }),
                          DelayTime::create(motion_->speed() > 0 ? kSteerSoundMoving : kSteerSoundStanding),
                          CallFunc::create([this] { releaseSteeringSound(); })}));
    sound->setTag(kSteerSoundTag);
}

void DrivingControls::playSteeringSound() {
    if (steeringSoundPlaying) return;
    steeringSoundId =
        AudioEngine::get().playEffect(motion_->speed() > 0 ? kTurnSound : kSteeringSound, false, 1.0f, 0.0f, 1.0f);
    steeringSoundPlaying = true;
}

// Last call of the sound sequence. It leaves the clip itself alone and only opens the way for the
// next one.
void DrivingControls::releaseSteeringSound() {
    steeringSoundPlaying = false;
    stopWheelActions();
}

void DrivingControls::stopWheelActions() {
    kit_.cockpit->steeringWheel->stopAllActions();
    // The flash may have been stopped half-way.
    kit_.cockpit->steeringWheel->setColor(Color3B::WHITE);
}

void DrivingControls::steeringWheelTouchEnded() {
    if (steeringSoundId == 0) return;
    AudioEngine::get().stopEffect(steeringSoundId);
    steeringSoundPlaying = false;
    stopWheelActions();
}

// --- horn and gear lever -------------------------------------------------------------------------

void DrivingControls::hornTouchBegan() {
    kit_.cockpit->hornPad->runAction(TintTo::create(kHornTint, kHornPressed, kHornPressed, kHornPressed));
    AudioEngine::get().stopEffect(hornSoundId);
    playCarHornSound(0);
    kit_.host->schedule([this](float dt) { playCarHornSound(dt); }, kHornRepeat, kHornKey);
    kit_.feedback->playObjectNameSound("horn-Gain_196-04.mp3");
    kit_.feedback->TinedEffect(kit_.cockpit->hornPad);
}

void DrivingControls::playCarHornSound(float) {
    // Each honk draws one of the two clips anew, and its id replaces the last, so releaseHorn
    // stops the newest honk.
    hornSoundId = AudioEngine::get().playEffect(engine::arc4random() % 2 == 0 ? kHornSoundEven : kHornSoundOdd, false,
                                                1.0f, 0.0f, 1.0f);
}

void DrivingControls::releaseHorn(bool atOnce) {
    if (atOnce) {
        kit_.cockpit->hornPad->setColor(Color3B::WHITE);
    } else {
        kit_.cockpit->hornPad->runAction(TintTo::create(kHornTint, 255, 255, 255));
    }
    kit_.host->unschedule(kHornKey);
    AudioEngine::get().stopEffect(hornSoundId);
}

void DrivingControls::gearLeverTouchBegan() {
    kit_.feedback->playObjectNameSound("gear lever-Gain_157-06.mp3", "gear lever-Gain_158-04.mp3");
    kit_.feedback->TinedEffect(kit_.cockpit->gearLever);
}

void DrivingControls::gearLeverTouchMoved(const Vec2& delta) {
    if (delta.y <= 0) return;
    if (kit_.sound->lastEffectId() != 0) AudioEngine::get().stopEffect(kit_.sound->lastEffectId());
    // play stores the grind's id as the newest effect, so a further upward move cuts the grind and
    // starts it afresh.
    kit_.sound->play(kWrongGearSound);
}
