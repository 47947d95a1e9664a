// The car's cycle: its colour, the drive in with its dirt, the sparkle when it is found clean,
// the idle departure, the drive out and the next car; and the clouds in the window.
#include "app/Globals.h"
#include "bridge/HelperClass.h"
#include "engine/actions/Actions.h"
#include "engine/core/Clock.h"
#include "scenes/carwash/CarWashScene.h"
#include "scenes/carwash/carwash_constants.h"

using namespace engine;
using namespace carwash;

namespace {
const Color3B kFirstCarColour(227, 70, 75);
const Color3B kCarColours[8] = {{151, 82, 153}, {43, 137, 134}, {60, 175, 137}, {96, 191, 76},
                                {200, 224, 99}, {239, 227, 80}, {255, 133, 90}, {255, 110, 110}};
constexpr float kDriveTime = 2;
constexpr float kWheelTurn = 720;               // degrees over the drive
constexpr double kFromRightShare = 0.85;
constexpr float kLayersDelay = 0.1f;            // after the car stops
constexpr float kWheelDirtTime = 2.1f;          // the wheel dirt shows while driving in
constexpr float kNextCarDelay = 1;              // after the layers are gone
constexpr float kIdleCheckInterval = 0.1f;
constexpr float kShakeDelay = 1;
constexpr float kShakeAngle = 5, kShakeStep = 0.07f;
constexpr int kShakeTimes = 3;
constexpr float kCloudDurations[4] = {17, 10, 19, 12};
}  // namespace

unsigned int CarWashScene::playSceneEffect(const std::string& file) {
    lastEffectId = playEffect(file);
    return lastEffectId;
}

void CarWashScene::playGarage2HornSound() { playSceneEffect(kHornSound); }
void CarWashScene::playShakerHighSound() { playSceneEffect(kShakerSound); }

void CarWashScene::setRandomCarColor() {
    if (carsWashed < 1) {
        carBody->setColor(kFirstCarColour);
        return;
    }
    carBody->setColor(kCarColours[engine::arc4random() & 7]);
}

void CarWashScene::enterWithCar() {
    carLayer->setLocalZOrder(0);
    playSceneEffect(kEnterCarSound);
    setRandomCarColor();
    for (Node* n : {static_cast<Node*>(wholeDirtSprite), static_cast<Node*>(bottomDirtSprite),
                    static_cast<Node*>(leftWheelDirt), static_cast<Node*>(rightWheelDirt)})
        n->setVisible(true);
    // A car from the right starts one frame's width beyond its stop, so it is out of sight on
    // wide views too.
    const float offRight = GameLayerPositionX + screenSize.width;
    float turn = -kWheelTurn;
    if (engine::randomFraction() < kFromRightShare) {
        carLayer->setPosition(offRight, GameLayerPositionY);
    } else {
        carLayer->setPosition(-screenSize.width, GameLayerPositionY);
        turn = kWheelTurn;
    }
    carLayer->runAction(MoveTo::create(kDriveTime, Vec2(GameLayerPositionX, GameLayerPositionY)));
    leftWheel->runAction(Sequence::create({RotateBy::create(kDriveTime, turn), DelayTime::create(kLayersDelay),
                                           CallFunc::create([this] { prepareScratchLayer(); })}));
    rightWheel->runAction(RotateBy::create(kDriveTime, turn));
    for (Sprite* dirt : {leftWheelDirt, rightWheelDirt})
        dirt->runAction(Sequence::create({DelayTime::create(kWheelDirtTime), Hide::create()}));
}

void CarWashScene::leaveWithCar() {
    playSceneEffect(kEnterCarSound);
    for (RenderTexture* layer : {bottomDirtLayer, wholeDirtLayer, oilDirtLayer})
        if (layer) layer->setVisible(false);
    carLayer->setLocalZOrder(1);
    // It keeps its height on the floor while it drives off (on tall views too).
    carLayer->runAction(MoveTo::create(kDriveTime, Vec2(-screenSize.width, GameLayerPositionY)));
    leftWheel->runAction(Sequence::create({CallFunc::create([this] { playGarage2HornSound(); }),
                                           RotateBy::create(kDriveTime, -kWheelTurn), DelayTime::create(kLayersDelay),
                                           CallFunc::create([this] { removeScratchLayers(); }),
                                           DelayTime::create(kNextCarDelay),
                                           CallFunc::create([this] { enterNewCar(); })}));
    rightWheel->runAction(RotateBy::create(kDriveTime, -kWheelTurn));
}

void CarWashScene::enterNewCar() {
    oilSpilled = false;
    bubbles.clear();
    enterWithCar();
}

void CarWashScene::animateCarBlink() {
    oilSpilled = false;
    carsWashed += 1;
    playSceneEffect(kBlinkSound);
    startUpdateAfterCleaned();
    carSparkle->setVisible(true);
    carSparkle->runAction(Sequence::create(
        {Animate::create(sparkleAnimation), CallFunc::create([this] { hideSprite2(carSparkle); })}));
    oilCan->runAction(Sequence::create({CallFunc::create([this] { shakeElement(oilCan); }),
                                        DelayTime::create(kShakeDelay),
                                        CallFunc::create([this] { shakeElement(oilCan); })}));
}

void CarWashScene::startUpdateAfterCleaned() {
    unschedule(kUpdateAfterCleanedKey);
    schedule([this](float dt) { updateAfterCleaned(dt); }, kIdleCheckInterval, kUpdateAfterCleanedKey);
}

void CarWashScene::stopUpdateAfterCleaned() { unschedule(kUpdateAfterCleanedKey); }

void CarWashScene::updateAfterCleaned(float) {
    const int64_t now = HelperClass::getInstance()->getCurrentTime();
    // A wall clock set back (by hand or by a time sync) would otherwise keep the clean car
    // in the bay for as long as it jumped: the wait counts from the new time.
    if (now < lastTouchTime) lastTouchTime = now;
    if (now - lastTouchTime > idleLimit && !liveHeldTool()) {
        stopUpdateAfterCleaned();
        leaveWithCar();
    }
}

void CarWashScene::shakeElement(Node* sprite) {
    if (!sprite) return;
    // The shaken tool stands upright again at the end: two shakes that overlap (a second
    // clean car blinking before the first shake ended) would otherwise leave it tilted.
    sprite->runAction(Sequence::create(
        {CallFunc::create([this] { playShakerHighSound(); }),
         Repeat::create(Sequence::create({RotateBy::create(kShakeStep, kShakeAngle), RotateBy::create(kShakeStep, -kShakeAngle)}),
                        kShakeTimes),
         CallFunc::create([sprite] { sprite->setRotation(0); })}));
}

void CarWashScene::startCloud() {
    for (size_t i = 0; i < clouds.size(); ++i) {
        clouds[i]->setScale(static_cast<float>(0.5 + 0.5 * engine::randomFraction()));
        driftCloud(static_cast<int>(i));
    }
}

void CarWashScene::driftCloud(int i) {
    Sprite* cloud = clouds[i];
    const float targetX = windowBackground->getContentSize().width - 0.5f * cloud->getContentSize().width;
    cloud->runAction(Sequence::create({MoveTo::create(kCloudDurations[i], Vec2(targetX, cloud->getPositionY())),
                                       CallFunc::create([this, i] { putCloudBack(i); })}));
}

void CarWashScene::putCloudBack(int index) {
    if (index < 0 || index >= static_cast<int>(clouds.size())) return;
    clouds[index]->setPosition(cloudStartPoints[index]);
    driftCloud(index);
}
