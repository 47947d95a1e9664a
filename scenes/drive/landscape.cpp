// The landscape generator: the areas and their changes (with the train and weather decisions
// taken there), the emitters of each area, the travels of landscape elements, their night
// colours, the ground tints and the z band the elements are drawn in.
#include <cmath>

#include "app/Globals.h"
#include "bridge/HelperClass.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Ease.h"
#include "engine/core/Clock.h"
#include "scenes/drive/DriveConstants.h"
#include "scenes/drive/TestDriveScene.h"

using namespace engine;
using namespace drive;

namespace {

// Areas.
constexpr int kMeadow = 0, kBuildUp = 1, kForest = 2, kDesert = 3, kSnowyBuildUp = 4, kSnowyForest = 5,
              kFields = 6, kThinForest = 7, kSnowyMeadow = 8;
// Seconds of driving an area lasts.
constexpr int64_t kAreaSeconds = 200;
// The meadow emitters wait this long into an area.
constexpr int kMeadowEmitDelay = 10;
// Chances taken at an area change: a train (u in [0, 2) below 0.3), rain (1 in 4), a storm
// (1 in 5) and rain stopping (1 in 2).
constexpr double kTrainDraw = 0.3;
constexpr float kTrainDelay = 5.0f;
constexpr uint32_t kRainChance = 4, kStormChance = 5;
// Weather call-backs.
constexpr float kLanternInterval = 0.1f;

// Landscape tags (the car's stop pauses gameLayer's children by these).
constexpr int kTagTree = 2, kTagMeadowMountain = 3, kTagMeadow = 4, kTagHouse = 5, kTagField = 8, kTagCactus = 9;
// z of every mountain; below the landscape band so nothing hides behind it.
constexpr int kMountainZ = 2;
// Elements take the landscape band (DriveConstants.h) from its top down, wrapping at the bottom.

// Scales at birth.
constexpr float kElementBirthScale = 0.05f, kHouseBirthScale = 0.01f, kCactusBirthScale = 0.02f;
constexpr float kFieldBirthScaleX = 0.1f, kFieldBirthScaleY = 0.01f;
// Random push away from the road, as a share of the element's width.
constexpr float kMeadowPush = 0.4f, kTreePush = 0.5f, kCactusPush = 0.5f;
// Trees of these pictures end larger.
constexpr float kBigTreeBonus = 0.5f;
// Meadow spacing: the next meadow element waits only until the last one has left its birth
// line (a hundredth of a design unit, as the dense forest waits), so at full speed a plant sets
// off at every tick and one is nearly always passing the windscreen. A mountain is born below
// that line and holds nothing back.
constexpr float kMeadowGap = 0.01f;
// Gates of the other emitters, in shares of the road's height or design units.
constexpr float kRoadsideGateLine = 0.36f, kRoadsideGateHeight = 0.35f;
constexpr float kDenseForestGap = 0.01f, kThinForestGap = 0.5f;
constexpr float kFieldGap = 10.0f;

// Ground colours.
constexpr Color3B kGreenGrass{38, 91, 4}, kYellowGrass{225, 213, 111}, kBrownGrass{154, 102, 52},
    kWhiteGround{255, 255, 255}, kDarkRoad{135, 135, 135}, kBrightRoad{255, 255, 255};
constexpr float kGroundTint = 5.0f, kInstantTint = 1.0f;
// Ground tints carry this tag so a new tint replaces a running one.
constexpr int kGroundTintTag = 7201;
// Field strips at night.
constexpr uint8_t kFieldNight = 100;
// Far backdrops: bottom centre below the road's tip (the grass hides their foot), and the
// time each half of the fade between two of them takes, seconds.
constexpr Vec2 kFarBackdropFoot{568, 440};
constexpr float kFarBackdropHalfFade = 2.5f;
constexpr int kFarBackdropFadeTag = 7202;

// The far backdrop of an area: snowy peaks, desert mesas, or green hills with trees.
const char* farBackdropOf(int area) {
    if (area == kSnowyBuildUp || area == kSnowyForest || area == kSnowyMeadow) return "tlo_dal_snieg.png";
    if (area == kDesert) return "tlo_dal_pustynia.png";
    return "tlo_dal_laka.png";
}


template <class T>
const T& pick(const std::vector<T>& list) {
    return list[engine::arc4random() % list.size()];
}

bool isSnowyArea(int area) { return area == kSnowyBuildUp || area == kSnowyForest || area == kSnowyMeadow; }
bool isSnowyTownOrForest(int area) { return area == kSnowyBuildUp || area == kSnowyForest; }

// A name of a list entry with ".png" or "s.png" after it.
std::string imageFile(const std::string& entry) { return entry + ".png"; }
std::string snowFile(const std::string& entry) { return entry + "s.png"; }

// The common travel: eased in, a move and a scale together, then the sprite removes itself.
void travel(TestDriveScene* scene, Sprite* sprite, float duration, const Vec2& target, float scaleX, float scaleY,
            float rate) {
    auto* journey = Spawn::create({MoveTo::create(duration, target), ScaleTo::create(duration, scaleX, scaleY)});
    sprite->runAction(Sequence::create(
        {EaseIn::create(journey, rate), CallFuncN::create([scene](Node* n) { scene->removeSprite(n); })}));
}

// A random push away from the road: floor(u * width * k).
float pushAway(Sprite* sprite, float k) {
    return std::floor(static_cast<float>(engine::randomFraction()) * sprite->getContentSize().width * k);
}

// The element a last-element reference names while it is still on its way; one that has
// removed itself counts as none.
Sprite* onItsWay(const WeakHandle<Sprite>& element) {
    Sprite* s = element.get();
    return s && s->getParent() ? s : nullptr;
}

void tintGround(Node* node, const Color3B& colour, float duration) {
    while (node->getActionByTag(kGroundTintTag)) node->stopActionByTag(kGroundTintTag);
    Action* tint = TintTo::create(duration, colour);
    tint->setTag(kGroundTintTag);
    node->runAction(tint);
}

}  // namespace

// --- Set-up -------------------------------------------------------------------------------

void TestDriveScene::clearWorldObjects() {
    lastMeadowElement.reset();
    lastRoadsideElement.reset();
    lastDesertElement.reset();
    lastLeftTree.reset();
    lastRightTree.reset();
    lastLeftField.reset();
    lastRightField.reset();
}

void TestDriveScene::initLandscapeImages() {
    houseImages = {"tlo_dom1", "tlo_dom2", "tlo_dom3", "tlo_dom4", "tlo_dom5"};
    meadowImages = {"tlo_gora.png", "tlo_trawa.png", "tlo_krzak.png", "tlo_kwiatki.png"};
    treeImages = {"tlo-drzewo1", "tlo-drzewo2", "tlo-drzewo3", "tlo-drzewo4", "tlo-drzewo"};
    fieldImages = {"tlo_gora.png", "tlo_trawa.png", "tlo_krzak.png", "tlo_kwiatki.png",
                   "kon.png",      "krowa.png",     "owca.png"};
    desertImages = {"kaktus1.png", "kaktus2.png", "kaktus3.png"};
}

void TestDriveScene::initBackgroundPoints() {
    const Vec2 r = road->getPosition();
    const Size s = road->getContentSize();
    leftEmitPoint = Vec2(r.x - 0.06f * s.width, r.y + 0.44f * s.height);
    rightEmitPoint = Vec2(r.x + 0.06f * s.width, r.y + 0.44f * s.height);
    mountainEmitPoint = Vec2(r.x - 0.2f * s.width, r.y + 0.43f * s.height);
    leftFieldEmitPoint = Vec2(r.x - 0.045f * s.width, r.y + 0.43f * s.height);
    rightFieldEmitPoint = Vec2(r.x + 0.06f * s.width, r.y + 0.435f * s.height);
    const float designHeight = screenSize.height;
    houseTargetY = -designHeight / 4;
    elementTargetY = 0.2f * designHeight;
    mountainTargetY = -0.3f * designHeight;
    fieldTargetY = -designHeight;
}

// --- The tick and the area changes ----------------------------------------------------------

void TestDriveScene::emittBackgroundElements(float) {
    if (carSpeed == 0) return;
    const int64_t now = HelperClass::getInstance()->getCurrentTime();
    // A wall clock set back (by hand or by a time sync) would otherwise hold the landscape
    // back for as long as it jumped: the area and the mountain wait count from the new time.
    if (now < areaStartTime) areaStartTime = now;
    if (now < lastMountainTime) lastMountainTime = now;
    if (now - areaStartTime > carStopDuration + kAreaSeconds) {
        carStopDuration = 0;
        nextArea = pick(areaSequence);
        if (isAreaChangeRefused(nextArea)) return;
        if (nextArea == currentArea)
            prepareTerrain();  // the area goes on; the next tick draws again
        else
            changeArea(now);
    }
    if (now - areaStartTime > areaEmitDelay && !isTrainComing) emittCurrentArea();
    updateOrder();
}

bool TestDriveScene::isAreaChangeRefused(int area) const {
    if (area == kDesert && isSnowyTownOrForest(currentArea)) return true;
    return isSnowyTownOrForest(area) && (currentArea == kDesert || weather.raining());
}

void TestDriveScene::changeArea(int64_t now) {
    decideTrain();
    decideWeather();
    currentArea = previousArea = nextArea;
    areaStartTime = now;
    clearWorldObjects();
    prepareTerrain();
}

void TestDriveScene::decideTrain() {
    if (isTrainComing) return;
    if (2.0 * engine::randomFraction() >= kTrainDraw) return;
    isTrainComing = true;
    // On the cockpit, so the announcement runs on while the car stands.
    cockpit.cockpitBase->runAction(
        Sequence::create({DelayTime::create(kTrainDelay), CallFunc::create([this] { roadEvents.emittTrain(); })}));
}

void TestDriveScene::decideWeather() {
    if (isSnowyArea(nextArea)) {
        if (weather.raining()) {
            weather.stopRain();
        }
        return;
    }
    if (weather.snowing()) {
        weather.stopSnow();
    }
    if (weather.raining() || isSnowyTownOrForest(previousArea)) {
        if (engine::arc4random() % 2 == 1 && weather.raining()) {
            weather.stopRain();
        }
        if (weather.raining()) tryStorm();
    } else if (engine::arc4random() % kRainChance == 0 && !isDesertSequence) {
        weather.beginRain();
        tryStorm();
    }
}

void TestDriveScene::tryStorm() {
    if (engine::arc4random() % kStormChance != 0 || weather.stormy()) return;
    weather.beginStorm();
}

void TestDriveScene::emittCurrentArea() {
    switch (currentArea) {
        case kMeadow: emittMeadowArea(); break;
        case kBuildUp: emittBuildUpArea(); break;
        case kForest: emittForestArea(); break;
        case kDesert: emittDesertArea(); break;
        case kSnowyBuildUp: emittSnowyArea(); break;
        case kSnowyForest: emittSnowyForestArea(); break;
        case kFields: emittFieldsArea(); break;
        case kThinForest: emittThinForestArea(); break;
        case kSnowyMeadow: emittSnowyMeadowArea(); break;
        default: break;
    }
}

void TestDriveScene::updateOrder() { elementZOrder = elementZOrder > kLandscapeBottomZ ? elementZOrder - 1 : kLandscapeTopZ; }

// --- Ground --------------------------------------------------------------------------------

void TestDriveScene::initFarBackdrop() {
    farBackdropImage = farBackdropOf(currentArea);
    farBackdrop = Sprite::create(farBackdropImage);
    farBackdrop->setAnchorPoint({0.5f, 0});
    farBackdrop->setPosition(kFarBackdropFoot);
    gameLayer->addChild(farBackdrop, 0);
}

void TestDriveScene::showFarBackdrop() {
    const std::string image = farBackdropOf(currentArea);
    if (!farBackdrop || image == farBackdropImage) return;
    farBackdropImage = image;
    farBackdrop->stopActionByTag(kFarBackdropFadeTag);
    Action* fade = Sequence::create({FadeTo::create(kFarBackdropHalfFade, 0),
                                     CallFunc::create([this, image] { farBackdrop->setTexture(image); }),
                                     FadeTo::create(kFarBackdropHalfFade, 255)});
    fade->setTag(kFarBackdropFadeTag);
    farBackdrop->runAction(fade);
}

void TestDriveScene::prepareTerrain() {
    showFarBackdrop();
    if (currentArea != kBuildUp && currentArea != kSnowyBuildUp && areLanternsOn) {
        unschedule(kLanternKey);
        areLanternsOn = false;
        roadEvents.emittRoadSign(0, false);
    }
    switch (currentArea) {
        case kDesert:
            darkRoad();
            setBackgroundYellow();
            if (!engineOn) setBackgroundInstantYellow();
            break;
        case kSnowyBuildUp:
        case kSnowyForest:
        case kSnowyMeadow:
            startSnowfall();
            brightRoad();
            setBackgroundWhite();
            if (currentArea == kSnowyMeadow && !engineOn) setBackgroundInstantWhite();
            break;
        case kFields:
            darkRoad();
            setBackgroundBrown();
            break;
        default:
            darkRoad();
            setBackgroundGreen();
            break;
    }
}

void TestDriveScene::startSnowfall() {
    if (!weather.snowing()) {
        weather.startSnow();
        weather.snowSnow(0);
    }
    if (weather.raining()) {
        weather.stopRain();
    }
    weather.keepSnowing();
}

// The grass takes a colour in 5 s, only while the car moves; in 1 s, whatever it does.
void TestDriveScene::tintGrass(const Color3B& colour) {
    if (carSpeed < 1) return;
    tintGround(leftGrass, colour, kGroundTint);
    tintGround(rightGrass, colour, kGroundTint);
}

void TestDriveScene::tintGrassNow(const Color3B& colour) {
    tintGround(leftGrass, colour, kInstantTint);
    tintGround(rightGrass, colour, kInstantTint);
}

void TestDriveScene::setBackgroundGreen() { tintGrass(kGreenGrass); }

void TestDriveScene::setBackgroundYellow() { tintGrass(kYellowGrass); }

void TestDriveScene::setBackgroundBrown() { tintGrass(kBrownGrass); }

void TestDriveScene::setBackgroundWhite() { tintGrass(kWhiteGround); }

void TestDriveScene::setBackgroundInstantWhite() { tintGrassNow(kWhiteGround); }

void TestDriveScene::setBackgroundInstantYellow() { tintGrassNow(kYellowGrass); }

void TestDriveScene::darkRoad() {
    tintGround(road, kDarkRoad, kGroundTint);
    tintGround(roadBottom, kDarkRoad, kGroundTint);
}

void TestDriveScene::brightRoad() {
    tintGround(road, kBrightRoad, kGroundTint);
    tintGround(roadBottom, kBrightRoad, kGroundTint);
}

// --- Night colours ---------------------------------------------------------------------------

void TestDriveScene::colourElement(Sprite* sprite, int r, int g, int b) {
    sprite->setVisible(false);
    sprite->setColor(Color3B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)));
    sprite->setVisible(true);
}

void TestDriveScene::colourElementIfNight(Sprite* sprite) {
    if (sky.night()) colourElement(sprite, sky.light(), sky.light(), sky.light());
}

void TestDriveScene::colourFieldIfNight(Sprite* sprite) {
    if (sky.night()) colourElement(sprite, kFieldNight, kFieldNight, kFieldNight);
}

// --- Emitters --------------------------------------------------------------------------------

void TestDriveScene::emittMeadowArea() {
    if (Sprite* last = onItsWay(lastMeadowElement)) {
        if (last->getPositionY() > leftEmitPoint.y - kMeadowGap) return;
    }
    const bool animalsAllowed = !sky.night() && meadowElementCounter == 1;
    const std::string name = pick(animalsAllowed ? fieldImages : meadowImages);
    const bool mountain = name == "tlo_gora.png";
    if (mountain) {
        const int64_t now = HelperClass::getInstance()->getCurrentTime();
        if (now - lastMountainTime < mountainInterval) return;
        lastMountainTime = now;
    }
    Sprite* element = Sprite::create(name);
    if (mountain)
        gameLayer->addChild(element, kMountainZ, kTagMeadowMountain);
    else
        gameLayer->addChild(element, elementZOrder, kTagMeadow);
    colourElementIfNight(element);
    element->setScale(kElementBirthScale);
    element->setAnchorPoint({0.5f, 0});
    if (mountain) {
        element->setPosition(mountainEmitPoint);
        bgMountainAction(element, 1, Side::Left);
    } else {
        const float off = pushAway(element, kMeadowPush);
        element->setPosition(leftEmitPoint.x - off, leftEmitPoint.y);
        bgMeadowAction(element, 0, Side::Left, off);
    }
    lastMeadowElement = element;
    areaEmitDelay = kMeadowEmitDelay;
    meadowElementCounter = meadowElementCounter == 2 ? 0 : meadowElementCounter + 1;
}

void TestDriveScene::emittSnowyMeadowArea() {
    const int64_t now = HelperClass::getInstance()->getCurrentTime();
    if (now - lastMountainTime < mountainInterval) return;
    lastMountainTime = now;
    Sprite* mountain = Sprite::create("tlo_gora.png");
    gameLayer->addChild(mountain, kMountainZ, kTagMeadow);
    // The cap darkens with its mountain at night.
    mountain->setCascadeColorEnabled(true);
    colourElementIfNight(mountain);
    mountain->setScale(kElementBirthScale);
    mountain->setAnchorPoint({0.5f, 0});
    Sprite* cap = Sprite::create("tlo_goras.png");
    const Size m = mountain->getContentSize();
    cap->setPosition(0.49f * m.width, 0.5f * m.height);
    mountain->addChild(cap);
    mountain->setPosition(mountainEmitPoint);
    bgMountainAction(mountain, 1, Side::Left);
    lastMeadowElement = mountain;
    areaEmitDelay = kMeadowEmitDelay;
}

void TestDriveScene::emittBuildUpArea() { emittBuildings(false); }
void TestDriveScene::emittSnowyArea() { emittBuildings(false); }

void TestDriveScene::emittBuildings(bool) {
    const float roadY = road->getPositionY(), roadH = road->getContentSize().height;
    if (Sprite* last = onItsWay(lastRoadsideElement)) {
        const float line = roadY + kRoadsideGateLine * roadH - kRoadsideGateHeight * last->getContentSize().height;
        if (line <= last->getPositionY()) return;
    }
    const std::string name = pick(houseImages);
    if (!areLanternsOn) {
        // A built-up stretch opens with its town sign and lanterns; houses follow next tick.
        roadEvents.emittRoadSign(0, true);
        roadEvents.lastLantern.reset();
        schedule([this](float dt) { roadEvents.emittLantern(dt); }, kLanternInterval, kLanternKey);
        areLanternsOn = true;
        return;
    }
    Sprite* house = Sprite::create(imageFile(name));
    if (weather.snowing()) {
        Sprite* roof = Sprite::create(snowFile(name));
        const Size h = house->getContentSize();
        roof->setPosition(0.5f * h.width, 0.5f * h.height);
        house->addChild(roof);
        house->setCascadeColorEnabled(true);
    }
    gameLayer->addChild(house, elementZOrder, kTagHouse);
    colourElementIfNight(house);
    house->setScale(kHouseBirthScale);
    house->setAnchorPoint({0.5f, 0});
    house->setPosition(leftEmitPoint);
    bgHouseAction(house, 1, Side::Left);
    lastRoadsideElement = house;
}

void TestDriveScene::emittForestArea() { emittForest(false, false); }
void TestDriveScene::emittSnowyForestArea() { emittForest(true, false); }
void TestDriveScene::emittThinForestArea() { emittForest(false, true); }

void TestDriveScene::emittForest(bool snowy, bool thin) {
    // Both trees of a pair travel alike, so either one tells how far the pair has come.
    Sprite* last = onItsWay(lastLeftTree) ? onItsWay(lastLeftTree) : onItsWay(lastRightTree);
    if (last && leftEmitPoint.y - (thin ? kThinForestGap : kDenseForestGap) <= last->getPositionY()) return;

    const std::string leftName = pick(treeImages), rightName = pick(treeImages);
    Sprite* left = Sprite::create(imageFile(leftName));
    Sprite* right = Sprite::create(imageFile(rightName));
    lastLeftTree = left;
    lastRightTree = right;
    for (Sprite* tree : {left, right}) {
        gameLayer->addChild(tree, elementZOrder, kTagTree);
        colourElementIfNight(tree);
    }
    if (snowy) {
        for (Sprite* tree : {left, right}) {
            Sprite* cap = Sprite::create(snowFile(tree == left ? leftName : rightName));
            const Size t = tree->getContentSize();
            cap->setPosition(0.5f * t.width, 0.5f * t.height);
            cap->setFlippedX(tree == right);
            tree->addChild(cap);
            tree->setCascadeColorEnabled(true);
        }
    }
    const float off1 = pushAway(left, kTreePush), off2 = pushAway(right, kTreePush);
    for (Sprite* tree : {left, right}) {
        tree->setScale(kElementBirthScale);
        tree->setAnchorPoint({0.5f, 0});
    }
    left->setPosition(leftEmitPoint.x - off1, leftEmitPoint.y);
    right->setPosition(rightEmitPoint.x + off2, rightEmitPoint.y);
    right->setFlippedX(true);
    auto bonus = [](const std::string& name) {
        return name == "tlo-drzewo3" || name == "tlo-drzewo4" ? kBigTreeBonus : 0.0f;
    };
    bgTreeAction(left, Side::Left, off1, bonus(leftName), 1);
    bgTreeAction(right, Side::Right, off2, bonus(rightName), 1);
}

void TestDriveScene::emittDesertArea() {
    const float roadY = road->getPositionY(), roadH = road->getContentSize().height;
    if (Sprite* last = onItsWay(lastDesertElement)) {
        const float line = roadY + kRoadsideGateLine * roadH - kRoadsideGateHeight * last->getContentSize().height;
        if (line <= last->getPositionY()) return;
    }
    Sprite* cactus = Sprite::create(pick(desertImages));
    gameLayer->addChild(cactus, elementZOrder, kTagCactus);
    colourElementIfNight(cactus);
    cactus->setScale(kCactusBirthScale);
    cactus->setAnchorPoint({0.5f, 0});
    cactus->setFlippedX(false);
    const float off = pushAway(cactus, kCactusPush);
    cactus->setPosition(leftEmitPoint.x - off, leftEmitPoint.y);
    bgDesertAction(cactus, Side::Left, off, 1);
    lastDesertElement = cactus;
}

void TestDriveScene::emittFieldsArea() {
    Sprite* last = onItsWay(lastLeftField) ? onItsWay(lastLeftField) : onItsWay(lastRightField);
    if (last && last->getPositionY() >= leftEmitPoint.y - kFieldGap) return;

    Sprite* left = Sprite::create("tlo_pole_upr.png");
    Sprite* right = Sprite::create("tlo_pole_upr.png");
    const int a = static_cast<int>(engine::arc4random() % 99), b = static_cast<int>(engine::arc4random() % 99);
    for (Sprite* field : {left, right}) {
        colourElement(field, 156 + a, 156 + b, 0);
        gameLayer->addChild(field, elementZOrder, kTagField);
        colourFieldIfNight(field);
        field->setScale(kFieldBirthScaleX, kFieldBirthScaleY);
    }
    left->setAnchorPoint({1, 0});
    left->setFlippedX(true);
    right->setAnchorPoint({0, 0});
    left->setPosition(leftFieldEmitPoint);
    right->setPosition(rightFieldEmitPoint);
    bgFieldAction(left, 1, Side::Left);
    bgFieldAction(right, 1, Side::Right);
    lastLeftField = left;
    lastRightField = right;
}

// --- Travels ---------------------------------------------------------------------------------

namespace {
// x of a travel's end beyond the left or right edge; nothing for a side that is neither.
bool sideTarget(Side side, float beyond, float& x) {
    switch (side) {
        case Side::Left:
            x = -beyond;
            return true;
        case Side::Right:
            x = screenSize.width + beyond;
            return true;
    }
    return false;
}
}  // namespace

void TestDriveScene::bgMeadowAction(Sprite* sprite, float, Side side, float off) {
    const float w = sprite->getContentSize().width;
    float x = 0;
    if (!sideTarget(side, w + 30 * off, x)) return;
    const float scale = 1.5f - off / 100;
    travel(this, sprite, getSpeedForBgElement(), Vec2(x, elementTargetY), scale, scale, 3.5f);
}

void TestDriveScene::bgMountainAction(Sprite* sprite, float factor, Side side) {
    const float w = sprite->getContentSize().width;
    float x = 0;
    if (!sideTarget(side, 14 * w, x)) return;
    const int steps = (100 - carSpeed) / 20;
    const float d = static_cast<float>(mountainBaseDuration) + static_cast<float>(steps) * factor;
    travel(this, sprite, d, Vec2(x, mountainTargetY), 5, 5, 3.5f);
}

void TestDriveScene::bgHouseAction(Sprite* sprite, float factor, Side side) {
    const float w = sprite->getContentSize().width;
    float x = 0;
    if (!sideTarget(side, 3 * w, x)) return;
    travel(this, sprite, getSpeedForBgElement() * factor, Vec2(x, houseTargetY), 3.2f, 3.2f, 3);
}

void TestDriveScene::bgTreeAction(Sprite* sprite, Side side, float off, float bonus, float factor) {
    const float w = sprite->getContentSize().width;
    float x = 0;
    if (!sideTarget(side, w + 24 * off, x)) return;
    const float scale = 2 + bonus - off / 100;
    travel(this, sprite, getSpeedForBgElement() * factor, Vec2(x, elementTargetY), scale, scale, 4 * factor);
}

void TestDriveScene::bgDesertAction(Sprite* sprite, Side side, float off, float factor) {
    const float w = sprite->getContentSize().width;
    float x = 0;
    if (!sideTarget(side, w + 20 * off, x)) return;
    const float scale = 2 - off / 100;
    travel(this, sprite, getSpeedForBgElement() * factor, Vec2(x, elementTargetY), scale, scale, 4);
}

void TestDriveScene::bgFieldAction(Sprite* sprite, float factor, Side side) {
    const float w = sprite->getContentSize().width;
    float x = 0;
    if (!sideTarget(side, 0.7f * w, x)) return;
    travel(this, sprite, getSpeedForFields() * factor, Vec2(x, fieldTargetY), 4, 5.5f, 4);
}
