// The oil can and the bucket. The can hangs under the finger, tilts with its sway and, flicked
// hard, flies at the car: it splats over the body and the glass and leaves oil on the car (which
// keeps its colour; the rest of the screen stays as it was). The
// bucket's water wets a sponge or towel dipped in it, splashes drops and leaves a puddle that
// dries up while the water refills.
#include <algorithm>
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
// The splash lands on the car: it splats over the body and the windows (as wide as this share
// of the body, a little above its middle), stays a moment, then runs down into the oil that
// stays on the car, fading. The body squashes under the hit and wobbles back.
constexpr float kSplashWidthOfCar = 0.75f;
const Vec2 kSplashOnCar(40, 50);
constexpr float kSplashGrowTime = 0.25f, kSplashStay = 0.35f, kSplashRunTime = 0.5f, kSplashRunDown = 40;
constexpr float kSquashX = 1.05f, kSquashY = 0.92f, kSquashTime = 0.08f, kWobbleTime = 0.6f, kWobblePeriod = 0.3f;
// Touches are locked while the oil splashes.
constexpr float kSpillLock = kSplashGrowTime + kSplashStay + kSplashRunTime;
constexpr const char* kToysLockKey = "toysLocked";
// The bucket's slosh: tilted this many degrees each way, a quarter of it in this many seconds.
constexpr float kSloshTilt = 6, kSloshLeg = 0.08f;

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
    // The toys lock for the splash: a tool another finger took while the can flew goes home now.
    if (heldTool.get()) router.cancelHold();
    // The can flew in front of the car, to be seen hitting it; the splash hides it now.
    oilCan->setLocalZOrder(0);
    // The car keeps its colour under the oil (a new colour comes only with a new car), and the
    // screen stays readable: the splash covers the car, nothing else.
    hideOilColorLayer();
    stopUpdateAfterCleaned();
    oilSplash->stopAllActions();
    oilSplash->setVisible(true);
    oilSplash->setOpacity(255);
    oilSplash->setScale(0);
    const Vec2 carCentre = carLayer->getPosition() + carBody->getPosition();
    oilSplash->setPosition(carCentre + kSplashOnCar);
    const float splashWidth = std::max(1.0f, oilSplash->getContentSize().width);
    const float splashSize = kSplashWidthOfCar * carBody->getContentSize().width / splashWidth;
    squashCar();
    // Oil lands only on a car standing in the bay; in an empty bay, or on a car driving in
    // before its dirt is laid, there is nothing to soil (the next car must arrive dirty).
    auto onCar = [this](void (CarWashScene::*step)()) {
        return CallFunc::create([this, step] {
            if (carInBay()) (this->*step)();
        });
    };
    oilSplash->runAction(Sequence::create({
        CallFunc::create([this] { playGarage2OilSpillSound(); }),
        EaseBackOut::create(ScaleTo::create(kSplashGrowTime, splashSize)),
        DelayTime::create(kSplashStay),
        CallFunc::create([this] { removeAllBubbles(); }),
        onCar(&CarWashScene::createScratchLayerOil),
        CallFunc::create([this] { putOilBack(); }),
        onCar(&CarWashScene::makeCarDirty),
        onCar(&CarWashScene::setGarage2OilSpilled),
        Spawn::create({MoveBy::create(kSplashRunTime, Vec2(0, -kSplashRunDown)), FadeOut::create(kSplashRunTime)}),
        CallFunc::create([this] { hideOilColorLayer(); }),
        CallFunc::create([this] { hideSprite2(oilSplash); }),
    }));
    // The toys wait for the splash; the home button and the back key do not.
    toysLocked = true;
    unschedule(kToysLockKey);
    scheduleOnce([this](float) { toysLocked = false; }, kSpillLock, kToysLockKey);
}

void CarWashScene::bounceCar() {
    squashCar();
    playSceneEffect(kCarSqueakSound);
}

void CarWashScene::sloshBucket() {
    bucket->stopActionByTag(kSloshTag);
    bucket->setRotation(0);
    Action* slosh = Sequence::create({RotateTo::create(kSloshLeg, kSloshTilt), RotateTo::create(2 * kSloshLeg, -kSloshTilt),
                                      RotateTo::create(kSloshLeg, 0)});
    slosh->setTag(kSloshTag);
    bucket->runAction(slosh);
    playSceneEffect(kBucketSplashSound);
}

bool CarWashScene::bucketSloshing() const { return bucket->getActionByTag(kSloshTag) != nullptr; }

void CarWashScene::squashCar() {
    for (Sprite* part : {carBody, carDetails}) {
        part->stopActionByTag(kSquashTag);
        Action* squash = Sequence::create({ScaleTo::create(kSquashTime, kSquashX, kSquashY),
                                           EaseElasticOut::create(ScaleTo::create(kWobbleTime, 1), kWobblePeriod)});
        squash->setTag(kSquashTag);
        part->runAction(squash);
    }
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
