// The car's cycle: its colour, the drive in with its dirt, the party when it is found clean,
// the idle departure, the drive out and the next car; and the clouds in the window.
#include <iterator>

#include "app/Globals.h"
#include "bridge/HelperClass.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Ease.h"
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
// While it drives in or out the car passes in front of the scenery and the bucket (below the
// machine and the home button); standing, it is under its dirt layers and foam.
constexpr int kDrivingZ = 3, kStandingZ = 0;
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
// The clean car's party: sparkles pop one after another all over the car (places as fractions
// of the body's half size from its centre, with their sizes), the body hops on its wheels
// twice, and it toots at the top of the first hop.
struct BurstStar {
    float x, y, scale;
};
constexpr BurstStar kBurst[] = {{-0.8f, 0.1f, 0.7f}, {0.55f, 0.55f, 0.8f}, {-0.25f, -0.45f, 0.6f}, {0.15f, 0.9f, 0.75f},
                                {0.85f, -0.2f, 0.65f}, {-0.55f, 0.6f, 0.6f}, {0.35f, -0.5f, 0.7f}, {-0.95f, -0.5f, 0.55f},
                                {0.95f, 0.35f, 0.55f}, {-0.1f, 0.3f, 0.85f}};
constexpr float kBurstStep = 0.12f;   // between two sparkles
constexpr int kBurstZ = 6;            // over the big sparkle
constexpr float kHopHeight = 22, kHopTime = 0.16f, kHopAgain = 0.6f, kHopStart = 0.15f;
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

void CarWashScene::keepCarDrive(MoveTo* drive) {
    if (carDrive) carDrive->release();
    carDrive = drive;
    carDrive->retain();
    carLayer->runAction(drive);
}

void CarWashScene::enterWithCar() {
    carLayer->setLocalZOrder(kDrivingZ);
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
    keepCarDrive(MoveTo::create(kDriveTime, Vec2(GameLayerPositionX, GameLayerPositionY)));
    leftWheel->runAction(Sequence::create({RotateBy::create(kDriveTime, turn),
                                           CallFunc::create([this] { carLayer->setLocalZOrder(kStandingZ); }),
                                           DelayTime::create(kLayersDelay), CallFunc::create([this] { prepareScratchLayer(); })}));
    rightWheel->runAction(RotateBy::create(kDriveTime, turn));
    for (Sprite* dirt : {leftWheelDirt, rightWheelDirt})
        dirt->runAction(Sequence::create({DelayTime::create(kWheelDirtTime), Hide::create()}));
}

void CarWashScene::leaveWithCar() {
    playSceneEffect(kEnterCarSound);
    for (RenderTexture* layer : {bottomDirtLayer, wholeDirtLayer, oilDirtLayer})
        if (layer) layer->setVisible(false);
    carLayer->setLocalZOrder(kDrivingZ);
    // It keeps its height on the floor while it drives off (on tall views too).
    keepCarDrive(MoveTo::create(kDriveTime, Vec2(-screenSize.width, GameLayerPositionY)));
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
    sparkleBurst();
    hopForJoy();
    oilCan->runAction(Sequence::create({CallFunc::create([this] { shakeElement(oilCan); }),
                                        DelayTime::create(kShakeDelay),
                                        CallFunc::create([this] { shakeElement(oilCan); })}));
}

void CarWashScene::sparkleBurst() {
    const Vec2 centre = carBody->getPosition();
    const Size body = carBody->getContentSize();
    const Size half(body.width / 2, body.height / 2);
    for (size_t i = 0; i < std::size(kBurst); ++i) {
        const BurstStar& b = kBurst[i];
        Sprite* star = Sprite::create(kBurstFrame);
        star->setPosition(centre + Vec2(b.x * half.width, b.y * half.height));
        star->setScale(b.scale);
        star->setVisible(false);
        star->setName(kBurstName);
        carLayer->addChild(star, kBurstZ);
        star->runAction(Sequence::create({DelayTime::create(kBurstStep * static_cast<float>(i)), Show::create(),
                                          Animate::create(sparkleAnimation), RemoveSelf::create()}));
    }
}

void CarWashScene::hopForJoy() {
    // The body and its details hop together; the wheels stay on the floor. Each ends at its
    // rest, so a second party before the first ended leaves nothing lifted.
    auto hop = [](float height) {
        return Sequence::create({EaseOut::create(MoveBy::create(kHopTime, Vec2(0, height)), 2),
                                 EaseIn::create(MoveBy::create(kHopTime, Vec2(0, -height)), 2)});
    };
    for (Sprite* part : {carBody, carDetails}) {
        part->stopActionByTag(kHopTag);
        part->setPosition(kCarPos);
        Action* hops = Sequence::create({DelayTime::create(kHopStart), hop(kHopHeight), DelayTime::create(kHopAgain - 2 * kHopTime),
                                         hop(kHopHeight * 0.6f), Place::create(kCarPos)});
        hops->setTag(kHopTag);
        part->runAction(hops);
    }
    runAction(Sequence::create({DelayTime::create(kHopStart + kHopTime), CallFunc::create([this] { playGarage2HornSound(); })}));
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
