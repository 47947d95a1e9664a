// The oil can and the bucket. The can hangs under the finger, tilts with its sway and, flicked
// hard, flies at the car: a splash over a beige screen, a new colour and oil on the car. The
// bucket's water wets a sponge or towel dipped in it, splashes drops and leaves a puddle that
// dries up while the water refills.
#include <cmath>

#include "app/Globals.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/ProgressTo.h"
#include "engine/core/Clock.h"
#include "scenes/carwash/CarWashScene.h"
#include "scenes/carwash/carwash_constants.h"

using namespace engine;
using namespace carwash;

namespace {
// The can hangs this far below the finger (anchor in its own size); at rest it is centred.
const Vec2 kOilCanHanging(0.5f, 1.5f), kCentre(0.5f, 0.5f);
// The handle: down on the shelf, up in the hand, lifted in this time.
constexpr float kHandleDown = -145, kHandleUp = 0, kHandleLiftTime = 0.1f;
// A horizontal move of more than this many units in one event throws the can.
constexpr float kThrowFlick = 20;
// The tilt follows the sway in this time.
constexpr float kTiltTime = 0.1f;
// The throw: its spin and time, and where it hits, in can sizes from the car's centre.
constexpr float kThrowSpin = 180, kThrowTime = 0.3f, kThrowAim = 0.8f;
// The splash: it grows, stays, then slides off the bottom while growing on.
constexpr float kSplashGrowTo = 1.2f, kSplashGrowTime = 0.2f, kSplashGrowRate = 2;
constexpr float kSplashStay = 0.5f;
constexpr float kSplashSlideScale = 1.5f, kSplashSlideTime = 2;
constexpr float kBackdropDelay = 1.7f, kBackdropFade = 1;
// Touches are locked while the oil splashes.
constexpr float kSpillLock = 2.8f;

// The bucket: a dipped tool swells to this scale, the water drops to this level, the puddle
// grows and stays, then the water refills and the puddle dries, each in its time.
constexpr float kWetScale = 1.3f, kDipTime = 1;
constexpr float kWaterFull = 100, kWaterDipped = 20;
constexpr float kPuddleGrowTime = 2, kPuddleStay = 2, kRefillTime = 1;
// Ten drops fly out of the bucket's middle, behind it, on a curve of their own.
constexpr int kDrops = 10;
constexpr int kDropZ = -2;
constexpr float kDropAngle = -90, kDropSpin = 120, kDropTime = 0.5f;
constexpr float kDropReach = 60, kDropControl1X = 50, kDropControl1Y = 100, kDropControl2Y = 50;
constexpr const char* kDropImage = "garaz2_kropla.png";
}  // namespace

void CarWashScene::playGarage2OilClickSound() { playSceneEffect(kOilClickSound); }
void CarWashScene::playGarage2OilSpillSound() { playSceneEffect(kOilSpillSound); }

// --- The oil can -----------------------------------------------------------------------------

float CarWashScene::oilCanTilt(float dx) {
    const float size = std::abs(dx);
    float a = 0;
    if (size > 7) a = 60;
    else if (size > 5) a = 45;
    else if (size > 3) a = 30;
    else if (size > 1) a = 15;
    return dx < 0 ? -a : a;
}

void CarWashScene::takeOilCan(const Vec2& p) {
    oilCan->setAnchorPoint(kOilCanHanging);
    oilCan->setPosition(p);
    oilCanHandle->stopAllActions();
    oilCanHandle->runAction(RotateTo::create(kHandleLiftTime, kHandleUp));
}

void CarWashScene::moveOilCan(const Vec2&, const Vec2& delta) {
    const float dx = delta.x;
    if (std::abs(dx) > kThrowFlick) {
        throwOilCan();
        return;
    }
    const float a = oilCanTilt(dx);
    if (a == 0) {
        // The finger stands: the can straightens.
        oilCan->stopAllActions();
        oilCan->runAction(RotateTo::create(kTiltTime, 0));
    } else if (oilCan->getNumberOfRunningActions() == 0) {
        // A tilt on its way is not interrupted.
        oilCan->runAction(RotateTo::create(kTiltTime, a));
    }
}

void CarWashScene::throwOilCan() {
    oilCan->stopAllActions();
    oilCanHandle->stopAllActions();
    oilCanHandle->setRotation(kHandleDown);
    const Size can = oilCan->getContentSize();
    oilCan->setAnchorPoint(kCentre);
    oilCan->setPosition(oilCan->getPositionX(), oilCan->getPositionY() - 2 * can.height);
    const Vec2 target(carBody->getPositionX() + GameLayerPositionX + kThrowAim * can.width,
                      carBody->getPositionY() + GameLayerPositionY + kThrowAim * can.height);
    oilCan->runAction(Sequence::create({CallFunc::create([this] { playGarage2OilClickSound(); }),
                                        Spawn::create({RotateBy::create(kThrowTime, kThrowSpin),
                                                       MoveTo::create(kThrowTime, target)}),
                                        CallFunc::create([this] { spillTheOil(); })}));
    // The finger lets go of the can: it flies by itself.
    oilCan->setName("");
    router.letGo();
}

void CarWashScene::releaseOilCan() {
    oilCan->stopAllActions();
    oilCan->setRotation(0);
    oilCan->setAnchorPoint(kCentre);
    flyHome(oilCan, oilCanHome, RotateBy::create(kFlightTime, kToolSpin),
            {CallFunc::create([this] { setZorderOfObject(oilCan, 0, false); })});
}

void CarWashScene::spillTheOil() {
    // Touches lock for the splash: a tool another finger took while the can flew goes home
    // now, or its finger's lift would be lost in the lock and leave it in the air.
    if (heldTool.get()) router.cancelHold();
    // The can flew in front of the car, to be seen hitting it; the splash hides it now.
    oilCan->setLocalZOrder(0);
    setRandomCarColor();
    oilBackdrop->stopAllActions();
    oilBackdrop->setOpacity(255);
    oilBackdrop->setVisible(true);
    stopUpdateAfterCleaned();
    oilSplash->stopAllActions();
    oilSplash->setVisible(true);
    oilSplash->setScale(0);
    oilSplash->setPosition(viewPoint(568, 320));
    // Oil lands only on a car standing in the bay; in an empty bay, or on a car driving in
    // before its dirt is laid, there is nothing to soil (the next car must arrive dirty).
    auto onCar = [this](void (CarWashScene::*step)()) {
        return CallFunc::create([this, step] {
            if (carInBay()) (this->*step)();
        });
    };
    oilSplash->runAction(Sequence::create({
        CallFunc::create([this] { playGarage2OilSpillSound(); }),
        EaseIn::create(ScaleTo::create(kSplashGrowTime, kSplashGrowTo), kSplashGrowRate),
        DelayTime::create(kSplashStay),
        CallFunc::create([this] { removeAllBubbles(); }),
        onCar(&CarWashScene::createScratchLayerOil),
        CallFunc::create([this] { putOilBack(); }),
        onCar(&CarWashScene::makeCarDirty),
        onCar(&CarWashScene::setGarage2OilSpilled),
        Spawn::create({MoveTo::create(kSplashSlideTime, Vec2(oilSplash->getPositionX(), -screenSize.height)),
                       ScaleTo::create(kSplashSlideTime, kSplashSlideScale)}),
        CallFunc::create([this] { hideOilColorLayer(); }),
        CallFunc::create([this] { hideSprite2(oilSplash); }),
    }));
    oilBackdrop->runAction(Sequence::create({DelayTime::create(kBackdropDelay), FadeOut::create(kBackdropFade)}));
    setToucheOff(kSpillLock);
}

void CarWashScene::putOilBack() {
    oilCan->stopAllActions();
    oilCan->setRotation(0);
    oilCan->setLocalZOrder(0);
    oilCanHandle->stopAllActions();
    oilCanHandle->setRotation(kHandleDown);
    oilCan->setAnchorPoint(kCentre);
    oilCan->setPosition(oilCanHome);
}

void CarWashScene::hideOilColorLayer() {
    oilBackdrop->setOpacity(255);
    oilBackdrop->setVisible(false);
}

void CarWashScene::setGarage2OilSpilled() { oilSpilled = true; }

// --- The bucket ------------------------------------------------------------------------------

bool CarWashScene::bucketTakesDip() const {
    return bucketWater->getPercentage() >= kWaterFull && bucketWater->getNumberOfRunningActions() == 0;
}

void CarWashScene::dipTool(Sprite* tool) {
    tool->runAction(ScaleTo::create(kDipTime, kWetScale));
    bucketWater->runAction(ProgressTo::create(kDipTime, kWaterDipped));
    animateBucketWaterDots(true);
}

void CarWashScene::animateBucketWaterDots(bool withPuddle) {
    playSceneEffect(kBucketSplashSound);
    const Size size = bucket->getContentSize();
    for (int i = 0; i < kDrops; ++i) {
        Sprite* drop = Sprite::create(kDropImage);
        drop->setRotation(kDropAngle);
        drop->setPosition(size.width / 2, size.height / 2);
        bucket->addChild(drop, kDropZ);
        const double s = engine::randomFraction();
        const float f = static_cast<float>(2 * engine::randomFraction());
        const float side = s < 0.5 ? -1.0f : 1.0f;
        // In the bucket's own coordinates: each drop lands on its bottom line.
        const BezierConfig curve{Vec2(side * kDropReach * f, 0), Vec2(side * kDropControl1X * f, kDropControl1Y * f),
                                 Vec2(side * kDropReach * f, kDropControl2Y * f)};
        drop->runAction(Sequence::create({Spawn::create({BezierTo::create(kDropTime, curve),
                                                         RotateBy::create(kDropTime, side * kDropSpin)}),
                                          Hide::create(), RemoveSelf::create()}));
    }
    if (!withPuddle) return;
    puddle->stopAllActions();
    puddle->runAction(Sequence::create({ScaleTo::create(kPuddleGrowTime, 1), DelayTime::create(kPuddleStay),
                                        CallFunc::create([this] { cleanupAfterWater(); })}));
}

void CarWashScene::cleanupAfterWater() {
    bucketWater->runAction(ProgressTo::create(kRefillTime, kWaterFull));
    puddle->runAction(ScaleTo::create(kRefillTime, 0));
}
