// The car wash's creation, its layout in drawing order, and leaving it.
#include "scenes/carwash/CarWashScene.h"

#include <algorithm>
#include <cstdio>

#include "app/Globals.h"
#include "bridge/HelperClass.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "scenes/carwash/carwash_constants.h"

using namespace engine;
using namespace carwash;

namespace {
// Positions in view units unless they hang under another sprite or in the car layer.
const Vec2 kWindowPos(627.528137f, 544.42804f);
const Vec2 kSwitchPanelPos(1019.209351f, 546.134705f);
// Side by side on the panel with a little gap between them.
const Vec2 kSoapButtonPos(32, 40), kWasherButtonPos(88, 40);
// The window hangs whole below the view's top edge, this far down at least.
constexpr float kWindowTopMargin = 6;
constexpr float kShelfX = 274.246948f, kShelfY = 407.894287f, kShelfLift = 0.2f;
const Vec2 kOilCanPos(149.659897f, 506.027893f);
const Vec2 kOilCanHandlePos(58.5f, 144);
const Vec2 kOilCanHandleAnchor(0.5f, 0.05f);
constexpr float kOilCanHandleRest = -145;
const Vec2 kWiperPos(286.193634f, 488.961182f);
const Vec2 kSpongePos(391.153961f, 475.3078f);
const Vec2 kTowelPos(98.459724f, 339.627411f);
const Vec2 kSparklePos(892.915588f, 495.787872f);
const Vec2 kLeftWheelPos(402.247375f, 188.586914f), kRightWheelPos(928.755737f, 188.586914f);
const Vec2 kWheelDirtPos(93, 93);
// The hit pieces' centres; they follow the drawn car (design units in the car's frame).
const std::array<Vec2, 4> kHitAreaPos{Vec2(670.194885f, 275.627197f), Vec2(719.688354f, 399.360931f),
                                      Vec2(731.635132f, 471.89447f), Vec2(747.848511f, 535.041321f)};
const Vec2 kBucketPos(153.073242f, 161.280167f);
const Vec2 kBucketWaterPos(58.5f, 76), kPuddlePos(58.5f, 0);
constexpr float kWasherLeftX = 208, kWasherRightX = 1076, kWasherY = 553, kWasherLift = 0.7f;
constexpr float kWasherEraserStretch = 1.1f;
const Color4B kOilBackdropColour(215, 210, 179, 255);
constexpr float kFrameDelay = 0.1f;
constexpr int kSparkleFrames = 16;

// kWheelZ orders children of the car layer, the other two pairs children of the scene, so the
// wheel's 1 is never compared with the bucket's 2.
constexpr int kBucketZ = 2, kOilBackdropZ = 9, kOilSplashZ = 10, kWheelZ = 1;
// Negative values put the erasers and the oil stamp behind the background: they exist to be drawn
// into the dirt layers, not to be seen.
constexpr int kWiperEraserZ = -5, kOilStampZ = -5, kWasherEraserZ = -10;
}  // namespace

CarWashScene::~CarWashScene() {
    for (RenderTexture** layer : {&bottomDirtLayer, &wholeDirtLayer, &oilDirtLayer}) {
        if (*layer) (*layer)->release();
        *layer = nullptr;
    }
    if (carDrive) carDrive->release();
    for (Animation** a : {&brushAnimation, &sparkleAnimation}) {
        if (*a) (*a)->release();
        *a = nullptr;
    }
}

// The name is also a key: sceneIdOf compares it with its table when the page is resized. A name
// missing there would leave this scene with its old layout, because rebuildShownScene would return
// early.
Scene* CarWashScene::createScene() { return createSceneWith<CarWashScene>("CarWashScene"); }

bool CarWashScene::init() {
    if (!initWithInput()) return false;
    setColor(Color3B::WHITE);
    laidOutCorner = Vec2(GameLayerPositionX, GameLayerPositionY);
    laidOutView = ViewResolutionSize;
    cloudStartPoints = {Vec2(28, 181), Vec2(28, 146), Vec2(28, 108), Vec2(28, 62)};
    createAnimations();
    addScenery();
    addTools();
    addCar();
    addBucket();
    addMachine();
    router.setRows(touchRows());
    enterWithCar();
    HelperClass::getInstance()->addAnalyticsData1("CarWashScene_appears", "CarWashScene", "User play the Car Wash Scene");
    return true;
}

void CarWashScene::createAnimations() {
    brushAnimation = keptAnimation({"garaz2_m1.png", "garaz2_m2.png", "garaz2_m3.png", "garaz2_m4.png"}, kFrameDelay);
    std::vector<std::string> sparkle;
    for (int i = 0; i < kSparkleFrames; ++i) {
        char name[32];
        // Two digits with a leading zero, so i = 7 gives "blysk2_07.png". The 16 frames at 0.1 s
        // play for 1.6 s.
        std::snprintf(name, sizeof name, "blysk2_%.2d.png", i);
        sparkle.push_back(name);
    }
    sparkleAnimation = keptAnimation(sparkle, kFrameDelay);
}

Vec2 CarWashScene::windowPlace() const {
    // The frame is the taller of the two; it must not be cut by the top of a wide view.
    Vec2 windowAt = viewPoint(kWindowPos.x, kWindowPos.y);
    windowAt.y = std::min(windowAt.y, ViewResolutionSize.height - windowFrame->getContentSize().height / 2 - kWindowTopMargin);
    return windowAt;
}

Vec2 CarWashScene::shelfPlace() { return viewPoint(kShelfX, kShelfY) + Vec2(0, kShelfLift * GameLayerPositionY); }

void CarWashScene::washerStops() {
    const Vec2 left = viewPoint(kWasherLeftX, kWasherY), right = viewPoint(kWasherRightX, kWasherY);
    washerLeftPoint = Vec2(left.x, left.y - kWasherLift * GameLayerPositionY);
    washerRightPoint = Vec2(right.x, right.y - kWasherLift * GameLayerPositionY);
}

void CarWashScene::addScenery() {
    background = addBackground("CWS_bg.png");
    windowFrame = Sprite::create("garaz2_okno.png");
    const Vec2 windowAt = windowPlace();
    windowBackground = addSpriteAt(this, "garaz2_okno_tlo.png", windowAt);
    for (size_t i = 0; i < clouds.size(); ++i)
        clouds[i] = addSpriteAt(windowBackground, "garaz2_chmurka_animacja.png", cloudStartPoints[i]);
    startCloud();
    windowFrame->setPosition(windowAt);
    addChild(windowFrame);
    switchPanel = addSpriteAt(this, "garaz2_wylaczniki.png", viewPoint(kSwitchPanelPos.x, kSwitchPanelPos.y));
    soapButton = addSpriteAt(switchPanel, kSoapButtonOff, kSoapButtonPos);
    soapButton->setTag(kButtonIdle);
    washerButton = addSpriteAt(switchPanel, kWasherButtonOff, kWasherButtonPos);
    washerButton->setTag(kButtonIdle);
    shelf = addSpriteAt(this, "garaz2_polka.png", shelfPlace());
}

Vec2 CarWashScene::onShelf(const Vec2& designPos) const {
    // The tools keep their places against the shelf (on it, or hanging from its bracket) on
    // every shape, as on the 1136 x 640 frame they were placed on.
    return shelf->getPosition() + (designPos - Vec2(kShelfX, kShelfY));
}

void CarWashScene::addTools() {
    oilCanHome = onShelf(kOilCanPos);
    oilCan = addSpriteAt(this, "garaz2_olej.png", oilCanHome);
    oilCanHandle = addSpriteAt(oilCan, "garaz2_olej_raczka.png", kOilCanHandlePos);
    oilCanHandle->setAnchorPoint(kOilCanHandleAnchor);
    oilCanHandle->setRotation(kOilCanHandleRest);
    wiperHome = onShelf(kWiperPos);
    wiper = addSpriteAt(this, "garaz2_wycieraczka.png", wiperHome);
    wiperEraser = addSpriteAt(this, "garaz2_wycieraczka.png", wiperHome, kWiperEraserZ);
    wiperEraser->setBlendFunc(BlendFunc::ERASE);
    spongeHome = onShelf(kSpongePos);
    sponge = addSpriteAt(this, "garaz2_gabka.png", spongeHome);
    towelHome = onShelf(kTowelPos);
    towel = addSpriteAt(this, kTowelHanging, towelHome);
}

void CarWashScene::addCar() {
    carLayer = Layer::create();
    carLayer->setPosition(GameLayerPositionX, GameLayerPositionY);
    addChild(carLayer, 0);
    carBody = addSpriteAt(carLayer, "garaz2_samochod.png", kCarPos);
    carSparkle = addSpriteAt(carLayer, "blysk2_15.png", kSparklePos, kSparkleZ);
    // The hit pieces sit where the car layer rests, so they cover the drawn car on any screen.
    const Vec2 carOrigin(GameLayerPositionX, GameLayerPositionY);
    auto addHitArea = [&](size_t i) {
        char name[32];
        std::snprintf(name, sizeof name, "garaz2_car_touch%zu.png", i + 1);
        carHitAreas[i] = addSpriteAt(this, name, kHitAreaPos[i] + carOrigin);
        carHitAreas[i]->setOpacity(0);
    };
    addHitArea(0);
    addHitArea(1);
    oilDirtStamp = addSpriteAt(this, "garaz2_brud_olej.png", kCarPos, kOilStampZ);
    addHitArea(2);
    addHitArea(3);
    setRandomCarColor();
    carDetails = addSpriteAt(carLayer, "garaz2_samochod_elementy.png", kCarPos);
    leftWheel = addSpriteAt(carLayer, "garaz2_kolo.png", kLeftWheelPos, kWheelZ);
    leftWheelDirt = addSpriteAt(leftWheel, "garaz2_kolo_brud.png", kWheelDirtPos);
    leftWheelDirt->setVisible(false);
    rightWheel = addSpriteAt(carLayer, "garaz2_kolo.png", kRightWheelPos, kWheelZ);
    rightWheelDirt = addSpriteAt(rightWheel, "garaz2_kolo_brud.png", kWheelDirtPos);
    rightWheelDirt->setVisible(false);
    bottomDirtSprite = addSpriteAt(carLayer, "garaz2_samochod_brud_spod.png", kCarPos);
    wholeDirtSprite = addSpriteAt(carLayer, "garaz2_samochod_brud_caly.png", kCarPos);
}

void CarWashScene::addBucket() {
    bucket = addSpriteAt(this, "garaz2_wiadro.png", viewPoint(kBucketPos.x, kBucketPos.y), kBucketZ);
    bucketWater = ProgressTimer::create(Sprite::create("garaz2_wiadro_woda.png"));
    bucketWater->setType(ProgressTimer::Type::Bar);
    // The midpoint at the bottom and a change rate in y only make the level sink from the top at
    // full width: at 40 % the lower 40 % of the picture shows.
    bucketWater->setMidpoint(Vec2(0.5f, 0));
    bucketWater->setBarChangeRate(Vec2(0, 1));
    bucketWater->setPercentage(100);
    bucketWater->setPosition(kBucketWaterPos);
    bucket->addChild(bucketWater, 0);
    puddle = addSpriteAt(bucket, "garaz2_kaluza.png", kPuddlePos);
    // Scaled to nothing, not hidden: a puddle forms by growing, with no visibility to switch.
    puddle->setScale(0);
}

void CarWashScene::addMachine() {
    washerStops();
    const Vec2 parked = washerLeftPoint + Vec2(0, kWasherParkedRise);
    washer = addSpriteAt(this, kBrushFirstFrame, parked, kWasherZ);
    washerEraser = addSpriteAt(this, kBrushFirstFrame, parked, kWasherEraserZ);
    washerEraser->setScale(1, kWasherEraserStretch);
    washerEraser->setBlendFunc(BlendFunc::ERASE);

    homeButton = addHomeButton();

    oilBackdrop = LayerColor::create(kOilBackdropColour);
    oilBackdrop->setPosition(0, 0);
    oilBackdrop->setVisible(false);
    addChild(oilBackdrop, kOilBackdropZ);
    oilSplash = addSpriteAt(this, "garaz2_plama_oleju.png", viewPoint(568, 320), kOilSplashZ);
    oilSplash->setVisible(false);
}

bool CarWashScene::relayout() {
    const Vec2 corner(GameLayerPositionX, GameLayerPositionY), dCorner = corner - laidOutCorner;
    const Size oldView = laidOutView;
    auto oldViewPoint = [&oldView](float x, float y) {
        return Vec2(oldView.width * x / screenSize.width, oldView.height * y / screenSize.height);
    };
    auto shiftTo = [](Node* n, const Vec2& from, const Vec2& to) {
        if (n) n->shiftLayout(to - from);
    };
    laidOutCorner = corner;
    laidOutView = ViewResolutionSize;

    placeBackground(background);
    const Vec2 windowAt = windowPlace();
    shiftTo(windowBackground, windowBackground->getPosition(), windowAt);
    windowFrame->setPosition(windowAt);
    switchPanel->setPosition(viewPoint(kSwitchPanelPos.x, kSwitchPanelPos.y));
    shelf->setPosition(shelfPlace());
    // The tools keep to the shelf; one in the hand stays under the finger.
    Sprite* held = liveHeldTool();
    const std::pair<Sprite*, Vec2*> tools[] = {{oilCan, &oilCanHome}, {wiper, &wiperHome}, {sponge, &spongeHome}, {towel, &towelHome}};
    const std::array<Vec2, 4> designHomes{kOilCanPos, kWiperPos, kSpongePos, kTowelPos};
    for (size_t i = 0; i < 4; ++i) {
        const auto& [tool, home] = tools[i];
        const Vec2 newHome = onShelf(designHomes[i]);
        if (tool != held) {
            shiftTo(tool, *home, newHome);
            if (tool == wiper) shiftTo(wiperEraser, *home, newHome);
        }
        *home = newHome;
    }
    // The car: standing it rests on the new corner; driving, it runs on between the new ends.
    const float oldOffRight = laidOutCorner.x - dCorner.x + screenSize.width;
    auto carPoint = [&](const Vec2& p) {
        if (p.x == -screenSize.width) return Vec2(p.x, p.y + dCorner.y);
        if (p.x == oldOffRight) return Vec2(corner.x + screenSize.width, p.y + dCorner.y);
        return p + dCorner;
    };
    if (carDrive && carLayer->getNumberOfRunningActions() > 0) {
        // Its next step puts it on the new path.
        carDrive->retarget(carPoint(carDrive->getStartPosition()), carPoint(carDrive->getEndPosition()));
    } else {
        carLayer->shiftLayout(dCorner);
    }
    for (Sprite* area : carHitAreas) area->shiftLayout(dCorner);
    for (Sprite* puff : bubbles) puff->shiftLayout(dCorner);
    // The dirt keeps its pixels (the layers are frame-sized), centred on the view as the car is.
    for (RenderTexture* layer : {bottomDirtLayer, wholeDirtLayer, oilDirtLayer})
        if (layer) layer->setPosition(viewPoint(568, 320));
    shiftTo(bucket, oldViewPoint(kBucketPos.x, kBucketPos.y), viewPoint(kBucketPos.x, kBucketPos.y));
    // The machine: parked it waits at its new place; running, it goes on shifted.
    const Vec2 oldLeft = washerLeftPoint;
    washerStops();
    if (washer->getNumberOfRunningActions() == 0) {
        washer->setPosition(washerLeftPoint + Vec2(0, kWasherParkedRise));
        if (washerEraser->getNumberOfRunningActions() == 0) washerEraser->setPosition(washer->getPosition());
    } else {
        washer->shiftLayout(washerLeftPoint - oldLeft);
        washerEraser->shiftLayout(washerLeftPoint - oldLeft - dCorner);
    }
    placeHomeButton(homeButton);
    // Layers span the window, as when they were made.
    oilBackdrop->setContentSize(Director::getInstance().getWinSize());
    carLayer->setContentSize(Director::getInstance().getWinSize());
    shiftTo(oilSplash, oldViewPoint(568, 320), viewPoint(568, 320));
    return true;
}

void CarWashScene::hideSprite2(Node* sprite) {
    if (sprite) sprite->setVisible(false);
}

// The flag is set first, so a second tap, key press or goToLevel during the fade ends at the
// guard. The held tool is let go before stopTree, so that whatever its release starts is stopped
// as well. The menu is asked for last, when the scene is already still and silent.
void CarWashScene::leaveScene(bool byHomeButton) {
    if (leaving) return;
    leaving = true;
    router.letGo();
    // Nothing of the wash may start a sound once it is being left (a run's next step, the
    // idle departure, the foam): every action and call-back of the tree stops.
    stopTree(this);
    silenceForLeaving(homeButton, byHomeButton);
    backToMenu();
}

