// Which touch reaches what in the garage: the rows in their order of priority (home,
// bonnet down, bonnet up, dipstick, then each cap and its bottle), and the held cap or
// bottle following the finger until it is screwed on, poured or let go.
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "scenes/garage/GarageScene.h"

using namespace engine;

namespace {
constexpr float kBonnetLock = 0.2f;
constexpr float kHomeFlight = 0.5f;
constexpr float kDipstickHold = 1.0f;
constexpr int kHeldCapZ = 3;
constexpr int kHeldBottleZ = 2;
constexpr int kRestingZ = 1;
constexpr const char* kCapRows[4] = {"cap0", "cap1", "cap2", "cap3"};
constexpr const char* kUnscrewRows[4] = {"unscrewCap0", "unscrewCap1", "unscrewCap2", "unscrewCap3"};
constexpr const char* kBottleRows[4] = {"bottle0", "bottle1", "bottle2", "bottle3"};
}  // namespace

void GarageScene::onTouchesBegan(const std::vector<Touch*>& touches, Event*) {
    // Read before the router runs, since the router may fill heldObject from this very touch. Only
    // a change from empty to held records a finger, so a second finger landing during a drag
    // leaves holdingFinger as it was. The last touch is taken because that is the one the router
    // uses.
    const bool wasHeld = static_cast<bool>(heldObject);
    router.touchesBegan(touches);
    if (!wasHeld && heldObject && !touches.empty()) holdingFinger = touches.back()->getID();
}

void GarageScene::onTouchesMoved(const std::vector<Touch*>& touches, Event*) {
    // The held cap or bottle follows the finger that took it, never another one sliding
    // elsewhere on the glass.
    router.touchesMovedOf(touches, holdingFinger);
}

void GarageScene::onTouchesEnded(const std::vector<Touch*>& touches, Event*) { router.touchesEnded(touches); }

bool GarageScene::takesTouches() const { return !leaving && !heldObject; }

bool GarageScene::capCanUnscrew(int i, const Vec2& gl) const {
    // The tag alone does not show that the cap has come to rest: screwCap sets kCapOn at once,
    // while the cap still has 0.2 s of moving and 1 s of turning before it. That is why isFree is
    // asked as well.
    return bonnetOpen && hitAtGL(caps[i], gl) && caps[i]->getTag() == kCapOn && isFree(caps[i]);
}

bool GarageScene::capCanBeTaken(int i, const Vec2& gl) const {
    if (!bonnetOpen || !hitAtGL(caps[i], gl)) return false;
    // unscrewCap sets kCapOff before the cap turns and flies, so that tag needs isFree too. A
    // pulse is a single RepeatForever that does not end by itself, hence the count of exactly 1
    // for a pulsing cap.
    const int tag = caps[i]->getTag();
    // A pulsing cap is taken only while its pulse is all it does.
    return (tag == kCapOff && isFree(caps[i])) || (tag == kCapPulsing && caps[i]->getNumberOfRunningActions() == 1);
}

bool GarageScene::bottleCanBeTaken(int i, const Vec2& gl) const {
    // A hit on the cap turns the bottle down even when the cap itself cannot be taken at that
    // moment, for instance while it is still turning.
    if (bonnetOpen && hitAtGL(caps[i], gl)) return false;
    // A pulsing bottle is running an action, so pulsingBottleIndex is what keeps it takeable. A
    // bottle flying home lost that marker in takeBottle and has to pass isFree. The tag shuts out
    // a bottle that is pouring.
    return hitAtGL(bottles[i], gl) && (isFree(bottles[i]) || i == pulsingBottleIndex) && bottles[i]->getTag() == kBottleIdle;
}

std::vector<DeviceRow> GarageScene::touchRows() {
    std::vector<DeviceRow> rows;
    rows.push_back({.name = "homeButton",
                    .hit = [this](const Vec2& gl) { return takesTouches() && hitAtGL(homeButton, gl) && isFree(homeButton); },
                    .start = [this](const Vec2&) { leaveScene(true); }});
    rows.push_back({.name = "openBonnet",
                    .hit =
                        [this](const Vec2& gl) {
                            // A bottle keeps kBottlePouring until CompletePlyn, which comes after
                            // its 1 s flight back, so the bonnet cannot be closed during that
                            // flight either.
                            bool nonePours = true;
                            for (Sprite* b : bottles) nonePours = nonePours && b->getTag() == kBottleIdle;
                            return takesTouches() && bonnetOpen && nonePours && hitAtGL(openBonnet, gl) && isFree(openBonnet);
                        },
                    .start = [this](const Vec2&) { closeBonnet(); }});
    rows.push_back({.name = "closedBonnet",
                    .hit = [this](const Vec2& gl) { return takesTouches() && !bonnetOpen && hitAtGL(closedBonnet, gl) && isFree(closedBonnet); },
                    .start = [this](const Vec2&) { raiseBonnet(); }});
    rows.push_back({.name = "dipstick",
                    .hit = [this](const Vec2& gl) { return takesTouches() && bonnetOpen && hitAtGL(dipstick, gl) && isFree(dipstick); },
                    .start = [this](const Vec2&) { pullDipstick(); }});
    for (int i = 0; i < 4; ++i) {
        // The unscrew row and the cap row cannot both match one touch: the first needs kCapOn, the
        // second kCapOff or kCapPulsing.
        rows.push_back({.name = kUnscrewRows[i],
                        .hit = [this, i](const Vec2& gl) { return takesTouches() && capCanUnscrew(i, gl); },
                        .start = [this, i](const Vec2&) { unscrewCap(i); }});
        rows.push_back({.name = kCapRows[i],
                        .hit = [this, i](const Vec2& gl) { return takesTouches() && capCanBeTaken(i, gl); },
                        .holds = [this, i]() -> Node* { return caps[i]; },
                        .start = [this, i](const Vec2&) { takeCap(i); },
                        .move = [this, i](const Vec2& gl, const Vec2&) { capMoved(i, gl); },
                        .lift = [this, i] { capLifted(i); }});
        rows.push_back({.name = kBottleRows[i],
                        .hit = [this, i](const Vec2& gl) { return takesTouches() && bottleCanBeTaken(i, gl); },
                        .holds = [this, i]() -> Node* { return bottles[i]; },
                        .start = [this, i](const Vec2&) { takeBottle(i); },
                        .move = [this, i](const Vec2& gl, const Vec2&) { bottleMoved(i, gl); },
                        .lift = [this, i] { bottleLifted(i); }});
    }
    return rows;
}

// --- bonnet and dipstick --------------------------------------------------------------------

void GarageScene::closeBonnet() {
    setToucheOff(kBonnetLock);
    bonnetOpen = false;
    closedBonnet->setScaleY(1);
    playEffect("car_engine_flap_close.mp3");
}

void GarageScene::raiseBonnet() {
    setToucheOff(kBonnetLock);
    bonnetOpen = true;
    closedBonnet->setScaleY(0);
    playEffect("car_engine_flap.mp3");
}

void GarageScene::pullDipstick() {
    // The reading is chosen when the pull starts. If the oil finishes pouring while the dipstick
    // is out, the full reading shows only on the next pull.
    Animation* reading = oilRefilled ? dipstickFullAnimation : dipstickLowAnimation;
    Animate* out = Animate::create(reading);
    dipstick->runAction(Sequence::create({out, DelayTime::create(kDipstickHold), out->reverse()}));
    playEffect("car_bonet.mp3");
}

// --- the held cap or bottle ------------------------------------------------------------------

void GarageScene::takeCap(int i) {
    Sprite* cap = caps[i];
    // The tag goes back to kCapOff because capMoved screws on only a cap with that tag and
    // guideNext passes over others. That the fluid was poured is still known from pouredSinceOff.
    // The scale is reset since the pulse can stop anywhere between 1 and 1.1, and the bounding box
    // used by capMoved grows with it.
    if (cap->getTag() == kCapPulsing) {
        cap->setTag(kCapOff);
        cap->stopAllActions();
        cap->setScale(1);
    }
    cap->setGlobalZOrder(kHeldCapZ);
    heldCapIndex = i;
}

void GarageScene::takeBottle(int i) {
    Sprite* bottle = bottles[i];
    // Clearing the marker lets guideNext choose another bottle; it starts no bottle pulse while
    // the marker is set.
    if (i == pulsingBottleIndex) pulsingBottleIndex = -1;
    bottle->stopAllActions();
    bottle->setScale(1);
    bottle->setGlobalZOrder(kHeldBottleZ);
    heldBottleIndex = i;
}

void GarageScene::dragHeld(Sprite* sprite, const Vec2& gl) {
    Node* parent = sprite->getParent();
    // Caps are placed in engineLayer and bottles in the scene, so the same finger point gives
    // different positions for the two.
    sprite->setPosition(parent ? parent->convertToNodeSpace(gl) : gl);
}

void GarageScene::capMoved(int i, const Vec2& gl) {
    Sprite* cap = caps[i];
    dragHeld(cap, gl);
    // Only its own reservoir takes a cap back, and not while its bottle pours into it.
    if (bonnetOpen && cap->getBoundingBox().containsPoint(reservoirPoints[i]) && isFree(cap) &&
        bottles[i]->getTag() == kBottleIdle && cap->getTag() == kCapOff) {
        // From here the cap moves by its own actions, so the hold has to end or the next touch
        // move would drag it away from the reservoir.
        screwCap(i);
        heldCapIndex = -1;
        router.letGo();
    }
}

void GarageScene::bottleMoved(int i, const Vec2& gl) {
    Sprite* bottle = bottles[i];
    dragHeld(bottle, gl);
    // Only into its own reservoir, and only while that one's cap is off.
    const int capTag = caps[i]->getTag();
    // The bottle's box is in scene space, hence reservoirInScene here where capMoved compares with
    // the bare reservoirPoints. A pulsing cap counts as off, so a fluid can be poured again before
    // its cap goes back.
    if (bonnetOpen && bottle->getBoundingBox().containsPoint(reservoirInScene(i)) && isFree(bottle) &&
        (capTag == kCapOff || capTag == kCapPulsing) && bottle->getTag() == kBottleIdle) {
        // pourBottle tags the bottle as pouring before guideNext runs below. With caps 1 and 2
        // resting off and bottle 1 just tipped, guideNext passes over 1 and pulses bottle 2, if
        // that one is idle and not yet poured.
        pourBottle(i);
        heldBottleIndex = -1;
        router.letGo();
        // While it pours, another open reservoir's bottle shows it is next.
        guideNext();
    }
}

void GarageScene::capLifted(int i) {
    Sprite* cap = caps[i];
    // The cap keeps its held z until it lands. It is passed to guideNext as the landing node
    // because this sequence is still running then and would make it look busy. If its bottle
    // finished pouring while the cap was in the hand, CompletePlyn returned early, and this call
    // starts the cap's pulse.
    cap->runAction(Sequence::create({MoveTo::create(kHomeFlight, capShelfPoints[i]),
                                     CallFunc::create([this, cap] { setZorderOfObject(cap, kRestingZ, true); }),
                                     CallFunc::create([this, cap] { guideNext(cap); })}));
    heldCapIndex = -1;
}

void GarageScene::bottleLifted(int i) {
    Sprite* bottle = bottles[i];
    // On landing the bottle pulses again if its cap still rests off, its fluid is not yet poured
    // and no other bottle holds the marker.
    bottle->runAction(Sequence::create({MoveTo::create(kHomeFlight, bottleSlots[i]),
                                        CallFunc::create([this, bottle] { setZorderOfObject(bottle, kRestingZ, true); }),
                                        CallFunc::create([this, bottle] { guideNext(bottle); })}));
    heldBottleIndex = -1;
}
