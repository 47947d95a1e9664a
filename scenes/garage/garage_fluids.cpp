// One fluid's cycle in the garage: the cap flies off to the shelf, its bottle pulses, the
// bottle is poured into its own open reservoir, the cap pulses, the cap is screwed back; the
// guidance that keeps something pulsing while a cap is off, and the engine coming alive once
// all four fluids are topped up.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "app/Globals.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Ease.h"
#include "scenes/garage/GarageScene.h"

using namespace engine;

namespace {
constexpr float kUnscrewTurn = 1.0f;
constexpr float kUnscrewFlight = 1.0f;
constexpr float kScrewMove = 0.2f;
constexpr float kScrewTurn = 1.0f;
constexpr float kPourMove = 0.5f;
constexpr float kPourTilt = 0.5f;
constexpr float kTiltDegrees = 120;
// The pouring bottle is held this far above its reservoir, so the stream from its mouth into
// the filler shows (the stream's picture is drawn for it); less where the view's top edge
// would cut the tilted bottle (the stream then runs on into the reservoir).
constexpr float kPourLift = 80, kPourTopMargin = 4;
constexpr float kPourWait = 2.8f;
constexpr float kPourReturn = 1.0f;
// The stream shows once the bottle is tilted, for as long as it stays tilted.
constexpr float kStreamDelay = kPourMove + kPourTilt;
constexpr float kBottlePulseHalf = 0.5f;
constexpr float kCapPulseHalf = 1.0f;
constexpr float kPulseScale = 1.1f;
constexpr int kRestingZ = 1;
constexpr int kFlyingBottleZ = 2;
// The engine coming alive: it shakes for a while, its fan spins up and down, stars pop over
// the bay one after another (places in bay units; over the caps and bottles).
constexpr float kShakeStep = 0.05f, kShakeHeight = 3;
constexpr int kShakes = 24;
constexpr float kFanTime = 2.4f, kFanTurns = 4, kFanEase = 2;
constexpr const char* kStarFrame = "blysk2_00.png";
constexpr int kStarFrames = 16;
constexpr float kStarFrameTime = 0.1f, kStarStep = 0.15f;
constexpr int kStarZ = 4;
struct Star {
    float x, y, scale;
};
constexpr Star kStars[] = {{450, 390, 0.9f}, {330, 300, 0.6f}, {800, 160, 0.7f}, {850, 470, 0.7f},
                           {560, 90, 0.6f},  {640, 300, 0.8f}, {250, 480, 0.6f}, {700, 520, 0.6f}};
}  // namespace

Vec2 GarageScene::reservoirInScene(int i) const {
    return reservoirPoints[i] + Vec2(GameLayerPositionX, GameLayerPositionY);
}

void GarageScene::unscrewCap(int i) {
    pouredSinceOff[i] = false;
    playUnscrewCapSound();
    Sprite* cap = caps[i];
    cap->setTag(kCapOff);
    cap->runAction(Sequence::create({RotateBy::create(kUnscrewTurn, -360), MoveTo::create(kUnscrewFlight, capShelfPoints[i]),
                                     CallFunc::create([this, i] { OpenBush(i); })}));
}

void GarageScene::screwCap(int i) {
    // Its own bottle stops pulsing; with two caps off another one pulses on (with its marker,
    // so it stays takeable): its cap is still off and it is still next.
    if (pulsingBottleIndex == i) {
        stopBottlePulse(i);
        pulsingBottleIndex = -1;
    }
    Sprite* cap = caps[i];
    cap->runAction(Sequence::create({MoveTo::create(kScrewMove, reservoirPoints[i]),
                                     CallFunc::create([this, cap] { setZorderOfObject(cap, kRestingZ, true); }),
                                     CallFunc::create([this] { playUnscrewCapSound(); }), RotateBy::create(kScrewTurn, 360),
                                     CallFunc::create([this] { checkAllDone(); })}));
    cap->setTag(kCapOn);
    // Another cap still off keeps its guide.
    guideNext();
}

void GarageScene::pourBottle(int i) {
    Sprite* bottle = bottles[i];
    bottle->setTag(kBottlePouring);
    const Vec2 r = reservoirInScene(i);
    const Size s = bottle->getContentSize();
    Vec2 pourAt = i < 2 ? Vec2(r.x + 0.75f * s.width, r.y + 0.4f * s.height) : Vec2(r.x + 0.51f * s.width, r.y + 0.5f * s.height);
    // Half the height of the bottle turned by the tilt.
    const float tilt = kTiltDegrees * 3.14159265f / 180;
    const float halfTilted = 0.5f * (s.width * std::abs(std::sin(tilt)) + s.height * std::abs(std::cos(tilt)));
    pourAt.y += std::clamp(ViewResolutionSize.height - kPourTopMargin - halfTilted - pourAt.y, 0.0f, kPourLift);
    bottle->runAction(Sequence::create(
        {MoveTo::create(kPourMove, pourAt), CallFunc::create([this, bottle] { setZorderOfObject(bottle, kRestingZ, true); }),
         RotateBy::create(kPourTilt, -kTiltDegrees), DelayTime::create(kPourWait),
         CallFunc::create([this, bottle] { setZorderOfObject(bottle, kFlyingBottleZ, true); }),
         Spawn::create({MoveTo::create(kPourReturn, bottleSlots[i]), RotateBy::create(kPourReturn, kTiltDegrees)}),
         CallFunc::create([this, bottle] { setZorderOfObject(bottle, kRestingZ, true); }),
         // On its slot even where the window took a new shape while it poured.
         CallFunc::create([this, bottle, i] { bottle->setPosition(bottleSlots[i]); }),
         CallFunc::create([this, i] { CompletePlyn(i); })}));
    pourStreams[i]->runAction(Sequence::create({DelayTime::create(kStreamDelay), Show::create(),
                                                CallFunc::create([this] { playSound("car_core_out.mp3"); }),
                                                DelayTime::create(kPourWait), Hide::create()}));
}

void GarageScene::OpenBush(int index) {
    playSound("car_put_cap_to_shelf.mp3");
    if (pulsingBottleIndex != -1 && bottles[pulsingBottleIndex]->getTag() == kBottleIdle) stopBottlePulse(pulsingBottleIndex);
    if (index == heldBottleIndex || bottles[index]->getTag() != kBottleIdle) return;
    pulsingBottleIndex = index;
    startBottlePulse(index);
}

void GarageScene::CompletePlyn(int index) {
    if (index == 0) oilRefilled = true;
    pouredSinceOff[index] = toppedUp[index] = true;
    bottles[index]->setTag(kBottleIdle);
    if (index == heldCapIndex) return;
    caps[index]->setTag(kCapPulsing);
    startCapPulse(index);
    guideNext();
}

void GarageScene::guideNext(Node* landing) {
    if (leaving) return;
    auto resting = [landing](Node* n) { return n == landing || n->getNumberOfRunningActions() == 0; };
    for (int i = 0; i < 4; ++i) {
        Sprite* cap = caps[i];
        // Only a cap resting on the shelf: one in the hand or on its way is being dealt with.
        if (cap->getTag() != kCapOff || i == heldCapIndex || !resting(cap)) continue;
        if (pouredSinceOff[i]) {
            cap->setTag(kCapPulsing);
            startCapPulse(i);
            continue;
        }
        Sprite* bottle = bottles[i];
        if (pulsingBottleIndex != -1 || i == heldBottleIndex || bottle->getTag() != kBottleIdle || !resting(bottle)) continue;
        pulsingBottleIndex = i;
        startBottlePulse(i);
    }
}

void GarageScene::checkAllDone() {
    if (leaving) return;
    for (int i = 0; i < 4; ++i)
        if (!toppedUp[i] || caps[i]->getTag() != kCapOn) return;
    toppedUp = {};
    engineComesAlive();
}

void GarageScene::engineComesAlive() {
    roundsDone += 1;
    playSound("car_engine_start.mp3");
    playSound("garage2_blink.mp3");
    const Vec2 rest = engineBlock->getPosition();
    engineBlock->stopAllActions();
    engineBlock->runAction(Sequence::create(
        {Repeat::create(Sequence::create({MoveBy::create(kShakeStep, Vec2(0, kShakeHeight)), MoveBy::create(kShakeStep, Vec2(0, -kShakeHeight))}),
                        kShakes),
         Place::create(rest)}));
    radiatorFan->stopAllActions();
    radiatorFan->runAction(Sequence::create({EaseInOut::create(RotateBy::create(kFanTime, 360 * kFanTurns), kFanEase),
                                             CallFunc::create([this] { radiatorFan->setRotation(0); })}));
    Animation* twinkle = Animation::create();
    for (int k = 0; k < kStarFrames; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "blysk2_%.2d.png", k);
        twinkle->addSpriteFrameWithFile(name);
    }
    twinkle->setDelayPerUnit(kStarFrameTime);
    for (size_t k = 0; k < std::size(kStars); ++k) {
        Sprite* star = Sprite::create(kStarFrame);
        star->setPosition(Vec2(kStars[k].x, kStars[k].y));
        star->setScale(kStars[k].scale);
        star->setVisible(false);
        star->setGlobalZOrder(kStarZ);
        star->setName("garage_star");
        engineLayer->addChild(star);
        star->runAction(Sequence::create({DelayTime::create(kStarStep * static_cast<float>(k)), Show::create(),
                                          Animate::create(twinkle), RemoveSelf::create()}));
    }
}

void GarageScene::startBottlePulse(int i) {
    Sprite* bottle = bottles[i];
    bottle->stopAllActions();
    // A bottle on its way home after a drop lands at once, so it never pulses mid-air.
    bottle->setPosition(bottleSlots[i]);
    bottle->setGlobalZOrder(kRestingZ);
    bottle->runAction(RepeatForever::create(Sequence::create({CallFunc::create([this] { playSound("garage_bottle_pulse.mp3"); }),
                                                              ScaleTo::create(kBottlePulseHalf, kPulseScale),
                                                              ScaleTo::create(kBottlePulseHalf, 1)})));
}

void GarageScene::startCapPulse(int i) {
    Sprite* cap = caps[i];
    cap->stopAllActions();
    // Likewise a cap on its way back to the shelf.
    cap->setPosition(capShelfPoints[i]);
    cap->setGlobalZOrder(kRestingZ);
    cap->runAction(RepeatForever::create(Sequence::create({CallFunc::create([this] { playSound("garage_cap_pulse.mp3"); }),
                                                           ScaleTo::create(kCapPulseHalf, kPulseScale),
                                                           ScaleTo::create(kCapPulseHalf, 1)})));
}

void GarageScene::stopBottlePulse(int i) {
    bottles[i]->stopAllActions();
    bottles[i]->setScale(1);
}
