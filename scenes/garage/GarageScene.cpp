// The garage's creation, layout and arrival, and the two ways out.
#include "scenes/garage/GarageScene.h"

#include <algorithm>
#include <cstdio>

#include "app/Globals.h"
#include "bridge/HelperClass.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Ease.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"

using namespace engine;

namespace {
// Builds the garage, moves it into place and stops it again on leaving. init() follows a fixed
// order: the points and animations come first because buildBay() and buildShelf() read them, and
// arrive() comes last because it shifts the finished nodes away and animates them back. The home
// button and the back key share leaveScene(), which stops the caps, bottles and dipstick before
// goToLevel() returns to the menu. The leaving flag ties the two together, so either may be called
// first.
constexpr int kCapZ = 1;
constexpr int kFloorZ = -1;
const Color4B kFloor(0xA5, 0xA2, 0xA0, 0xFF);  // the floor of the bay picture
// Above kCapZ, so the closed bonnet covers the caps and bottles whatever their parents are.
constexpr int kClosedBonnetZ = 2;

// The bay swings up from the lower left: a quarter of a turn less a little, eased.
constexpr float kSwingDegrees = 60;
constexpr float kSwingTime = 1.0f;
constexpr float kSwingEase = 1.5f;
// The shelf and the bottles slide in from the right once the bay is nearly there.
constexpr float kSlideDelay = 0.7f;
constexpr float kSlideTime = 1.0f;
constexpr float kSlidePeriod = 0.3f;
// The shelf keeps to the view's right edge on every shape (its centre this far in, so its
// post clears the bay's reservoirs and the tools drawn at its far right stay out of sight),
// at the height of the frame's middle.
constexpr float kShelfFromRight = 54, kShelfY = 320;
// The bottles' places from the shelf's centre (x) and on the frame (y, view units); the caps'
// resting places from the shelf's centre (x) and in the bay (y, design units).
constexpr float kBottleFromShelf[4] = {-9, -9, -4, -4};
constexpr float kBottleY[4] = {565, 415, 255, 100};
constexpr float kCapFromShelf = -119;
constexpr float kCapShelfY[4] = {565, 415, 255, 100};
// Before sliding in, the shelf and the bottles wait this far beyond the view's right edge.
constexpr float kOffRightMargin = 4;
const Vec2 kShelfBoardAt(-24.5f, 400);

constexpr float kFrameTime = 0.1f;
constexpr float kStreamRotation = 135;
// Where each bottle's stream hangs, and its colour.
const std::array<Vec2, 4> kStreamAt{Vec2(48, 215), Vec2(48, 215), Vec2(22, 190), Vec2(22, 190)};
const std::array<Color3B, 4> kStreamColours{Color3B(113, 90, 0), Color3B(195, 255, 0), Color3B(0, 122, 255),
                                            Color3B(191, 109, 0)};

// Fills a number into a file name: "plyn%d.png" with 2 gives "plyn2.png". The pattern must take
// exactly one int, and a result over 31 characters is cut short.
std::string numbered(const char* pattern, int n) {
    char name[32];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}
}  // namespace

Scene* GarageScene::createScene() { return createSceneWith<GarageScene>("GarageScene"); }

GarageScene::~GarageScene() {
    for (Animation* a : {dipstickLowAnimation, dipstickFullAnimation, pourAnimation})
        if (a) a->release();
    if (bayArrival) bayArrival->release();
}

bool GarageScene::init() {
    if (!initWithInput()) return false;
    reservoirPoints = {Vec2(333.980469f, 318.294006f), Vec2(797.34198f, 152.746811f), Vec2(850.248779f, 472.747803f),
                       Vec2(560.967896f, 75.093208f)};
    placeSlots();
    createAnimations();
    // The garage floor shows wherever the bay has not swung in yet.
    floor = LayerColor::create(kFloor);
    addChild(floor, kFloorZ);
    buildBay();
    buildShelf();
    homeButton = addHomeButton();
    router.setRows(touchRows());
    arrive();
    HelperClass::getInstance()->addAnalyticsData1("GarageScene_appears", "GarageScene", "User play the Garage Scene");
    return true;
}

void GarageScene::placeSlots() {
    bayPlace = Vec2(GameLayerPositionX, GameLayerPositionY);
    shelfAt = shelfPlace();
    for (int i = 0; i < 4; ++i) {
        capShelfPoints[i] = Vec2(shelfAt.x + kCapFromShelf - GameLayerPositionX, kCapShelfY[i]);
        bottleSlots[i] = Vec2(shelfAt.x + kBottleFromShelf[i], viewPoint(0, kBottleY[i]).y);
    }
}

bool GarageScene::relayout() {
    const Vec2 oldBay = bayPlace, shelfBefore = shelfAt;
    const auto oldCaps = capShelfPoints;
    const auto oldSlots = bottleSlots;
    placeSlots();
    // Layers span the window, as when they were made.
    for (Node* layer : {static_cast<Node*>(floor), static_cast<Node*>(engineLayer)})
        layer->setContentSize(Director::getInstance().getWinSize());
    // The bay carries the caps on their reservoirs, the dipstick and the engine's stars.
    // The arrival is the only action the bay runs.
    if (engineLayer->getNumberOfRunningActions() > 0)
        bayArrival->setEndPosition(bayPlace);
    else
        engineLayer->setPosition(bayPlace);
    bottleShelf->shiftLayout(shelfAt - shelfBefore);
    for (int i = 0; i < 4; ++i) {
        // A cap off rests on (or flies to) the shelf; one held stays with the finger.
        if (caps[i]->getTag() != kCapOn && i != heldCapIndex) caps[i]->shiftLayout(capShelfPoints[i] - oldCaps[i]);
        if (i == heldBottleIndex) continue;
        // A bottle pouring stands over its reservoir, which moved with the bay; it lands on its
        // new slot when it comes back.
        bottles[i]->shiftLayout(bottles[i]->getTag() == kBottlePouring ? bayPlace - oldBay : bottleSlots[i] - oldSlots[i]);
    }
    placeHomeButton(homeButton);
    return true;
}

void GarageScene::createAnimations() {
    // The low and full readings share their first three frames and differ in the last two, so the
    // dipstick looks the same until its end comes out.
    dipstickLowAnimation = keptAnimation({"bagnet1.png", "bagnet2.png", "bagnet3.png", "bagnet41.png", "bagnet51.png"}, kFrameTime);
    dipstickFullAnimation = keptAnimation({"bagnet1.png", "bagnet2.png", "bagnet3.png", "bagnet4.png", "bagnet5.png"}, kFrameTime);
    pourAnimation = keptAnimation({"plyn_warstwa_1.png", "plyn_warstwa_1_1.png"}, kFrameTime);
}

void GarageScene::buildBay() {
    engineLayer = Layer::create();
    engineLayer->setPosition(GameLayerPositionX, GameLayerPositionY);
    addChild(engineLayer);

    engineBay = addSpriteAt(engineLayer, "SIL_korpus.png", Vec2(560, 320));
    // A second copy to the left reaches the edge of wide screens.
    Sprite* leftCopy = Sprite::create("SIL_korpus.png");
    // Its lower right corner sits on the bay's lower left corner, so the two pictures meet edge to
    // edge; as a child of the bay it also swings in with it.
    leftCopy->setAnchorPoint(Vec2(1, 0));
    leftCopy->setPosition(Vec2(0, 0));
    engineBay->addChild(leftCopy);

    engineBlock = addSpriteAt(engineLayer, "SIL_SILNIK.png", Vec2(452.594177f, 386.560883f));
    radiatorFan = addSpriteAt(engineLayer, "SIL_WENTYLATOR_WYLACZONY.png", Vec2(510.621033f, 124.586739f));
    dipstick = addSpriteAt(engineLayer, "bagnet1.png", Vec2(322.887115f, 279.89389f));
    // The position now marks the top of the dipstick, so it hangs down from that point.
    dipstick->setAnchorPoint(Vec2(0.5f, 1));
    for (int i = 0; i < 4; ++i) {
        // Picture names count from 1 and indexes from 0: caps[0] uses plyn1_bush.png.
        caps[i] = addSpriteAt(engineLayer, numbered("plyn%d_bush.png", i + 1), reservoirPoints[i]);
        caps[i]->setGlobalZOrder(kCapZ);
        caps[i]->setTag(kCapOn);
    }
    openBonnet = addSpriteAt(engineLayer, "maska_otwarta.png", Vec2(494.407654f, 577.70813f));
    closedBonnet = addSpriteAt(engineLayer, "maska_zamknieta.png", Vec2(492.700989f, 309.760651f));
    closedBonnet->setScaleX(1);
    // Zero height keeps it unseen and matches bonnetOpen, which starts true.
    closedBonnet->setScaleY(0);
    closedBonnet->setGlobalZOrder(kClosedBonnetZ);
}

void GarageScene::buildShelf() {
    bottleShelf = addSpriteAt(this, "silnik-polka.png", shelfPlace());
    Sprite* board = Sprite::create("polka2.png");
    board->setPosition(kShelfBoardAt);
    bottleShelf->addChild(board, -1);
    for (int i = 0; i < 4; ++i) {
        bottles[i] = addSpriteAt(this, numbered("plyn%d.png", i + 1), bottleSlots[i]);
        bottles[i]->setGlobalZOrder(kCapZ);
        bottles[i]->setTag(kBottleIdle);
        Sprite* stream = Sprite::create("plyn_warstwa_1.png");
        stream->setPosition(kStreamAt[i]);
        stream->setTag(1);
        stream->setRotation(kStreamRotation);
        stream->setVisible(false);
        stream->setColor(kStreamColours[i]);
        bottles[i]->addChild(stream, -1);
        stream->runAction(RepeatForever::create(Animate::create(pourAnimation)));
        pourStreams[i] = stream;
    }
}

void GarageScene::arrive() {
    const Size bay = engineBay->getContentSize();
    engineLayer->setPosition(-bay.width, -bay.height);
    engineLayer->setRotation(-kSwingDegrees);
    bayArrival = MoveTo::create(kSwingTime, bayPlace);
    bayArrival->retain();
    engineLayer->runAction(Spawn::create({EaseOut::create(RotateBy::create(kSwingTime, kSwingDegrees), kSwingEase),
                                          EaseOut::create(bayArrival, kSwingEase)}));
    auto slideIn = [](Node* n, const Vec2& place) {
        // Wholly out of sight until it slides in.
        const float width = n->getContentSize().width;
        n->setPosition(std::max(place.x + width, ViewResolutionSize.width + width / 2 + kOffRightMargin), place.y);
        n->runAction(Sequence::create({DelayTime::create(kSlideDelay),
                                       EaseElasticOut::create(MoveTo::create(kSlideTime, place), kSlidePeriod)}));
    };
    slideIn(bottleShelf, shelfPlace());
    for (int i = 0; i < 4; ++i) slideIn(bottles[i], bottleSlots[i]);
}

Vec2 GarageScene::shelfPlace() const { return Vec2(ViewResolutionSize.width - kShelfFromRight, viewPoint(0, kShelfY).y); }

void GarageScene::playSound(const std::string& file) { playEffect(file); }

void GarageScene::playUnscrewCapSound() { playEffect((engine::arc4random() & 1) == 1 ? "car_unscrew_cap2.mp3" : "car_unscrew_cap1.mp3"); }

// --- leaving ---------------------------------------------------------------------------------

void GarageScene::leaveScene(bool byHomeButton) {
    if (leaving) return;
    // Must be set before goToLevel() below, which would otherwise call back into this method.
    leaving = true;
    // The router is the one that writes heldObject, so it lets go itself before the indexes are
    // cleared.
    router.letGo();
    heldCapIndex = heldBottleIndex = pulsingBottleIndex = -1;
    // No pulse, pour or flight may start a sound during the fade.
    for (int i = 0; i < 4; ++i) {
        caps[i]->stopAllActions();
        bottles[i]->stopAllActions();
        // Hidden by hand, because a pour stopped midway no longer runs its remaining steps.
        pourStreams[i]->setVisible(false);
    }
    dipstick->stopAllActions();
    silenceForLeaving(homeButton, byHomeButton);
    goToLevel(0);
}

void GarageScene::goToLevel(float) {
    if (nextLevel != -1) return;
    // Called by itself, it still stops everything first.
    if (!leaving) {
        // leaveScene() calls goToLevel() again with leaving set, and that inner call does the
        // rest; returning here keeps backToMenu() from running twice.
        leaveScene(false);
        return;
    }
    for (int i = 0; i < 4; ++i) {
        caps[i]->setGlobalZOrder(0);
        bottles[i]->setGlobalZOrder(0);
    }
    backToMenu();
}
