// One fluid's cycle in the garage: the cap flies off to the shelf, its bottle pulses, the
// bottle is poured into its own open reservoir, the cap pulses, the cap is screwed back.
#include "app/Globals.h"
#include "engine/actions/Actions.h"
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
constexpr float kPourWait = 2.8f;
constexpr float kPourReturn = 1.0f;
// The stream shows once the bottle is tilted, for as long as it stays tilted.
constexpr float kStreamDelay = kPourMove + kPourTilt;
constexpr float kBottlePulseHalf = 0.5f;
constexpr float kCapPulseHalf = 1.0f;
constexpr float kPulseScale = 1.1f;
constexpr int kRestingZ = 1;
constexpr int kFlyingBottleZ = 2;
}  // namespace

Vec2 GarageScene::reservoirInScene(int i) const {
    return reservoirPoints[i] + Vec2(GameLayerPositionX, GameLayerPositionY);
}

void GarageScene::unscrewCap(int i) {
    playUnscrewCapSound();
    Sprite* cap = caps[i];
    cap->setTag(kCapOff);
    cap->runAction(Sequence::create({RotateBy::create(kUnscrewTurn, -360), MoveTo::create(kUnscrewFlight, capShelfPoints[i]),
                                     CallFunc::create([this, i] { OpenBush(i); })}));
}

void GarageScene::screwCap(int i) {
    // The bottle that pulses stops, whichever it is: with two caps off it may not be this
    // cap's own, and a bottle left pulsing without its marker could never be taken again.
    if (pulsingBottleIndex != -1) {
        stopBottlePulse(pulsingBottleIndex);
        pulsingBottleIndex = -1;
    }
    Sprite* cap = caps[i];
    cap->runAction(Sequence::create({MoveTo::create(kScrewMove, reservoirPoints[i]),
                                     CallFunc::create([this, cap] { setZorderOfObject(cap, kRestingZ, true); }),
                                     CallFunc::create([this] { playUnscrewCapSound(); }), RotateBy::create(kScrewTurn, 360)}));
    cap->setTag(kCapOn);
}

void GarageScene::pourBottle(int i) {
    Sprite* bottle = bottles[i];
    bottle->setTag(kBottlePouring);
    const Vec2 r = reservoirInScene(i);
    const Size s = bottle->getContentSize();
    const Vec2 pourAt = i < 2 ? Vec2(r.x + 0.75f * s.width, r.y + 0.4f * s.height) : Vec2(r.x + 0.51f * s.width, r.y + 0.5f * s.height);
    bottle->runAction(Sequence::create(
        {MoveTo::create(kPourMove, pourAt), CallFunc::create([this, bottle] { setZorderOfObject(bottle, kRestingZ, true); }),
         RotateBy::create(kPourTilt, -kTiltDegrees), DelayTime::create(kPourWait),
         CallFunc::create([this, bottle] { setZorderOfObject(bottle, kFlyingBottleZ, true); }),
         Spawn::create({MoveTo::create(kPourReturn, bottleSlots[i]), RotateBy::create(kPourReturn, kTiltDegrees)}),
         CallFunc::create([this, bottle] { setZorderOfObject(bottle, kRestingZ, true); }),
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
    bottles[index]->setTag(kBottleIdle);
    if (index == heldCapIndex) return;
    caps[index]->setTag(kCapPulsing);
    startCapPulse(index);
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
