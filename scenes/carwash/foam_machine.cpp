// The foam on the car (its puffs, their reuse past 120, popping and clearing) and the brush
// machine's two runs: soaping left to right, washing right to left with the erasing pass.
#include <cmath>

#include "app/Globals.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Ease.h"
#include "engine/core/Clock.h"
#include "scenes/carwash/CarWashScene.h"
#include "scenes/carwash/carwash_constants.h"

using namespace engine;
using namespace carwash;

namespace {
// One random bit picks the row and another the column, so the four pictures are equally likely.
constexpr const char* kPuffImages[2][2] = {{"garaz2_mycie_piana1.png", "garaz2_mycie_piana2.png"},
                                           {"garaz2_mycie_piana1_czerwona.png", "garaz2_mycie_piana2_czerwona.png"}};
constexpr float kPuffGrowTime = 0.3f, kPuffGrowRate = 2;
constexpr float kPuffMinScale = 1.6f, kPuffScaleRange = 0.4f;
constexpr float kPuffPopTime = 0.2f;
// The draw is random % 154 + 101, so it runs from 101 to 254: never quite opaque, and within the
// eight bits of an opacity.
constexpr uint32_t kPuffMinOpacity = 101, kPuffOpacityRange = 154;
constexpr float kMachineStepTime = 1;     // down to a stop, and up again
constexpr float kMachineSweepTime = 4;    // from one stop to the other
// Ten loops of 0.4 s match the 4 s sweep. A Spawn lasts as long as its longest part, so changing
// only one of the two would hold the machine at its stop or stop the brush early.
constexpr unsigned int kBrushLoops = 10;  // 0.4 s each: the whole sweep
constexpr float kMachineUpdateInterval = 0.05f;
constexpr int kFoamTries = 6;
}  // namespace

void CarWashScene::playGarage2WasherInSound() { playSceneEffect(kWasherInSound); }
void CarWashScene::playGarage2WasherSound() { playSceneEffect(kWasherSound); }
void CarWashScene::playGarage2WasherOutSound() { playSceneEffect(kWasherOutSound); }
void CarWashScene::playGarage2WasherSoapingSound() { playSceneEffect(kWasherSoapingSound); }

// --- Foam ------------------------------------------------------------------------------------

void CarWashScene::populateBubble(const Vec2& p) {
    // erasingPass lets the mud come off only while this count is above zero, so the first puff is
    // what opens the bottom layer to the erasers.
    bubbleCount += 1;
    const uint32_t a = engine::arc4random();
    const uint32_t c = engine::arc4random() & 1;
    Sprite* tool = liveHeldTool();
    // The machine's foam also comes through here; it adds this sound only if a sponge or towel is
    // in the hand at that moment.
    if (tool && (tool->getName() == kSpongeName || tool->getName() == kTowelName)) playSceneEffect(kSpongeBubbleSound);
    Sprite* puff = Sprite::create(kPuffImages[a & 1][c]);
    puff->setRotation(static_cast<float>(engine::arc4random() % 359 + 1));
    puff->setPosition(p);
    puff->setScale(0);
    puff->setTag(kPuffLive);
    addChild(puff, 0);
    puff->setOpacity(static_cast<uint8_t>(engine::arc4random() % kPuffOpacityRange + kPuffMinOpacity));
    const float size = static_cast<float>(kPuffMinScale + kPuffScaleRange * engine::randomFraction());
    // While this growth runs the puff has a running action, so popBubblesIn passes over it for its
    // first 0.3 s.
    puff->runAction(EaseOut::create(ScaleTo::create(kPuffGrowTime, size), kPuffGrowRate));
    bubbles.push_back(puff);
}

void CarWashScene::populateExistingBubble(const Vec2& p) {
    // The list is reused as a ring, oldest puff first: a count of 120 gives index 0, 121 gives 1,
    // and 240 gives 0 again.
    const size_t i = static_cast<size_t>(bubbleCount % kMaxBubbles);
    // If the list is shorter than the count implies, nothing moves, no sound plays and the count
    // stays as it was.
    if (i >= bubbles.size()) return;
    Sprite* puff = bubbles[i];
    puff->setPosition(p);
    puff->setVisible(true);
    playSceneEffect((engine::arc4random() & 1) == 1 ? kBubbleSound2 : kBubbleSound1);
    bubbleCount += 1;
}

void CarWashScene::addFoam(const Vec2& p) {
    // A count of 119 still creates the 120th puff; from 120 on, old ones are moved. The count
    // keeps rising past 120, so reuse lasts until removeAllBubbles sets it to zero.
    if (bubbleCount > kMaxBubbles - 1) populateExistingBubble(p);
    else populateBubble(p);
}

bool CarWashScene::isBubbleInTheCar(const Vec2& p) const {
    for (Sprite* area : carHitAreas)
        if (isTouchObject(area, p)) return true;
    return false;
}

void CarWashScene::removeAllBubbles() {
    bubbleCount = 0;
    for (Sprite* puff : bubbles) {
        // A pop in progress holds a bare pointer to its puff, so its actions end before the puff
        // leaves the scene; the list is emptied last for the same reason.
        puff->stopAllActions();
        puff->setVisible(false);
        puff->removeFromParentAndCleanup(true);
    }
    bubbles.clear();
}

void CarWashScene::removeBubble(Node* puff) { hideSprite2(puff); }

// Runs on every tick of a washing or wiping pass, so a puff skipped while growing can still be
// popped on a later tick if the tool is over it then.
void CarWashScene::popBubblesIn(const Rect& box) {
    for (Sprite* puff : bubbles) {
        if (puff->getTag() != kPuffLive || !puff->isVisible() || puff->getNumberOfRunningActions() > 0) continue;
        // The puff's position decides, not its picture: one that merely overlaps the box at its
        // rim stays.
        if (!box.containsPoint(puff->getPosition())) continue;
        // The tag changes before the shrinking starts, so later ticks cannot pop the same puff
        // twice.
        puff->setTag(kPuffPopped);
        puff->runAction(Sequence::create(
            {ScaleTo::create(kPuffPopTime, 0), CallFunc::create([this, puff] { removeBubble(puff); })}));
    }
}

void CarWashScene::checkBubblesCollisionWasher() { popBubblesIn(washer->getBoundingBox()); }
void CarWashScene::checkBubblesCollisionWiper() { popBubblesIn(wiper->getBoundingBox()); }

// --- The soaping run -------------------------------------------------------------------------

void CarWashScene::startSoaping() {
    washer->stopAllActions();
    washer->setPosition(washerLeftPoint.x, washerLeftPoint.y + kWasherParkedRise);
    // The run takes 6 s: 1 s down, 4 s across, 1 s up. The foam timer starts and stops around the
    // sweep alone, and the button turns idle only once the machine is back out of sight.
    washer->runAction(Sequence::create({
        CallFunc::create([this] { playGarage2WasherInSound(); }),
        MoveTo::create(kMachineStepTime, washerLeftPoint),
        Spawn::create({CallFunc::create([this] { playGarage2WasherSoapingSound(); }),
                       MoveTo::create(kMachineSweepTime, washerRightPoint),
                       CallFunc::create([this] { startUpdatingSoap(); }),
                       Repeat::create(Animate::create(brushAnimation), kBrushLoops)}),
        CallFunc::create([this] { stopUpdatingSoap(); }),
        CallFunc::create([this] { playGarage2WasherOutSound(); }),
        MoveTo::create(kMachineStepTime, Vec2(washerRightPoint.x, washerRightPoint.y + kWasherParkedRise)),
        CallFunc::create([this] { setTextureOfObject(soapButton, kSoapButtonOff); }),
        CallFunc::create([this] { setTagOfObject(soapButton, kButtonIdle); }),
    }));
}

void CarWashScene::startUpdatingSoap() {
    unschedule(kUpdateSoapingKey);
    schedule([this](float dt) { updateSoaping(dt); }, kMachineUpdateInterval, kUpdateSoapingKey);
}

void CarWashScene::stopUpdatingSoap() { unschedule(kUpdateSoapingKey); }

void CarWashScene::updateSoaping(float) {
    const float x = washer->getPositionX();
    // Half the scaled height is taken off the position, which counts on the washer being anchored
    // at its middle. At y 500, height 400 and scale 1, the edge is at 300.
    const float lowerEdge = washer->getPositionY() - 0.5f * washer->getContentSize().height * washer->getScaleY();
    const float carHeight = carBody->getContentSize().height * carBody->getScaleY();
    // Each tick leaves at most one puff, at the first random height that hits the car; six misses
    // leave none. A 4 s sweep at 0.05 s has about 80 ticks, so a single run from no foam stays
    // below the limit of 120.
    for (int i = 0; i < kFoamTries; ++i) {
        const Vec2 p(x, lowerEdge + std::floor(static_cast<float>(engine::randomFraction()) * carHeight));
        if (isBubbleInTheCar(p)) {
            addFoam(p);
            return;
        }
    }
}

// --- The washing run -------------------------------------------------------------------------

void CarWashScene::startWasher() {
    // The erasing timer covers the descent and the rise as well as the sweep, and ends in
    // setWasherButtonStartFrame.
    unschedule(kUpdateScratchKey);
    schedule([this](float dt) { updateScratch(dt); }, kMachineUpdateInterval, kUpdateScratchKey);
    const Vec2 start(washerRightPoint.x, washerRightPoint.y + kWasherParkedRise);
    const Vec2 end(washerLeftPoint.x, washerLeftPoint.y + kWasherParkedRise);
    washer->stopAllActions();
    washer->setPosition(start);
    washer->runAction(Sequence::create({
        CallFunc::create([this] { playGarage2WasherInSound(); }),
        MoveTo::create(kMachineStepTime, washerRightPoint),
        Spawn::create({MoveTo::create(kMachineSweepTime, washerLeftPoint),
                       CallFunc::create([this] { playGarage2WasherSound(); }),
                       Repeat::create(Animate::create(brushAnimation)->reverse(), kBrushLoops)}),
        CallFunc::create([this] { playGarage2WasherOutSound(); }),
        MoveTo::create(kMachineStepTime, end),
        CallFunc::create([this] { setWasherButtonStartFrame(); }),
        CallFunc::create([this] { setGarage2OilNotSpilled(); }),
    }));
    // The twin draws in the layers' own coordinates, whose origin shows where the car layer
    // rests: it follows the same path shifted by that corner, so the dirt goes under the brush
    // on wide and tall screens too.
    const Vec2 layerCorner(GameLayerPositionX, GameLayerPositionY);
    washerEraser->stopAllActions();
    washerEraser->setPosition(start - layerCorner);
    // These three times must stay equal to those of the washer's own moves, or the erased strip
    // would drift away from the brush.
    washerEraser->runAction(Sequence::create({MoveTo::create(kMachineStepTime, washerRightPoint - layerCorner),
                                              MoveTo::create(kMachineSweepTime, washerLeftPoint - layerCorner),
                                              MoveTo::create(kMachineStepTime, end - layerCorner)}));
}

void CarWashScene::setWasherButtonStartFrame() {
    // The dirt is judged once, at the end of the run. The foam then goes even if the car is still
    // dirty, which sets the count to zero: the mud needs fresh foam before another run can take
    // more of it.
    countPercentageTransparent();
    removeAllBubbles();
    unschedule(kUpdateScratchKey);
    setTextureOfObject(washerButton, kWasherButtonOff);
    setTagOfObject(washerButton, kButtonIdle);
}

// While this flag is set, makeCarDirty does nothing and createScratchLayerOil keeps an existing
// oil layer; clearing it lets the next spill build a new one.
void CarWashScene::setGarage2OilNotSpilled() { oilSpilled = false; }
