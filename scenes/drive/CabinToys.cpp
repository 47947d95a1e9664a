// The cabin's toys and mess: the rubber duck and the sponge from the glove box (dragged,
// dropped on the floor or back into the box, thrown out of an open window), the tree air
// freshener on its hook, the air vent blowing crumbs, and the bird's dropping on the glass.
#include <algorithm>
#include <cmath>

#include "app/Globals.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Ease.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "scenes/common/BaseScene.h"
#include "scenes/drive/CabinToys.h"
#include "scenes/drive/Cockpit.h"
#include "scenes/drive/DeviceFeedback.h"
#include "scenes/drive/DoorsWindows.h"
#include "scenes/drive/DriveConstants.h"
#include "scenes/drive/DriveSound.h"
#include "scenes/drive/MirrorsVisors.h"

using namespace engine;
using namespace drive;

namespace {
constexpr const char* kDuckSound = "car_duck.mp3";
constexpr const char* kTreeOffSound = "car_dorovix_baum_off.mp3";
constexpr const char* kTreeSwingSound = "car_tree_swing.mp3";
constexpr const char* kSpongeSound = "garage2_sponge_bubble.mp3";
constexpr const char* kBlowerSound = "car_air_blower.mp3";
constexpr const char* kDroppingSound = "car_shit.mp3";
constexpr const char* kCrumbPicture = "okruszek.png";
constexpr const char* kVentName1 = "air vent-Gain_125-04.mp3";
constexpr const char* kVentName2 = "air vent-Gain_124-05.mp3";
constexpr const char* kDroppingKey = "shitDraw";
constexpr const char* kCrumbKey = "pushCrumb";
constexpr const char* kBlowerKey = "playAirBlowerSound";

// A held toy is drawn this much bigger.
constexpr float kHeldScale = 1.15f;
// A toy back in the glove box.
constexpr float kBoxedScale = 0.9f;
// Above the glove box lid while held or on the floor; back under it in the box.
constexpr int kToyAboveZ = 1, kToyInBoxZ = 0;
// A sideways move faster than this, design units per move, throws a toy out of an open window.
constexpr float kFlick = 20;
constexpr float kThrowTime = 0.5f, kHomeTime = 0.2f, kFallTime = 0.4f;
// A toy falls to this many of its heights above the cockpit's lower edge, turning this far.
constexpr float kFloorHeights = 2.25f;
constexpr float kFallTurn = 90;
// The drop counts as into the box up to this many lid heights above the lid.
constexpr float kBoxReach = 3;
// Throw targets in the cockpit's frame (gameLayer units), landscape and portrait windows.
const Vec2 kSpongeLeft(-568, 480), kSpongeRight(1704, 640), kDuckLeft(-1704, 480), kDuckRight(1704, 640);
const Vec2 kSpongeLeftTall(-320, 852), kSpongeRightTall(960, 1136), kDuckLeftTall(-960, 852), kDuckRightTall(960, 1136);

// The tree comes off its hook after the finger pulled it this far, and goes back on at an
// upward move of more than this, design units.
constexpr float kTreePull = 10;
constexpr float kTreeHangTime = 0.2f, kTreeFallTime = 0.3f, kTreeFallRate = 2;
constexpr float kTreeFloorHeights = 1.6f;
constexpr int kTreeAboveZ = 2;
// A tap's swing about the hook: degrees out, back past the middle, a little out again (each
// leg in its own seconds); tagged, so a pull or a new tap ends it.
constexpr float kSwingOut = 14, kSwingBack = -10, kSwingSettle = 5;
constexpr float kSwingOutTime = 0.15f, kSwingBackTime = 0.3f, kSwingSettleTime = 0.22f, kSwingRestTime = 0.15f;
constexpr int kTreeSwingTag = 1501;

// The vent: the knob's travel time, the blower's repeat and the crumbs' rate, seconds.
constexpr float kKnobTravel = 0.5f, kBlowerRepeat = 5.8f, kCrumbInterval = 0.1f;
constexpr uint8_t kCrumbOpacity = 150;
constexpr int kCrumbZ = kCockpitZ + 1;
// A crumb flies for 0.8 to 1.4 s, up to 260 across and 160 to 380 down, growing as it comes
// towards the child, and fades out.
constexpr float kCrumbFlightMin = 0.8f, kCrumbFlightSpread = 0.6f;
constexpr float kCrumbDrift = 260, kCrumbFallMin = 160, kCrumbFallSpread = 220;
constexpr float kCrumbGrowth = 2.5f;

// One dropping in a hundred ticks.
constexpr uint32_t kDroppingOdds = 100, kDroppingHit = 2;
constexpr float kDroppingSpan = 0.5f, kDroppingMargin = 0.2f;

float frac() { return static_cast<float>(engine::randomFraction()); }
bool tallWindow() { return screenSize.width < screenSize.height; }
}  // namespace

void CabinToys::create(const DriveKit& kit, Layer* world, const DoorsWindows* doors, const MirrorsVisors* mirrors) {
    kit_ = kit;
    world_ = world;
    doors_ = doors;
    mirrors_ = mirrors;
}

// --- sounds ---------------------------------------------------------------------------------------

void CabinToys::playCarDuckSound() { kit_.sound->play(kDuckSound); }
void CabinToys::playDorovixBaumOffSound() { kit_.sound->play(kTreeOffSound); }
void CabinToys::playShitSplashSound() { kit_.sound->play(kDroppingSound); }

// --- duck and sponge ------------------------------------------------------------------------------

void CabinToys::spongeTouchBegan() {
    if (Sprite* s = kit_.cockpit->sponge.get()) s->setScale(kHeldScale);
    kit_.sound->play(kSpongeSound);
}

void CabinToys::duckTouchBegan() {
    Sprite* d = kit_.cockpit->duck.get();
    if (!d) return;
    playCarDuckSound();
    // A squeeze: the frames forward, then back.
    if (kit_.cockpit->duckAnimation)
        d->runAction(Sequence::create(
            {Animate::create(kit_.cockpit->duckAnimation), Animate::create(kit_.cockpit->duckAnimation)->reverse()}));
}

void CabinToys::spongeTouchMoved(const Vec2& gl, const Vec2& delta) {
    dragToy(kit_.cockpit->sponge.get(), gl, delta, tallWindow() ? kSpongeLeftTall : kSpongeLeft,
            tallWindow() ? kSpongeRightTall : kSpongeRight);
}

void CabinToys::duckTouchMoved(const Vec2& gl, const Vec2& delta) {
    dragToy(kit_.cockpit->duck.get(), gl, delta, tallWindow() ? kDuckLeftTall : kDuckLeft,
            tallWindow() ? kDuckRightTall : kDuckRight);
}

void CabinToys::spongeTouchEnded() { dropToy(kit_.cockpit->sponge.get(), kit_.cockpit->spongeStartPosition); }
void CabinToys::duckTouchEnded() { dropToy(kit_.cockpit->duck.get(), kit_.cockpit->duckStartPosition); }

void CabinToys::removeSponge() {
    if (Sprite* s = kit_.cockpit->sponge.get()) s->removeFromParent();
    kit_.cockpit->sponge.reset();
}

void CabinToys::removeDuck() {
    if (Sprite* d = kit_.cockpit->duck.get()) d->removeFromParent();
    kit_.cockpit->duck.reset();
}

void CabinToys::dragToy(Sprite* toy, const Vec2& gl, const Vec2& delta, const Vec2& leftTarget,
                        const Vec2& rightTarget) {
    if (!toy) return;
    const bool outLeft = delta.x < -kFlick && doors_->isLeftWindowOpen();
    const bool outRight = delta.x > kFlick && doors_->isRightWindowOpen();
    if (outLeft || outRight) {
        letGo();
        // The target is in the cockpit's frame; the toy flies there in its own parent's space.
        const Vec2 target =
            BaseScene::pointIn(toy->getParent(), world_->convertToWorldSpace(outLeft ? leftTarget : rightTarget));
        const bool isDuck = toy == kit_.cockpit->duck.get();
        toy->stopAllActions();
        toy->runAction(Sequence::create({MoveTo::create(kThrowTime, target), CallFunc::create([this, isDuck] {
                                             if (isDuck)
                                                 removeDuck();
                                             else
                                                 removeSponge();
                                         })}));
        return;
    }
    toy->setLocalZOrder(kToyAboveZ);
    toy->setPosition(BaseScene::pointIn(toy->getParent(), gl));
    toy->setScale(kHeldScale);
}

void CabinToys::dropToy(Sprite* toy, const Vec2& home) {
    if (!toy) return;
    const Vec2 p = toy->getPosition();
    const Rect lid = kit_.cockpit->gloveBoxLid->getBoundingBox();
    const bool overBox = mirrors_->isGloveBoxOpen() && p.x > lid.getMinX() && p.x < lid.getMaxX() &&
        p.y < lid.getMinY() + kBoxReach * lid.size.height;
    if (overBox) {
        toy->setLocalZOrder(kToyInBoxZ);
        toy->runAction(Spawn::create({MoveTo::create(kHomeTime, home), ScaleTo::create(kHomeTime, kBoxedScale)}));
        return;
    }
    toy->setLocalZOrder(kToyAboveZ);
    const float floorY = kFloorHeights * toy->getContentSize().height;
    const float turn = p.x < toy->getParent()->getContentSize().width / 2 ? -kFallTurn : kFallTurn;
    const float halfWidth = toy->getContentSize().width / 2;
    toy->runAction(Spawn::create({MoveTo::create(kFallTime, Vec2(landingX(p.x, halfWidth), floorY)),
                                  RotateBy::create(kFallTime, turn), ScaleTo::create(kFallTime, 1)}));
}

float CabinToys::landingX(float x, float halfWidth) const {
    const auto& b = spongeLandingBounds;
    // Two gaps on the floor: the driver's, between the left window button and the brake
    // pedal, and the passenger's, between the gear lever and the glove box's right edge (or the
    // right window button, whichever is nearer). The toy lies wholly inside where it fits.
    const float gaps[2][2] = {{b[0], b[1]}, {b[5], std::min(b[2], b[3])}};
    float best = x, bestDistance = -1;
    for (const auto& g : gaps) {
        const float from = g[0] + halfWidth, to = g[1] - halfWidth;
        if (from > to) continue;
        const float landed = std::clamp(x, from, to);
        const float distance = std::fabs(landed - x);
        if (bestDistance < 0 || distance < bestDistance) {
            best = landed;
            bestDistance = distance;
        }
    }
    return best;
}

void CabinToys::initSpongePoints() {
    // Every control's edge in the cockpit's own space, where the toys lie.
    auto xIn = [this](Node* n, float fraction) {
        const Rect box = n->getBoundingBox();
        const Vec2 world =
            n->getParent()->convertToWorldSpace(Vec2(box.getMinX() + fraction * box.size.width, box.getMidY()));
        return kit_.cockpit->cockpitBase->convertToNodeSpace(world).x;
    };
    spongeLandingBounds = {xIn(kit_.cockpit->leftWindowButton, 1),  xIn(kit_.cockpit->brakePedal, -0.5f),
                           xIn(kit_.cockpit->rightWindowButton, 0), xIn(kit_.cockpit->gloveBoxLid, 1),
                           xIn(kit_.cockpit->gearLever, 0),         xIn(kit_.cockpit->gearLever, 1)};
}

// --- tree freshener -----------------------------------------------------------------------------

void CabinToys::treeFreshenerTouchBegan(const Vec2& gl) {
    treeTouchStart = gl;
    Sprite* tree = kit_.cockpit->treeFreshener;
    tree->stopActionByTag(kTreeSwingTag);
    tree->setRotation(0);
    Action* swing =
        Sequence::create({RotateTo::create(kSwingOutTime, kSwingOut), RotateTo::create(kSwingBackTime, kSwingBack),
                          RotateTo::create(kSwingSettleTime, kSwingSettle), RotateTo::create(kSwingRestTime, 0)});
    swing->setTag(kTreeSwingTag);
    tree->runAction(swing);
    kit_.sound->play(kTreeSwingSound);
}

bool CabinToys::treeSwinging() const {
    Sprite* tree = kit_.cockpit->treeFreshener;
    return tree && tree->getActionByTag(kTreeSwingTag);
}

void CabinToys::treeFreshenerTouchMoved(const Vec2& gl, const Vec2& delta) {
    Node* parent = kit_.cockpit->treeFreshener->getParent();
    if (!treeDetached) {
        // Pulled far enough from where the finger took it, it comes off the hook.
        if (std::fabs(gl.x - treeTouchStart.x) <= kTreePull && std::fabs(gl.y - treeTouchStart.y) <= kTreePull) return;
        kit_.cockpit->treeFreshener->stopAllActions();
        kit_.cockpit->treeFreshener->setRotation(0);
        kit_.cockpit->treeFreshener->setScale(kHeldScale);
        kit_.cockpit->treeFreshener->setPosition(BaseScene::pointIn(parent, gl));
        treeDetached = true;
        playDorovixBaumOffSound();
        return;
    }
    if (delta.y > kTreePull) {
        // Flicked upward: back on its hook.
        kit_.cockpit->treeFreshener->stopAllActions();
        kit_.cockpit->treeFreshener->setRotation(0);
        kit_.cockpit->treeFreshener->setLocalZOrder(0);
        kit_.cockpit->treeFreshener->runAction(
            Spawn::create({MoveTo::create(kTreeHangTime, kit_.cockpit->treeFreshenerStartPosition),
                           ScaleTo::create(kTreeHangTime, 1)}));
        letGo();
        treeDetached = false;
        return;
    }
    kit_.cockpit->treeFreshener->stopAllActions();
    kit_.cockpit->treeFreshener->setRotation(0);
    kit_.cockpit->treeFreshener->setScale(kHeldScale);
    kit_.cockpit->treeFreshener->setPosition(BaseScene::pointIn(parent, gl));
}

void CabinToys::treeFreshenerTouchEnded() {
    if (!treeDetached) return;
    kit_.cockpit->treeFreshener->setLocalZOrder(kTreeAboveZ);
    const Vec2 floor(kit_.cockpit->treeFreshener->getPositionX(),
                     kTreeFloorHeights * kit_.cockpit->treeFreshener->getContentSize().height);
    kit_.cockpit->treeFreshener->runAction(Spawn::create(
        {EaseIn::create(MoveTo::create(kTreeFallTime, floor), kTreeFallRate), ScaleTo::create(kTreeFallTime, 1)}));
}

// --- air vent --------------------------------------------------------------------------------------------

void CabinToys::airVentKnobTouched() {
    const float travel = kit_.cockpit->airVent->getContentSize().height;
    if (ventOpen) {
        kit_.cockpit->airVentKnob->runAction(Sequence::create(
            {MoveBy::create(kKnobTravel, Vec2(0, -travel)), CallFunc::create([this] { changeAirTexture(); })}));
        AudioEngine::get().stopEffect(airBlowerSoundId);
        kit_.host->unschedule(kCrumbKey);
        kit_.host->unschedule(kBlowerKey);
    } else {
        kit_.cockpit->airVentKnob->runAction(Sequence::create(
            {MoveBy::create(kKnobTravel, Vec2(0, travel)), CallFunc::create([this] { changeAirTexture(); })}));
    }
    ventOpen = !ventOpen;
    kit_.feedback->playObjectNameSound(kVentName1, kVentName2);
    kit_.feedback->TinedEffect(kit_.cockpit->airVentKnob);
}

void CabinToys::changeAirTexture() {
    if (!ventOpen) {
        if (kit_.cockpit->airVentClosedTexture) kit_.cockpit->airVent->setTexture(kit_.cockpit->airVentClosedTexture);
        return;
    }
    playAirBlowerSound(0);
    kit_.host->schedule([this](float dt) { playAirBlowerSound(dt); }, kBlowerRepeat, kBlowerKey);
    if (kit_.cockpit->airVentOpenTexture) kit_.cockpit->airVent->setTexture(kit_.cockpit->airVentOpenTexture);
    kit_.host->schedule([this](float dt) { pushCrumb(dt); }, kCrumbInterval, kCrumbKey);
}

void CabinToys::playAirBlowerSound(float) {
    airBlowerSoundId = AudioEngine::get().playEffect(kBlowerSound, false, 1.0f, 0.0f, 1.0f);
}

void CabinToys::pushCrumb(float) {
    Sprite* crumb = Sprite::create(kCrumbPicture);
    if (!crumb) return;
    const Rect vent = kit_.cockpit->airVent->getBoundingBox();
    const Vec2 world = kit_.cockpit->airVent->getParent()->convertToWorldSpace(
        Vec2(vent.getMinX() + frac() * vent.size.width, vent.getMidY()));
    crumb->setPosition(world_->convertToNodeSpace(world));
    crumb->setOpacity(kCrumbOpacity);
    world_->addChild(crumb, kCrumbZ);
    const float flight = kCrumbFlightMin + frac() * kCrumbFlightSpread;
    const Vec2 drift((frac() * 2 - 1) * kCrumbDrift, -(kCrumbFallMin + frac() * kCrumbFallSpread));
    crumb->runAction(
        Sequence::create({Spawn::create({EaseIn::create(MoveBy::create(flight, drift), kTreeFallRate),
                                         ScaleTo::create(flight, kCrumbGrowth),
                                         RotateBy::create(flight, (frac() * 2 - 1) * 360), FadeOut::create(flight)}),
                          CallFuncN::create([this](Node* n) { removeCrumb(n); })}));
}

void CabinToys::removeCrumb(Node* crumb) {
    if (crumb) crumb->removeFromParent();
}

// --- bird dropping -----------------------------------------------------------------------------------

void CabinToys::shitDraw(float) {
    if (engine::arc4random() % kDroppingOdds != kDroppingHit) return;
    const Size glass = kit_.cockpit->windscreen->getContentSize();
    const float x = frac() * kDroppingSpan * glass.width + kDroppingMargin * glass.width;
    const float y = frac() * kDroppingSpan * glass.height + kDroppingMargin * glass.height;
    kit_.cockpit->birdDropping->setPosition(x, y);
    kit_.cockpit->birdDropping->setOpacity(255);
    kit_.cockpit->birdDropping->setVisible(true);
    droppingOnScreen = true;
    kit_.host->unschedule(kDroppingKey);
    playShitSplashSound();
}
