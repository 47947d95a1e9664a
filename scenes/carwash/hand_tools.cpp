// The sponge, the towel and the wiper in the child's hand: foam from a wet sponge or towel, a
// splash from a dry one, the dip in the bucket, the wiper's erasing pass under the finger with
// its sound, and every tool's flight home to the shelf.
#include <cmath>
#include <cstdlib>

#include "app/Globals.h"
#include "bridge/HelperClass.h"
#include "engine/actions/Actions.h"
#include "scenes/carwash/CarWashScene.h"
#include "scenes/carwash/carwash_constants.h"

using namespace engine;
using namespace carwash;

namespace {
// The flight home's two control points (view units).
const Vec2 kFlightControl1(568, 128), kFlightControl2(227.2f, 320);
// The wiper turns blade down when taken, in this time.
constexpr float kWiperTurn = 180, kWiperTurnTime = 0.3f;
// Hand foam at most once in this many engine milliseconds; a dry tool's splash.
constexpr int64_t kFoamThrottleMs = 100;
constexpr int64_t kSplashThrottleMs = 3;
// A move of more than this many units (|dx| + |dy|) is a wipe that may sound.
constexpr float kWipeSoundMove = 5;
}  // namespace

bool CarWashScene::carInBay() const {
    return bottomDirtLayer && bottomDirtLayer->isVisible() && carLayer->getNumberOfRunningActions() == 0;
}

void CarWashScene::flyHome(Sprite* tool, const Vec2& home, FiniteTimeAction* turn, std::vector<FiniteTimeAction*> then) {
    const BezierConfig curve{home, viewPoint(kFlightControl1.x, kFlightControl1.y),
                             viewPoint(kFlightControl2.x, kFlightControl2.y)};
    // Every tool rests upright: the turn ends at a whole number of turns, and the angle is set
    // back to 0 on arrival so that a flight begun part-turned (or many flights) never leaves it
    // tilted or its angle growing without end.
    std::vector<FiniteTimeAction*> steps{
        Spawn::create({BezierTo::create(kFlightTime, curve), turn, ScaleTo::create(kFlightTime, 1)}),
        CallFunc::create([tool] { tool->setRotation(0); })};
    steps.insert(steps.end(), then.begin(), then.end());
    tool->runAction(Sequence::create(steps));
}

// --- Sponge and towel ------------------------------------------------------------------------

void CarWashScene::takeTowel(const Vec2& p) {
    playSceneEffect(kClothSound);
    towel->setTexture(kTowelHeld);
    towel->setPosition(p);
}

void CarWashScene::rubTool(Sprite* tool, const Vec2& p) {
    // No car standing in the bay (it is driving, or the bay is empty): nothing to foam.
    if (carInBay() && isBubbleInTheCar(p)) {
        const int64_t now = HelperClass::getInstance()->getCurrentTime1();
        if (now - lastBubbleTime <= kFoamThrottleMs) return;
        if (bubbleCount > kMaxBubbles - 1) {
            lastBubbleTime = now;
            populateExistingBubble(tool->getPosition());
        } else if (tool->getScale() > 1) {
            lastBubbleTime = now;
            populateBubble(tool->getPosition());
        } else if (now - lastDropsTime > kSplashThrottleMs) {
            // A dry tool makes no foam: the bucket splashes, as if to say "dip me first".
            lastDropsTime = now;
            animateBucketWaterDots(false);
        }
        return;
    }
    if (isTouchObject(bucket, tool->getPosition()) && bucketTakesDip()) dipTool(tool);
}

void CarWashScene::releaseTool(Sprite* tool) {
    // A dip still swelling the tool stops: the flight shrinks it back to dry.
    tool->stopAllActions();
    const bool isTowel = tool == towel;
    std::vector<FiniteTimeAction*> then{CallFunc::create([this, tool] { setZorderOfObject(tool, 0, false); })};
    if (isTowel) then.push_back(CallFunc::create([this] { setTextureOfObject(towel, kTowelHanging); }));
    flyHome(tool, isTowel ? towelHome : spongeHome, RotateBy::create(kFlightTime, kToolSpin), then);
}

// --- The wiper -------------------------------------------------------------------------------

void CarWashScene::takeWiper() {
    unschedule(kUpdateWiperKey);
    schedule([this](float dt) { updateWiper(dt); }, kUpdateWiperKey);
    // The twin draws in the dirt layers' own coordinates, right under the wiper.
    wiperEraser->stopAllActions();
    wiperEraser->setPosition(wiper->getPosition() - Vec2(GameLayerPositionX, GameLayerPositionY));
    for (Sprite* w : {wiper, wiperEraser}) w->runAction(RotateTo::create(kWiperTurnTime, kWiperTurn));
}

void CarWashScene::moveWiper(const Vec2& p, const Vec2& delta) {
    wiperEraser->setPosition(p - Vec2(GameLayerPositionX, GameLayerPositionY));
    if (std::abs(delta.x) + std::abs(delta.y) > kWipeSoundMove) checkCanPlayWiperSound();
}

void CarWashScene::updateWiper(float) {
    erasingPass(wiperEraser);
    checkBubblesCollisionWiper();
}

void CarWashScene::checkCanPlayWiperSound() {
    const int64_t t = HelperClass::getInstance()->getCurrentTime();
    // A wall clock set back would otherwise silence the wiper for as long as it jumped: the
    // last sound counts from the new time.
    if (lastWiperSoundTime > t) lastWiperSoundTime = t;
    if (lastWiperSoundTime >= t) return;
    if (!carInBay() || !isBubbleInTheCar(wiper->getPosition())) return;
    playSceneEffect(kWiperSound);
    lastWiperSoundTime = t;
}

void CarWashScene::releaseWiper() {
    unschedule(kUpdateWiperKey);
    lastTouchTime = HelperClass::getInstance()->getCurrentTime();
    countPercentageTransparent();
    for (Sprite* w : {wiper, wiperEraser}) w->stopAllActions();
    flyHome(wiper, wiperHome, RotateTo::create(kFlightTime, 0),
            {CallFunc::create([this] { setZorderOfObject(wiper, 0, false); })});
    flyHome(wiperEraser, wiperHome, RotateTo::create(kFlightTime, 0), {});
}
