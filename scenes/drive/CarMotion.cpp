// The car's speed and the road that shows it: grass strips, road, lane strips, the bob,
// the gauges, and the stop and restart of the world behind the windscreen.
#include <cmath>

#include "app/Globals.h"
#include "bridge/HelperClass.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Ease.h"
#include "engine/audio/AudioEngine.h"
#include "scenes/drive/CarMotion.h"
#include "scenes/drive/Cockpit.h"
#include "scenes/drive/DriveConstants.h"
#include "scenes/drive/DriveSound.h"

using namespace engine;
using namespace drive;

namespace {
// Music volume 0.5 at rest to 1.0 at top speed, of the player's own music volume.
constexpr float kMusicBase = 0.5f;
constexpr float kMusicPerSpeed = 1.0f / 200.0f;
// The two ticks while the car moves.
constexpr float kRoadStripTick = 0.1f;
constexpr float kLandscapeTick = 0.3f;
// Travel times, seconds: base + (100 - speed) / slope.
constexpr float kStripBase = 2, kStripSlope = 30;
constexpr float kElementSlope = 20;
// Lane strips: born at the horizon (the road's top), sent to its lower edge growing to 4x.
constexpr float kStripX = 0.51f;
constexpr float kStripGate = 0.995f;
constexpr float kStripEndScale = 4;
constexpr float kStripEase = 5;
// The free way's gas pulse: up to this scale and back, each way in this many seconds.
constexpr float kGasPulseScale = 1.06f;
constexpr float kGasPulseTime = 0.45f;
// Bob of road and grass: down 5 in 8 s, up 5 in 5 s, for ever.
constexpr float kBobDepth = 5, kBobDown = 8, kBobUp = 5;
constexpr int kNeedleTurnTag = 7101;

// The first lane strip's way down: seconds for the whole road's height, its end scale, ease.
constexpr float kFirstStripSpan = 4, kFirstStripScale = 6, kFirstStripEase = 1.8f;
constexpr int kFirstStripTag = 6206;

bool isLandscapeTag(int tag) { return tag >= kTagFirstLandscape && tag <= kTagLastLandscape; }

void stopAllByTag(Node* n, int tag) {
    while (n && n->getActionByTag(tag)) n->stopActionByTag(tag);
}
}  // namespace

void CarMotion::create(const DriveKit& kit, Layer* world) {
    kit_ = kit;
    gameLayer = world;
}

void CarMotion::setEngineOn(bool on) { engineOn = on; }

void CarMotion::addSpeedStep() {
    if (carSpeed <= kTopSpeed - kSpeedStep) carSpeed += kSpeedStep;
}

void CarMotion::stopAccelerating() { isAccelerating = false; }

void CarMotion::startBrakingSound() {
    if (brakingSoundId != 0) AudioEngine::get().stopEffect(brakingSoundId);
    brakingSoundId = AudioEngine::get().playEffect(kBrakingSound, false, 1.0f, 0.0f, 1.0f);
}

float CarMotion::runDownSpeedStep() {
    carSpeed -= kSpeedStep;
    turnNeedle(kit_.cockpit->leftGaugeNeedle, static_cast<float>(speedNeedleFor(carSpeed)));
    revNeedleAngle = static_cast<float>(revolutionsFor(carSpeed));
    return revNeedleAngle;
}

void CarMotion::restartLaneStrips() { lastRoadStrip = initialRoadStrip; }

void CarMotion::sendFirstStripDown() {
    if (!initialRoadStrip || !road || initialRoadStrip->getPositionY() <= 0) return;
    // Each press sends it on afresh from where it is; two moves at once would add up.
    stopAllByTag(initialRoadStrip, kFirstStripTag);
    const float d = kFirstStripSpan * initialRoadStrip->getPositionY() / road->getContentSize().height;
    Action* a = initialRoadStrip->runAction(
        EaseIn::create(Spawn::create({MoveTo::create(d, Vec2(initialRoadStrip->getPositionX(), 0)),
                                      ScaleTo::create(d, kFirstStripScale)}),
                       kFirstStripEase));
    a->setTag(kFirstStripTag);
}

void CarMotion::initRoad() {
    rightGrass = Sprite::create("tlo_trawaprawa.png");
    rightGrass->setAnchorPoint({0, 0.5f});
    rightGrass->setPosition(579.741272f, 317.440643f);
    rightGrass->setColor(Color3B(47, 107, 0));
    gameLayer->addChild(rightGrass, 0);

    leftGrass = Sprite::create("tlo_trawaprawa.png");
    leftGrass->setAnchorPoint({1, 0.5f});
    leftGrass->setPosition(577.181274f, 342.187408f);
    leftGrass->setColor(Color3B(47, 107, 0));
    gameLayer->addChild(leftGrass, 0);

    road = Sprite::create("droga.png");
    road->setPosition(568, 320);
    road->setScale(0.65f, 1);
    road->setColor(Color3B(168, 166, 166));
    gameLayer->addChild(road, 0);
    const Size rs = road->getContentSize();

    initialRoadStrip = Sprite::create("droga_pas.png");
    initialRoadStrip->setAnchorPoint({0.5f, 1});
    initialRoadStrip->setPosition(0.5095914077758789f * rs.width, 0.8485294342041015f * rs.height);
    initialRoadStrip->setScale(0.7f);
    road->addChild(initialRoadStrip, 10);

    roadBottom = Sprite::create("roadBottom.png");
    roadBottom->setAnchorPoint({0.5f, 0});
    roadBottom->setPosition(568, 0);
    roadBottom->setScale(1, 1.3f);
    roadBottom->setColor(Color3B(182, 182, 182));
    gameLayer->addChild(roadBottom, 0);
}

// --- speed -------------------------------------------------------------------------------------

void CarMotion::velocityUpDown(float) {
    // Both pedals held: the brake wins.
    const bool braking = kit_.holds(kit_.cockpit->brakePedal);
    if (!isRideBlocked && !braking && kit_.holds(kit_.cockpit->gasPedal) && carSpeed <= kTopSpeed - kSpeedStep &&
        engineOn) {
        isAccelerating = true;
        carSpeed += kSpeedStep;
        showSpeed();
        if (!isRoadBobbing) {
            moveBackground();
            isRoadBobbing = true;
        }
        if (!isCarMoving) {
            restoreCar();
            kit_.host->schedule([this](float dt) { emittRoadStrip(dt); }, kRoadStripTick, kRoadStripKey);
            kit_.host->schedule([this](float dt) { landscapeTick(dt); }, kLandscapeTick, kLandscapeKey);
            isCarMoving = true;
        }
        return;
    }
    if (!kit_.holds(kit_.cockpit->brakePedal)) return;
    isAccelerating = false;
    if (carSpeed < kSpeedStep) {
        setGaugesToZero();
        if (isCarMoving) stopCar();
        return;
    }
    carSpeed -= kSpeedStep;
    showSpeed();
}

void CarMotion::showSpeed() {
    // The menu's music comes back at this volume when the drive is left, so it keeps to the
    // player's setting: music switched off stays off.
    AudioEngine::get().setBackgroundMusicVolume(isMusicOn * (kMusicBase + carSpeed * kMusicPerSpeed));
    revNeedleAngle = static_cast<float>(revolutionsFor(carSpeed));
    turnNeedle(kit_.cockpit->leftGaugeNeedle, static_cast<float>(speedNeedleFor(carSpeed)));
    turnNeedle(kit_.cockpit->rightGaugeNeedle, revNeedleAngle);
}

int CarMotion::speedNeedleFor(int speed) { return 2 * speed; }
int CarMotion::revolutionsFor(int speed) { return speed % 30 + 2 * speed; }

void CarMotion::turnNeedle(Sprite* needle, float degrees) {
    if (!needle) return;
    needle->stopActionByTag(kNeedleTurnTag);
    Action* turn = needle->runAction(RotateTo::create(kNeedleTurn, degrees));
    if (turn) turn->setTag(kNeedleTurnTag);
}

void CarMotion::setGaugesToZero() {
    for (Sprite* needle : {kit_.cockpit->leftGaugeNeedle, kit_.cockpit->rightGaugeNeedle}) {
        if (!needle) continue;
        needle->stopAllActions();
        needle->setRotation(0);
    }
}

// --- travel times ------------------------------------------------------------------------------

float CarMotion::getSpeedForRoadstrip() { return kStripBase + (kTopSpeed - carSpeed) / kStripSlope; }
float CarMotion::getSpeedForFields() { return getSpeedForBgElement(); }
float CarMotion::getSpeedForBgElement() {
    return static_cast<float>(elementBaseDuration) + (kTopSpeed - carSpeed) / kElementSlope;
}

// --- lane strips ------------------------------------------------------------------------------

void CarMotion::emittRoadStrip(float) {
    if (isRideBlocked || carSpeed < 1 || !road) return;
    const Size rs = road->getContentSize();
    if (Sprite* last = lastRoadStrip.get(); last && last->getPositionY() >= kStripGate * rs.height) return;
    Sprite* strip = Sprite::create("droga_pas.png");
    if (!strip) return;
    strip->setAnchorPoint({0.5f, 1});
    strip->setPosition(kStripX * rs.width, rs.height);
    road->addChild(strip, 0);
    strip->setTag(kTagRoadStrip);
    strip->setScale(0);
    currentRoadStrip = strip;
    roadStripAction(strip, 1);
    lastRoadStrip = strip;
}

void CarMotion::roadStripAction(Sprite*, float factor) {
    Sprite* strip = currentRoadStrip.get();
    if (!strip) return;
    const float d = getSpeedForRoadstrip() * factor;
    auto* travel =
        Spawn::create({MoveTo::create(d, Vec2(strip->getPositionX(), 0)), ScaleTo::create(d, kStripEndScale)});
    strip->runAction(Sequence::create(
        {EaseIn::create(travel, kStripEase), CallFuncN::create([this](Node* n) { removeSprite(n); })}));
}

void CarMotion::removeSprite(Node* sprite) {
    if (sprite) sprite->removeFromParentAndCleanup(true);
}

// --- bob, stop and restart --------------------------------------------------------------------

void CarMotion::moveBackground() {
    for (Sprite* s : {road, rightGrass, leftGrass}) {
        if (!s) continue;
        s->runAction(RepeatForever::create(Sequence::create(
            {MoveBy::create(kBobDown, Vec2(0, -kBobDepth)), MoveBy::create(kBobUp, Vec2(0, kBobDepth))})));
    }
}

void CarMotion::stopCar() {
    if (brakingSoundId != 0) AudioEngine::get().stopEffect(brakingSoundId);
    kit_.host->unschedule(kBrakingKey);
    isCarMoving = false;
    kit_.host->unschedule(kRoadStripKey);
    for (Sprite* s : {leftGrass, rightGrass, road})
        if (s) s->pause();
    if (road)
        for (Node* child : road->getChildren())
            if (child->getTag() == kTagRoadStrip || child->getTag() == kTagPuddle) child->pause();
    // The first strip carries no tag but is on its way down after the first gas press.
    if (initialRoadStrip) initialRoadStrip->pause();
    if (gameLayer)
        for (Node* child : gameLayer->getChildren())
            if (isLandscapeTag(child->getTag())) child->pause();
    carStopTime = HelperClass::getInstance()->getCurrentTime();
}

void CarMotion::restoreCar() {
    if (road)
        for (Node* child : road->getChildren()) child->resume();
    if (gameLayer)
        for (Node* child : gameLayer->getChildren()) child->resume();
    const int64_t now = HelperClass::getInstance()->getCurrentTime();
    carStopDuration = (carStopTime > 0 && carStopTime < now) ? now - carStopTime : 0;
    for (Sprite* s : {leftGrass, rightGrass, road})
        if (s) s->resume();
}

void CarMotion::stopCarImmediately() {
    if (carSpeed < 1) return;
    carSpeed = 0;
    setGaugesToZero();
    stopCar();
}

void CarMotion::blockRide() {
    lastRoadStrip = nullptr;
    isRideBlocked = true;
}

void CarMotion::unblockRide() {
    const bool wasBlocked = isRideBlocked;
    isRideBlocked = false;
    // The way is free: a pedal nobody presses pulses gently, so the child knows what comes next.
    if (!wasBlocked || kit_.holds(kit_.cockpit->gasPedal)) return;
    Sprite* gas = kit_.cockpit->gasPedal;
    if (!gas || gas->getActionByTag(kTagGasPulse)) return;
    auto* pulse = RepeatForever::create(
        Sequence::create({ScaleTo::create(kGasPulseTime, kGasPulseScale), ScaleTo::create(kGasPulseTime, 1.0f)}));
    pulse->setTag(kTagGasPulse);
    gas->runAction(pulse);
}

void CarMotion::stopGasPulse() {
    Sprite* gas = kit_.cockpit->gasPedal;
    if (!gas || !gas->getActionByTag(kTagGasPulse)) return;
    gas->stopActionByTag(kTagGasPulse);
    gas->setScale(1.0f);
}

void CarMotion::playCarBrakingSound(float) {
    brakingSoundId = AudioEngine::get().playEffect(kBrakingSound, false, 1.0f, 0.0f, 1.0f);
}
