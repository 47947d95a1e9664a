// The landscape generator: the areas and their changes (with the train and weather decisions
// taken there), the emitters of each area, the travels of landscape elements, their night
// colours, the ground tints and the z band the elements are drawn in.
#include <cmath>

#include "app/Globals.h"
#include "bridge/HelperClass.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Ease.h"
#include "engine/core/Clock.h"
#include "scenes/drive/CarMotion.h"
#include "scenes/drive/Cockpit.h"
#include "scenes/drive/DriveConstants.h"
#include "scenes/drive/Landscape.h"
#include "scenes/drive/RoadEvents.h"
#include "scenes/drive/Sky.h"
#include "scenes/drive/Weather.h"

using namespace engine;
using namespace drive;

namespace {

// Areas.
constexpr int kMeadow = 0, kBuildUp = 1, kForest = 2, kDesert = 3, kSnowyBuildUp = 4, kSnowyForest = 5, kFields = 6,
              kThinForest = 7, kSnowyMeadow = 8;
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
// The desert's spacing: the next cactus or rock waits until the last one has come this many
// design units down from its birth line (eased in, it takes about half a second at full speed).
constexpr float kDesertGap = 0.1f;
constexpr float kDesertEndScale = 3.0f;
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
void travel(const DriveWorld& world, Sprite* sprite, float duration, const Vec2& target, float scaleX, float scaleY,
            float rate) {
    auto* journey = Spawn::create({MoveTo::create(duration, target), ScaleTo::create(duration, scaleX, scaleY)});
    std::function<void(Node*)> remove = world.remove;
    sprite->runAction(
        Sequence::create({EaseIn::create(journey, rate), CallFuncN::create([remove](Node* n) { remove(n); })}));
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

void Landscape::create(const DriveKit& kit, const DriveWorld& world, CarMotion* motion, Weather* weather,
                       RoadEvents* roadEvents, const Sky* sky) {
    kit_ = kit;
    world_ = world;
    motion_ = motion;
    weather_ = weather;
    roadEvents_ = roadEvents;
    sky_ = sky;
}

void Landscape::pickAreaList() {
    st.areaSequences = {{0, 1, 2, 6}, {3, 0, 7, 6}, {8, 4, 5, 0, 1, 2}};
    const uint32_t pick = engine::arc4random() % st.areaSequences.size();
    st.isDesertSequence = pick == 1;
    st.areaSequence = st.areaSequences[pick];
    st.currentArea = st.areaSequence.front();
}

void Landscape::shiftBy(float dx) {
    if (st.farBackdrop) st.farBackdrop->setPositionX(st.farBackdrop->getPositionX() + dx);
    // New landscape is born beside the road where it is now.
    initBackgroundPoints();
    for (Node* child : world_.layer->getChildren())
        if (child->getTag() >= kTagFirstLandscape && child->getTag() <= kTagLastLandscape)
            child->setPositionX(child->getPositionX() + dx);
}

void Landscape::roadsideLaunched(Sprite* sprite) { st.lastRoadsideElement = sprite; }

void Landscape::trainGone() { st.isTrainComing = false; }

void Landscape::clearWorldObjects() {
    st.lastMeadowElement.reset();
    st.lastRoadsideElement.reset();
    st.lastDesertElement.reset();
    st.lastLeftTree.reset();
    st.lastRightTree.reset();
    st.lastLeftField.reset();
    st.lastRightField.reset();
}

void Landscape::initLandscapeImages() {
    st.houseImages = {"tlo_dom1", "tlo_dom2", "tlo_dom3", "tlo_dom4", "tlo_dom5"};
    st.meadowImages = {"tlo_gora.png", "tlo_trawa.png", "tlo_krzak.png", "tlo_kwiatki.png"};
    st.treeImages = {"tlo-drzewo1", "tlo-drzewo2", "tlo-drzewo3", "tlo-drzewo4", "tlo-drzewo"};
    st.fieldImages = {"tlo_gora.png", "tlo_trawa.png", "tlo_krzak.png", "tlo_kwiatki.png",
                      "kon.png",      "krowa.png",     "owca.png"};
    st.desertImages = {"kaktus1.png", "kaktus2.png", "kaktus3.png"};
    st.desertRockImages = {"tlo_skala.png", "tlo_skala2.png"};
    st.snowyMeadowImages = {"tlo_krzak_snieg.png", "tlo_balwan.png", "tlo_swierk_snieg.png"};
}

void Landscape::initBackgroundPoints() {
    const Vec2 r = motion_->roadSprite()->getPosition();
    const Size s = motion_->roadSprite()->getContentSize();
    st.leftEmitPoint = Vec2(r.x - 0.06f * s.width, r.y + 0.44f * s.height);
    st.rightEmitPoint = Vec2(r.x + 0.06f * s.width, r.y + 0.44f * s.height);
    st.mountainEmitPoint = Vec2(r.x - 0.2f * s.width, r.y + 0.43f * s.height);
    st.leftFieldEmitPoint = Vec2(r.x - 0.045f * s.width, r.y + 0.43f * s.height);
    st.rightFieldEmitPoint = Vec2(r.x + 0.06f * s.width, r.y + 0.435f * s.height);
    const float designHeight = screenSize.height;
    st.houseTargetY = -designHeight / 4;
    st.elementTargetY = 0.2f * designHeight;
    st.mountainTargetY = -0.3f * designHeight;
    st.fieldTargetY = -designHeight;
}

// --- The tick and the area changes ----------------------------------------------------------

void Landscape::emittBackgroundElements(float) {
    if (motion_->speed() == 0) return;
    const int64_t now = HelperClass::getInstance()->getCurrentTime();
    // A wall clock set back (by hand or by a time sync) would otherwise hold the landscape
    // back for as long as it jumped: the area and the mountain wait count from the new time.
    if (now < st.areaStartTime) st.areaStartTime = now;
    if (now < st.lastMountainTime) st.lastMountainTime = now;
    if (now - st.areaStartTime > motion_->stopDuration() + kAreaSeconds) {
        motion_->forgetStop();
        st.nextArea = pick(st.areaSequence);
        if (isAreaChangeRefused(st.nextArea)) return;
        if (st.nextArea == st.currentArea)
            prepareTerrain();  // the area goes on; the next tick draws again
        else
            changeArea(now);
    }
    if (now - st.areaStartTime > st.areaEmitDelay && !st.isTrainComing) emittCurrentArea();
    updateOrder();
}

bool Landscape::isAreaChangeRefused(int area) const {
    if (area == kDesert && isSnowyTownOrForest(st.currentArea)) return true;
    return isSnowyTownOrForest(area) && (st.currentArea == kDesert || weather_->raining());
}

void Landscape::changeArea(int64_t now) {
    decideTrain();
    decideWeather();
    st.currentArea = st.previousArea = st.nextArea;
    st.areaStartTime = now;
    clearWorldObjects();
    prepareTerrain();
}

void Landscape::decideTrain() {
    if (st.isTrainComing) return;
    if (2.0 * engine::randomFraction() >= kTrainDraw) return;
    st.isTrainComing = true;
    // On the cockpit, so the announcement runs on while the car stands.
    kit_.cockpit->cockpitBase->runAction(
        Sequence::create({DelayTime::create(kTrainDelay), CallFunc::create([this] { roadEvents_->emittTrain(); })}));
}

void Landscape::decideWeather() {
    if (isSnowyArea(st.nextArea)) {
        if (weather_->raining()) {
            weather_->stopRain();
        }
        return;
    }
    if (weather_->snowing()) {
        weather_->stopSnow();
    }
    if (weather_->raining() || isSnowyTownOrForest(st.previousArea)) {
        if (engine::arc4random() % 2 == 1 && weather_->raining()) {
            weather_->stopRain();
        }
        if (weather_->raining()) tryStorm();
    } else if (engine::arc4random() % kRainChance == 0 && !st.isDesertSequence) {
        weather_->beginRain();
        tryStorm();
    }
}

void Landscape::tryStorm() {
    if (engine::arc4random() % kStormChance != 0 || weather_->stormy()) return;
    weather_->beginStorm();
}

void Landscape::emittCurrentArea() {
    switch (st.currentArea) {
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

void Landscape::updateOrder() {
    st.elementZOrder = st.elementZOrder > kLandscapeBottomZ ? st.elementZOrder - 1 : kLandscapeTopZ;
}

// --- Ground --------------------------------------------------------------------------------

void Landscape::initFarBackdrop() {
    st.farBackdropImage = farBackdropOf(st.currentArea);
    st.farBackdrop = Sprite::create(st.farBackdropImage);
    st.farBackdrop->setAnchorPoint({0.5f, 0});
    st.farBackdrop->setPosition(kFarBackdropFoot);
    world_.layer->addChild(st.farBackdrop, 0);
}

void Landscape::showFarBackdrop() {
    const std::string image = farBackdropOf(st.currentArea);
    if (!st.farBackdrop || image == st.farBackdropImage) return;
    st.farBackdropImage = image;
    st.farBackdrop->stopActionByTag(kFarBackdropFadeTag);
    Action* fade = Sequence::create({FadeTo::create(kFarBackdropHalfFade, 0),
                                     CallFunc::create([this, image] { st.farBackdrop->setTexture(image); }),
                                     FadeTo::create(kFarBackdropHalfFade, 255)});
    fade->setTag(kFarBackdropFadeTag);
    st.farBackdrop->runAction(fade);
}

void Landscape::prepareTerrain() {
    showFarBackdrop();
    if (st.currentArea != kBuildUp && st.currentArea != kSnowyBuildUp && st.areLanternsOn) {
        roadEvents_->endLanterns();
        st.areLanternsOn = false;
        roadEvents_->emittRoadSign(0, false);
    }
    switch (st.currentArea) {
        case kDesert:
            darkRoad();
            setBackgroundYellow();
            if (!motion_->isEngineOn()) setBackgroundInstantYellow();
            break;
        case kSnowyBuildUp:
        case kSnowyForest:
        case kSnowyMeadow:
            startSnowfall();
            brightRoad();
            setBackgroundWhite();
            if (st.currentArea == kSnowyMeadow && !motion_->isEngineOn()) setBackgroundInstantWhite();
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

void Landscape::startSnowfall() {
    if (!weather_->snowing()) {
        weather_->startSnow();
        weather_->snowSnow(0);
    }
    if (weather_->raining()) {
        weather_->stopRain();
    }
    weather_->keepSnowing();
}

// The grass takes a colour in 5 s, only while the car moves; in 1 s, whatever it does.
void Landscape::tintGrass(const Color3B& colour) {
    if (motion_->speed() < 1) return;
    tintGround(motion_->leftGrassSprite(), colour, kGroundTint);
    tintGround(motion_->rightGrassSprite(), colour, kGroundTint);
}

void Landscape::tintGrassNow(const Color3B& colour) {
    tintGround(motion_->leftGrassSprite(), colour, kInstantTint);
    tintGround(motion_->rightGrassSprite(), colour, kInstantTint);
}

void Landscape::setBackgroundGreen() { tintGrass(kGreenGrass); }

void Landscape::setBackgroundYellow() { tintGrass(kYellowGrass); }

void Landscape::setBackgroundBrown() { tintGrass(kBrownGrass); }

void Landscape::setBackgroundWhite() { tintGrass(kWhiteGround); }

void Landscape::setBackgroundInstantWhite() { tintGrassNow(kWhiteGround); }

void Landscape::setBackgroundInstantYellow() { tintGrassNow(kYellowGrass); }

void Landscape::darkRoad() {
    tintGround(motion_->roadSprite(), kDarkRoad, kGroundTint);
    tintGround(motion_->roadBottomSprite(), kDarkRoad, kGroundTint);
}

void Landscape::brightRoad() {
    tintGround(motion_->roadSprite(), kBrightRoad, kGroundTint);
    tintGround(motion_->roadBottomSprite(), kBrightRoad, kGroundTint);
}

// --- Night colours ---------------------------------------------------------------------------

void Landscape::colourElement(Sprite* sprite, int r, int g, int b) {
    sprite->setVisible(false);
    sprite->setColor(Color3B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)));
    sprite->setVisible(true);
}

void Landscape::colourElementIfNight(Sprite* sprite) {
    if (sky_->night()) colourElement(sprite, sky_->light(), sky_->light(), sky_->light());
}

void Landscape::colourFieldIfNight(Sprite* sprite) {
    if (sky_->night()) colourElement(sprite, kFieldNight, kFieldNight, kFieldNight);
}

// --- Emitters --------------------------------------------------------------------------------

void Landscape::emittMeadowArea() {
    if (Sprite* last = onItsWay(st.lastMeadowElement)) {
        if (last->getPositionY() > st.leftEmitPoint.y - kMeadowGap) return;
    }
    const bool animalsAllowed = !sky_->night() && st.meadowElementCounter == 1;
    const std::string name = pick(animalsAllowed ? st.fieldImages : st.meadowImages);
    const bool mountain = name == "tlo_gora.png";
    if (mountain) {
        const int64_t now = HelperClass::getInstance()->getCurrentTime();
        if (now - st.lastMountainTime < st.mountainInterval) return;
        st.lastMountainTime = now;
    }
    Sprite* element = Sprite::create(name);
    if (mountain)
        world_.layer->addChild(element, kMountainZ, kTagMeadowMountain);
    else
        world_.layer->addChild(element, st.elementZOrder, kTagMeadow);
    colourElementIfNight(element);
    element->setScale(kElementBirthScale);
    element->setAnchorPoint({0.5f, 0});
    if (mountain) {
        element->setPosition(st.mountainEmitPoint);
        bgMountainAction(element, 1, Side::Left);
    } else {
        const float off = pushAway(element, kMeadowPush);
        element->setPosition(st.leftEmitPoint.x - off, st.leftEmitPoint.y);
        bgMeadowAction(element, 0, Side::Left, off);
    }
    st.lastMeadowElement = element;
    st.areaEmitDelay = kMeadowEmitDelay;
    st.meadowElementCounter = st.meadowElementCounter == 2 ? 0 : st.meadowElementCounter + 1;
}

void Landscape::emittSnowyMeadowArea() {
    const int64_t now = HelperClass::getInstance()->getCurrentTime();
    if (now - st.lastMountainTime >= st.mountainInterval) {
        st.lastMountainTime = now;
        Sprite* mountain = Sprite::create("tlo_gora.png");
        world_.layer->addChild(mountain, kMountainZ, kTagMeadow);
        // The cap darkens with its mountain at night.
        mountain->setCascadeColorEnabled(true);
        colourElementIfNight(mountain);
        mountain->setScale(kElementBirthScale);
        mountain->setAnchorPoint({0.5f, 0});
        Sprite* cap = Sprite::create("tlo_goras.png");
        const Size m = mountain->getContentSize();
        cap->setPosition(0.49f * m.width, 0.5f * m.height);
        mountain->addChild(cap);
        mountain->setPosition(st.mountainEmitPoint);
        bgMountainAction(mountain, 1, Side::Left);
        st.lastMeadowElement = mountain;
        st.areaEmitDelay = kMeadowEmitDelay;
        return;
    }
    // Between the mountains, snowy bushes, snowmen and young spruces pass as the green meadow's
    // plants do, on either side of the road by turns.
    if (Sprite* last = onItsWay(st.lastMeadowElement)) {
        if (last->getPositionY() > st.leftEmitPoint.y - kMeadowGap) return;
    }
    Sprite* element = Sprite::create(pick(st.snowyMeadowImages));
    // A meadow element: it travels and is lit as the meadow's plants are.
    world_.layer->addChild(element, st.elementZOrder, kTagMeadow);
    colourElementIfNight(element);
    element->setScale(kElementBirthScale);
    element->setAnchorPoint({0.5f, 0});
    const Side side = st.meadowElementCounter % 2 == 0 ? Side::Left : Side::Right;
    const float off = pushAway(element, kMeadowPush);
    if (side == Side::Left) {
        element->setPosition(st.leftEmitPoint.x - off, st.leftEmitPoint.y);
    } else {
        element->setFlippedX(true);
        element->setPosition(st.rightEmitPoint.x + off, st.rightEmitPoint.y);
    }
    bgMeadowAction(element, 0, side, off);
    st.lastMeadowElement = element;
    st.areaEmitDelay = kMeadowEmitDelay;
    st.meadowElementCounter = st.meadowElementCounter == 2 ? 0 : st.meadowElementCounter + 1;
}

void Landscape::emittBuildUpArea() { emittBuildings(false); }
void Landscape::emittSnowyArea() { emittBuildings(false); }

void Landscape::emittBuildings(bool) {
    const float roadY = motion_->roadSprite()->getPositionY(), roadH = motion_->roadSprite()->getContentSize().height;
    if (Sprite* last = onItsWay(st.lastRoadsideElement)) {
        const float line = roadY + kRoadsideGateLine * roadH - kRoadsideGateHeight * last->getContentSize().height;
        if (line <= last->getPositionY()) return;
    }
    const std::string name = pick(st.houseImages);
    if (!st.areLanternsOn) {
        // A built-up stretch opens with its town sign and lanterns; houses follow next tick.
        roadEvents_->emittRoadSign(0, true);
        roadEvents_->beginLanterns();
        st.areLanternsOn = true;
        return;
    }
    Sprite* house = Sprite::create(imageFile(name));
    if (weather_->snowing()) {
        Sprite* roof = Sprite::create(snowFile(name));
        const Size h = house->getContentSize();
        roof->setPosition(0.5f * h.width, 0.5f * h.height);
        house->addChild(roof);
        house->setCascadeColorEnabled(true);
    }
    world_.layer->addChild(house, st.elementZOrder, kTagHouse);
    colourElementIfNight(house);
    house->setScale(kHouseBirthScale);
    house->setAnchorPoint({0.5f, 0});
    house->setPosition(st.leftEmitPoint);
    bgHouseAction(house, 1, Side::Left);
    st.lastRoadsideElement = house;
}

void Landscape::emittForestArea() { emittForest(false, false); }
void Landscape::emittSnowyForestArea() { emittForest(true, false); }
void Landscape::emittThinForestArea() { emittForest(false, true); }

void Landscape::emittForest(bool snowy, bool thin) {
    // Both trees of a pair travel alike, so either one tells how far the pair has come.
    Sprite* last = onItsWay(st.lastLeftTree) ? onItsWay(st.lastLeftTree) : onItsWay(st.lastRightTree);
    if (last && st.leftEmitPoint.y - (thin ? kThinForestGap : kDenseForestGap) <= last->getPositionY()) return;

    const std::string leftName = pick(st.treeImages), rightName = pick(st.treeImages);
    Sprite* left = Sprite::create(imageFile(leftName));
    Sprite* right = Sprite::create(imageFile(rightName));
    st.lastLeftTree = left;
    st.lastRightTree = right;
    for (Sprite* tree : {left, right}) {
        world_.layer->addChild(tree, st.elementZOrder, kTagTree);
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
    left->setPosition(st.leftEmitPoint.x - off1, st.leftEmitPoint.y);
    right->setPosition(st.rightEmitPoint.x + off2, st.rightEmitPoint.y);
    right->setFlippedX(true);
    auto bonus = [](const std::string& name) {
        return name == "tlo-drzewo3" || name == "tlo-drzewo4" ? kBigTreeBonus : 0.0f;
    };
    bgTreeAction(left, Side::Left, off1, bonus(leftName), 1);
    bgTreeAction(right, Side::Right, off2, bonus(rightName), 1);
}

void Landscape::emittDesertArea() {
    // The next cactus or rock follows once the last has come a little way from the horizon,
    // so the desert passes a steady file of them as the meadow passes its plants.
    if (Sprite* last = onItsWay(st.lastDesertElement)) {
        if (last->getPositionY() > st.leftEmitPoint.y - kDesertGap) return;
    }
    // Every third element is a rock (a sandstone needle or balanced boulders) between the cacti.
    const bool rock = st.desertElementCounter == 2;
    st.desertElementCounter = rock ? 0 : st.desertElementCounter + 1;
    Sprite* cactus = Sprite::create(pick(rock ? st.desertRockImages : st.desertImages));
    world_.layer->addChild(cactus, st.elementZOrder, kTagCactus);
    colourElementIfNight(cactus);
    cactus->setScale(kCactusBirthScale);
    cactus->setAnchorPoint({0.5f, 0});
    cactus->setFlippedX(false);
    const float off = pushAway(cactus, kCactusPush);
    // Cacti and rocks stand on either side of the road by turns, so the desert is never empty
    // for long on the child's side of the windscreen.
    const Side side = st.desertRightNext ? Side::Right : Side::Left;
    st.desertRightNext = !st.desertRightNext;
    if (side == Side::Left)
        cactus->setPosition(st.leftEmitPoint.x - off, st.leftEmitPoint.y);
    else
        cactus->setPosition(st.rightEmitPoint.x + off, st.rightEmitPoint.y);
    bgDesertAction(cactus, side, off, 1);
    st.lastDesertElement = cactus;
}

void Landscape::emittFieldsArea() {
    Sprite* last = onItsWay(st.lastLeftField) ? onItsWay(st.lastLeftField) : onItsWay(st.lastRightField);
    if (last && last->getPositionY() >= st.leftEmitPoint.y - kFieldGap) return;

    Sprite* left = Sprite::create("tlo_pole_upr.png");
    Sprite* right = Sprite::create("tlo_pole_upr.png");
    const int a = static_cast<int>(engine::arc4random() % 99), b = static_cast<int>(engine::arc4random() % 99);
    for (Sprite* field : {left, right}) {
        colourElement(field, 156 + a, 156 + b, 0);
        world_.layer->addChild(field, st.elementZOrder, kTagField);
        colourFieldIfNight(field);
        field->setScale(kFieldBirthScaleX, kFieldBirthScaleY);
    }
    left->setAnchorPoint({1, 0});
    left->setFlippedX(true);
    right->setAnchorPoint({0, 0});
    left->setPosition(st.leftFieldEmitPoint);
    right->setPosition(st.rightFieldEmitPoint);
    bgFieldAction(left, 1, Side::Left);
    bgFieldAction(right, 1, Side::Right);
    st.lastLeftField = left;
    st.lastRightField = right;
}

// --- Travels ---------------------------------------------------------------------------------

namespace {
// x of a travel's end beyond the left or right edge; nothing for a side that is neither.
bool sideTarget(Side side, float beyond, float& x) {
    switch (side) {
        case Side::Left: x = -beyond; return true;
        case Side::Right: x = screenSize.width + beyond; return true;
    }
    return false;
}
}  // namespace

void Landscape::bgMeadowAction(Sprite* sprite, float, Side side, float off) {
    const float w = sprite->getContentSize().width;
    float x = 0;
    if (!sideTarget(side, w + 30 * off, x)) return;
    const float scale = 1.5f - off / 100;
    travel(world_, sprite, world_.elementTravelTime(), Vec2(x, st.elementTargetY), scale, scale, 3.5f);
}

void Landscape::bgMountainAction(Sprite* sprite, float factor, Side side) {
    const float w = sprite->getContentSize().width;
    float x = 0;
    if (!sideTarget(side, 14 * w, x)) return;
    const int steps = (100 - motion_->speed()) / 20;
    const float d = static_cast<float>(st.mountainBaseDuration) + static_cast<float>(steps) * factor;
    travel(world_, sprite, d, Vec2(x, st.mountainTargetY), 5, 5, 3.5f);
}

void Landscape::bgHouseAction(Sprite* sprite, float factor, Side side) {
    const float w = sprite->getContentSize().width;
    float x = 0;
    if (!sideTarget(side, 3 * w, x)) return;
    travel(world_, sprite, world_.elementTravelTime() * factor, Vec2(x, st.houseTargetY), 3.2f, 3.2f, 3);
}

void Landscape::bgTreeAction(Sprite* sprite, Side side, float off, float bonus, float factor) {
    const float w = sprite->getContentSize().width;
    float x = 0;
    if (!sideTarget(side, w + 24 * off, x)) return;
    const float scale = 2 + bonus - off / 100;
    travel(world_, sprite, world_.elementTravelTime() * factor, Vec2(x, st.elementTargetY), scale, scale, 4 * factor);
}

void Landscape::bgDesertAction(Sprite* sprite, Side side, float off, float factor) {
    const float w = sprite->getContentSize().width;
    float x = 0;
    if (!sideTarget(side, w + 20 * off, x)) return;
    // Cacti grow bigger than trees at the end of their travel, so the slim ones still read.
    const float scale = kDesertEndScale - off / 100;
    travel(world_, sprite, world_.elementTravelTime() * factor, Vec2(x, st.elementTargetY), scale, scale, 4);
}

void Landscape::bgFieldAction(Sprite* sprite, float factor, Side side) {
    const float w = sprite->getContentSize().width;
    float x = 0;
    if (!sideTarget(side, 0.7f * w, x)) return;
    travel(world_, sprite, world_.fieldTravelTime() * factor, Vec2(x, st.fieldTargetY), 4, 5.5f, 4);
}
