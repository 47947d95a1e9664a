// The road events: town signs, traffic lights and their red phase, lanterns, puddles, and the
// level crossing with its train. Every travel is eased in from the horizon and ends with the
// sprite removing itself; positions come from the pictures' own sizes.
#include "scenes/drive/RoadEvents.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

#include "app/Globals.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Ease.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "scenes/drive/CarMotion.h"
#include "scenes/drive/Cockpit.h"
#include "scenes/drive/DriveConstants.h"
#include "scenes/drive/DriveSound.h"
#include "scenes/drive/Landscape.h"
#include "scenes/drive/Sky.h"
#include "scenes/drive/Weather.h"

using namespace engine;
using namespace drive;

namespace {

// The lantern tick during a built-up stretch, seconds.
constexpr float kLanternInterval = 0.1f;

// --- town signs and traffic lights ---
constexpr float kBirthScale = 0.05f;
constexpr float kSignEndScale = 4, kSignEase = 3;
// How far beyond the right edge signs and lights end, in their own widths.
constexpr float kSignBeyond = 7, kLightBeyond = 20;
// The snow cap on a sign, as fractions of the sign's size.
constexpr float kSignSnowX = 0.503f, kSignSnowY = 0.932f;
// Lamps at these fractions of the housing's height, centred across it.
constexpr float kRedLampY = 0.9f, kYellowLampY = 0.74f, kGreenLampY = 0.58f;
constexpr int kLampZ = 0, kCoverZ = 1;
// The zebra crossing: born at the horizon, down to the road's edge in 0.9 lane-strip times,
// growing to 8 in 1.5.
constexpr float kZebraX = 0.51f, kZebraMoveShare = 0.9f, kZebraScaleShare = 1.5f;
constexpr float kZebraEndScale = 8, kZebraEase = 3.5f;
// Red phase: the car stops half an element's travel after red; red and yellow after 5 s more,
// green 2 s later; a car still standing 20 s after green gets red again.
constexpr float kStopShare = 0.5f, kRedHold = 5.0f, kRedYellowHold = 2.0f, kGreenWait = 20.0f;
// Where a light that stops the car stands while it holds it, in the world layer's units from
// the road's far end (the horizon) at the road's middle: its foot on the verge right of the
// road, just above the dashboard, and its lamps this many units across, so its housing's top
// stands just under the sun visor. Its picture's foot is at this share of its height (the
// picture is empty below). The zebra crossing then lies on the road beyond the light's foot,
// in front of the car: its far edge this far down the road, at this scale.
constexpr float kStopFootRight = 168, kStopFootDepth = 115;
constexpr float kStopLampSize = 41;
constexpr float kLightFootShare = 0.23f;
constexpr float kZebraStopDepth = 58, kZebraStopScale = 2.85f;

// --- lanterns ---
constexpr float kLanternBirthScale = 0.01f, kLanternEase = 3.5f;
// Born at this share of the road's height above its centre, a twentieth of its own width left
// of the road's centre; the next waits until the last one sank below the emission line.
constexpr float kLanternBirthY = 0.47f, kLanternGateY = 0.44f, kLanternBirthX = 0.05f;
// Ends 0.7 of its width beyond the left edge, at a tenth of the view's height.
constexpr float kLanternBeyond = 0.7f, kLanternTargetY = 0.1f;
// The glow hangs under the lamp head.
constexpr float kGlowX = 0.95f, kGlowY = 0.8f;

// --- puddles ---
constexpr float kPuddleBirthY = 0.99f, kPuddleGate = 0.995f;
constexpr float kPuddleLeftX = 0.5f, kPuddleRightX = 0.52f;
constexpr float kPuddleEndScale = 4, kPuddleEase = 5;
// Where a puddle leaves the road, in shares of the road's width from the road's rest centre.
constexpr float kPuddleLeftEnd[2] = {-0.46f, -0.45f}, kPuddleRightEnd[2] = {0.78f, 0.77f};

// --- level crossing ---
constexpr float kRailsBirthScaleY = 0.1f, kRailsEndScale = 5, kRailsEase = 3;
// The rails take 2 s longer than an element, so the car has time to stop before them.
constexpr float kRailsExtraTime = 2.0f;
// The car stops 1.5 s later before the rails than before a light; the train comes 2 s after.
constexpr float kTrainStopExtra = 1.5f, kTrainWait = 2.0f;
// The barriers rise 1 s after the train has passed, by 80 degrees in 2 s.
constexpr float kBarrierWait = 1.0f, kBarrierTurn = 2.0f, kBarrierOpen = 80;
constexpr float kFarArmScaleX = 0.8f;
// Positions as fractions of the parent's size (the opposite posts stand across the road).
constexpr Vec2 kNearPost{0.334f, 0.573f}, kFarPost{0.651f, 3.433f};
constexpr Vec2 kNearArm{0.45f, 0.744f}, kNearArmAnchor{0.05f, 0.5f};
constexpr Vec2 kFarArm{0.441f, 0.806f}, kFarArmAnchor{0.95f, 0.5f};
constexpr Vec2 kHub{0.409f, 0.737f};
constexpr Vec2 kNearOpposite{26.425f, 0.318f}, kFarOpposite{-19.646f, 0.415f};
constexpr Vec2 kLocomotive{0.9f, 0.434f};
// Wagons: 3 to 14.
constexpr uint32_t kWagonChoices = 12;
constexpr int kFewestWagons = 3;
// The train's travel: at least 1.2 locomotive widths and 4 wagon widths more than the wagons,
// in one second more than it has wagons. Its sounds: the whistle, 2.5 s, then one a second.
constexpr float kTravelLocomotives = 1.2f, kTravelExtraWagons = 4;
constexpr float kWhistleGap = 2.5f, kWagonSoundGap = 1.0f;
constexpr int kSilentWagons = 2;

constexpr const char* kCiuchciaSound = "train_ciuchcia.mp3";
constexpr const char* kWagonSound = "train_wagon.mp3";

// A sprite at a fraction of its parent's content size.
Sprite* addAt(Node* parent, const char* image, const Vec2& fraction, int z = 0) {
    Sprite* s = Sprite::create(image);
    const Size ps = parent->getContentSize();
    s->setPosition(fraction.x * ps.width, fraction.y * ps.height);
    parent->addChild(s, z);
    return s;
}

// Where a sprite halts on its way, and how long it takes to get there (eased in and out).
struct Halt {
    float time;
    Vec2 at;
    float scale;
};

// Eased in: a move and a scale together over one duration each, then `done`; first, with a
// halt, the sprite eases to it and stays until the move starts.
void travel(Sprite* sprite, float moveTime, const Vec2& target, float scaleTime, float sx, float sy, float rate,
            const std::function<void(Node*)>& done, const std::optional<Halt>& halt = std::nullopt) {
    std::vector<FiniteTimeAction*> steps;
    if (halt)
        steps.push_back(EaseInOut::create(
            Spawn::create({MoveTo::create(halt->time, halt->at), ScaleTo::create(halt->time, halt->scale)}), 2));
    auto* journey = Spawn::create({MoveTo::create(moveTime, target), ScaleTo::create(scaleTime, sx, sy)});
    steps.push_back(EaseIn::create(journey, rate));
    steps.push_back(CallFuncN::create(done));
    sprite->runAction(Sequence::create(steps));
}

// The sprite while it is still on its way; one that removed itself counts as none.
Sprite* onItsWay(const WeakHandle<Sprite>& s) {
    Sprite* p = s.get();
    return p && p->getParent() ? p : nullptr;
}

}  // namespace

void RoadEvents::create(const DriveKit& kit, const DriveWorld& world, CarMotion* motion, Landscape* landscape,
                        const Weather* weather, const Sky* sky) {
    kit_ = kit;
    world_ = world;
    motion_ = motion;
    landscape_ = landscape;
    weather_ = weather;
    sky_ = sky;
}

void RoadEvents::beginLanterns() {
    lastLantern.reset();
    if (kit_.host) kit_.host->schedule([this](float dt) { emittLantern(dt); }, kLanternInterval, kLanternKey);
}

void RoadEvents::endLanterns() {
    if (kit_.host) kit_.host->unschedule(kLanternKey);
}

void RoadEvents::hideSprite(Sprite* sprite) {
    if (sprite) sprite->setVisible(false);
}

void RoadEvents::showSprite(Sprite* sprite) {
    if (sprite) sprite->setVisible(true);
}

// --- town signs -------------------------------------------------------------------------------

void RoadEvents::emittRoadSign(float, bool entering) {
    if (!motion_ || motion_->speed() < 1) return;
    Sprite* sign = Sprite::create(entering ? "tlo-znak1.png" : "tlo-znak2.png");
    if (weather_->snowing()) {
        addAt(sign, "tlo-znak1s.png", {kSignSnowX, kSignSnowY});
        sign->setCascadeColorEnabled(true);
    }
    world_.layer->addChild(sign, kLandscapeTopZ, kTagRoadEvent);
    landscape_->colourElementIfNight(sign);
    sign->setScale(kBirthScale);
    sign->setPosition(landscape_->state().rightEmitPoint);
    const float e = world_.elementTravelTime(), w = sign->getContentSize().width;
    travel(sign, e, Vec2(screenSize.width + kSignBeyond * w, landscape_->state().houseTargetY), e, kSignEndScale,
           kSignEndScale, kSignEase, [this, entering](Node* n) {
               world_.remove(n);
               emittTrafficLights(entering);
           });
    landscape_->roadsideLaunched(sign);
}

// --- traffic lights ---------------------------------------------------------------------------

void RoadEvents::emittTrafficLights(bool entering) {
    if (!entering || !motion_ || motion_->speed() < 1) return;
    Sprite* body = Sprite::create("sygnalizator-korpus.png");
    trafficLightBody = body;
    struct LampRow {
        const char* image;
        float y;
        WeakHandle<Sprite>*lamp, *cover;
    };
    const LampRow rows[] = {{"sygnalizator_sw_czerw.png", kRedLampY, &redLamp, &redLampCover},
                            {"sygnalizator_sw_zolte.png", kYellowLampY, &yellowLamp, &yellowLampCover},
                            {"sygnalizator_sw_zielone.png", kGreenLampY, &greenLamp, &greenLampCover}};
    for (const LampRow& row : rows) {
        *row.lamp = addAt(body, row.image, {0.5f, row.y}, kLampZ);
        *row.cover = addAt(body, "sygnalizator_swiatlo_wylaczone.png", {0.5f, row.y}, kCoverZ);
    }
    body->setCascadeColorEnabled(true);

    Sprite* road = motion_->roadSprite();
    const Size rs = road->getContentSize();
    Sprite* zebra = Sprite::create("pasy.png");
    zebra->setAnchorPoint({0.5f, 1});
    zebra->setPosition(kZebraX * rs.width, rs.height);
    road->addChild(zebra, 0, kTagRoadStrip);
    zebra->setScale(0);

    world_.layer->addChild(body, kLandscapeTopZ, kTagRoadEvent);
    // The housing and the dark covers take the night's grey; a lit lamp keeps its full light.
    body->setCascadeColorEnabled(false);
    landscape_->colourElementIfNight(body);
    for (const LampRow& row : rows) landscape_->colourElementIfNight(row.cover->get());
    const bool red = engine::arc4random() % 2 == 0;
    if (red)
        redLightAction(nullptr, true);
    else
        hideSprite(greenLampCover.get());

    body->setScale(kBirthScale);
    body->setPosition(landscape_->state().rightEmitPoint);
    const float e = world_.elementTravelTime(), r = world_.roadStripTravelTime(), w = body->getContentSize().width;
    auto remove = world_.remove;
    const Vec2 beyond(screenSize.width + kLightBeyond * w, landscape_->state().houseTargetY);
    // A light that stops the car comes to stand big in the windscreen as the car stops, its
    // zebra crossing on the road before it, and both go on their way when the car drives off.
    std::optional<Halt> bodyHalt, zebraHalt;
    float onwards = e;
    if (red) {
        const StopSpot spot = stopSpot(body);
        const float stop = e * kStopShare;
        bodyHalt = Halt{stop, spot.at, spot.scale};
        zebraHalt = Halt{stop, Vec2(zebra->getPositionX(), rs.height - kZebraStopDepth / road->getScaleY()),
                         kZebraStopScale};
        onwards = e * (1 - kStopShare);
    }
    travel(body, onwards, beyond, onwards, kSignEndScale, kSignEndScale, kSignEase, remove, bodyHalt);
    travel(zebra, kZebraMoveShare * r, Vec2(zebra->getPositionX(), 0), kZebraScaleShare * r, kZebraEndScale,
           kZebraEndScale, kZebraEase, remove, zebraHalt);
    landscape_->roadsideLaunched(zebra);
}

RoadEvents::StopSpot RoadEvents::stopSpot(Sprite* body) const {
    // From the road where the set-up put it in height (not where its bob is), and where the
    // steering has it across, so the light stands beside the road.
    Sprite* road = motion_->roadSprite();
    const float horizon = kit_.cockpit->roadStartPosition.y + 0.5f * road->getContentSize().height * road->getScaleY();
    const Vec2 foot(road->getPositionX() + kStopFootRight, horizon - kStopFootDepth);
    const Size bs = body->getContentSize();
    const float lamp = redLamp.get() ? redLamp->getContentSize().width : bs.width;
    const float scale = kStopLampSize / lamp;
    const Vec2 anchor = body->getAnchorPoint();
    return {Vec2(foot.x, foot.y + (anchor.y - kLightFootShare) * bs.height * scale), scale};
}

void RoadEvents::redLightAction(Sprite* sprite, bool first) {
    Sprite* red = redLamp.get();
    if (!motion_ || !red) return;
    if (!first && motion_->speed() != 0) return;
    // The lamps of this light; the chain runs on its red lamp, so they live as long as it runs.
    Sprite *redCover = redLampCover.get(), *yellowCover = yellowLampCover.get(), *greenCover = greenLampCover.get();
    showSprite(greenCover);
    hideSprite(redCover);
    motion_->blockRide();
    const float e = world_.elementTravelTime();
    red->runAction(Sequence::create({
        DelayTime::create(e * kStopShare),
        CallFunc::create([this] { motion_->stopCarImmediately(); }),
        DelayTime::create(kRedHold),
        CallFunc::create([this, yellowCover] { hideSprite(yellowCover); }),
        DelayTime::create(kRedYellowHold),
        CallFunc::create([this, redCover, yellowCover, greenCover] {
            showSprite(redCover);
            showSprite(yellowCover);
            hideSprite(greenCover);
            motion_->unblockRide();
        }),
        DelayTime::create(kGreenWait),
        CallFunc::create([this, sprite] { redLightAction(sprite, false); }),
    }));
}

// --- lanterns ---------------------------------------------------------------------------------

void RoadEvents::emittLantern(float) {
    if (!motion_ || motion_->speed() < 1) return;
    const Vec2 r = motion_->roadSprite()->getPosition();
    const float roadH = motion_->roadSprite()->getContentSize().height;
    if (Sprite* last = onItsWay(lastLantern); last && r.y + kLanternGateY * roadH <= last->getPositionY()) return;
    Sprite* lantern = Sprite::create("tlo_latarnia.png");
    lantern->setScale(kLanternBirthScale);
    world_.layer->addChild(lantern, world_.nextZ() + 1, kTagLantern);
    lantern->setAnchorPoint({0.5f, 0});
    lantern->setPosition(r.x - kLanternBirthX * lantern->getContentSize().width, r.y + kLanternBirthY * roadH);
    lanternAction(lantern, 1);
    // Lamplight is not dimmed at night: the lantern shows its glow instead.
    if (sky_->night()) addAt(lantern, "tlo_latarnia_poswiata.png", {kGlowX, kGlowY});
    lastLantern = lantern;
}

void RoadEvents::lanternAction(Sprite* sprite, float factor) {
    const float d = world_.elementTravelTime() * factor, w = sprite->getContentSize().width;
    travel(sprite, d, Vec2(-kLanternBeyond * w, kLanternTargetY * screenSize.height), d, 1, 1, kLanternEase,
           world_.remove);
}

// --- puddles ----------------------------------------------------------------------------------

void RoadEvents::emittPuddle(float) {
    if (!motion_ || motion_->speed() < 1) return;
    const Size rs = motion_->roadSprite()->getContentSize();
    if (Sprite* last = onItsWay(lastPuddle); last && last->getPositionY() >= kPuddleGate * rs.height) return;
    const int kind = 1 + static_cast<int>(engine::arc4random() % 2);
    char name[32];
    std::snprintf(name, sizeof name, "kaluza%d.png", kind);
    Sprite* puddle = Sprite::create(name);
    puddle->setScale(kBirthScale);
    const bool left = engine::arc4random() % 2 == 0;
    motion_->roadSprite()->addChild(puddle, 0, kTagPuddle);
    if (left) {
        puddle->setPosition(kPuddleLeftX * rs.width, kPuddleBirthY * rs.height);
    } else {
        puddle->setFlippedX(true);
        puddle->setPosition(kPuddleRightX * rs.width, kPuddleBirthY * rs.height);
    }
    puddleAction(puddle, left ? Side::Left : Side::Right, 1, kind);
    lastPuddle = puddle;
}

void RoadEvents::puddleAction(Sprite* sprite, Side side, float factor, int kind) {
    if (!motion_ || !sprite || (side != Side::Left && side != Side::Right) || kind < 1 || kind > 2) return;
    const float d = world_.roadStripTravelTime() * factor, roadW = motion_->roadSprite()->getContentSize().width;
    // The road's x where the set-up put it, whatever the steering has done since.
    const float restX = (roadRestX ? roadRestX() : motion_->roadSprite()->getPositionX());
    const float share = side == Side::Left ? kPuddleLeftEnd[kind - 1] : kPuddleRightEnd[kind - 1];
    travel(sprite, d, Vec2(restX + share * roadW, 0), d, kPuddleEndScale, kPuddleEndScale, kPuddleEase,
           [this](Node* n) { removePuddle(static_cast<Sprite*>(n)); });
}

void RoadEvents::removePuddle(Sprite* sprite) {
    if (sprite && lastPuddle.get() == sprite) lastPuddle.reset();
    if (sprite) sprite->removeFromParentAndCleanup(true);
}

// --- level crossing ---------------------------------------------------------------------------

void RoadEvents::emittTrain() {
    if (!motion_) return;
    if (motion_->speed() < 1) {
        landscape_->trainGone();
        return;
    }
    Sprite* rails = buildCrossing();
    if (engine::arc4random() % 2 == 0) {
        trainAction();
    } else {
        // Open barriers: no train comes.
        nearBarrierArm->setRotation(-kBarrierOpen);
        farBarrierArm->setRotation(kBarrierOpen);
    }
    landscape_->colourElementIfNight(rails);
    rails->setScale(1, kRailsBirthScaleY);
    rails->setPosition(motion_->roadSprite()->getPositionX(), landscape_->state().rightEmitPoint.y);
    const float d = world_.elementTravelTime() + kRailsExtraTime;
    travel(rails, d, Vec2(screenSize.width / 2, landscape_->state().houseTargetY), d, kRailsEndScale, kRailsEndScale,
           kRailsEase, [this](Node* n) {
               noEmittTrain();
               world_.remove(n);
           });
}

Sprite* RoadEvents::buildCrossing() {
    Sprite* rails = Sprite::create("tory.png");
    world_.layer->addChild(rails, kLandscapeTopZ, kTagRoadEvent);
    // Posts, arms and train darken with their rails at night.
    rails->setCascadeColorEnabled(true);

    Sprite* farPost = addAt(rails, "SZLABAN-PACHOLEK1.png", kFarPost);
    farPost->setCascadeColorEnabled(true);
    Sprite* farArm = addAt(farPost, "SZLABAN.png", kFarArm);
    farArm->setAnchorPoint(kFarArmAnchor);
    farArm->setScaleX(kFarArmScaleX);
    addAt(farPost, "SZLABAN_PACHOLEK2.png", kFarOpposite);
    farBarrierArm = farArm;

    buildTrain(rails);

    Sprite* nearPost = addAt(rails, "SZLABAN-PACHOLEK1.png", kNearPost);
    nearPost->setCascadeColorEnabled(true);
    Sprite* nearArm = addAt(nearPost, "SZLABAN.png", kNearArm);
    nearArm->setAnchorPoint(kNearArmAnchor);
    addAt(nearPost, "SZLABAN_KOLKO.png", kHub);
    addAt(nearPost, "SZLABAN_PACHOLEK2.png", kNearOpposite);
    nearBarrierArm = nearArm;
    return rails;
}

void RoadEvents::buildTrain(Sprite* rails) {
    wagonCount = static_cast<int>(engine::arc4random() % kWagonChoices) + kFewestWagons;
    Sprite* engineCar = addAt(rails, "train1.png", kLocomotive);
    engineCar->setAnchorPoint({0, 0});
    engineCar->setCascadeColorEnabled(true);
    locomotive = engineCar;
    // Edge to edge behind the locomotive, the last car right after the last wagon.
    float x = engineCar->getContentSize().width;
    for (int i = 0; i < wagonCount; ++i) {
        Sprite* wagon = Sprite::create("train2.png");
        wagon->setAnchorPoint({0, 0});
        wagon->setPosition(x, 0);
        engineCar->addChild(wagon);
        x += wagon->getContentSize().width;
        lastWagon = wagon;
    }
    Sprite* lastCar = Sprite::create("train3.png");
    lastCar->setAnchorPoint({0, 0});
    lastCar->setPosition(x, 0);
    engineCar->addChild(lastCar);
}

float RoadEvents::trainTravel() const {
    Sprite* engineCar = locomotive.get();
    if (!engineCar) return 0;
    const float locoW = engineCar->getContentSize().width;
    Sprite* wagon = lastWagon.get();
    const float wagonW = wagon ? wagon->getContentSize().width : 0;
    const float least = kTravelLocomotives * locoW + (static_cast<float>(wagonCount) + kTravelExtraWagons) * wagonW;
    // The whole train, last car included, from where it waits to beyond the rails' left end
    // mirrored to its start: it enters from one side and leaves by the other.
    float length = 0;
    for (Node* car : engineCar->getChildren())
        length = std::max(length, car->getPositionX() + car->getContentSize().width);
    const Node* rails = engineCar->getParent();
    const float railsW = rails ? rails->getContentSize().width : 0, start = kLocomotive.x * railsW;
    const float clear = start - (railsW - start) + length;
    return std::max(least, clear);
}

void RoadEvents::trainAction() {
    Sprite* engineCar = locomotive.get();
    if (!motion_ || !engineCar || motion_->speed() < 1) return;
    motion_->blockRide();
    const float e = world_.elementTravelTime();
    engineCar->runAction(Sequence::create({
        DelayTime::create(e * kStopShare + kTrainStopExtra),
        CallFunc::create([this] { motion_->stopCarImmediately(); }),
        DelayTime::create(kTrainWait),
        CallFunc::create([this] { animateTrain(); }),
    }));
}

void RoadEvents::animateTrain() {
    Sprite* engineCar = locomotive.get();
    if (!engineCar) return;
    playTrainSounds();
    const float seconds = static_cast<float>(wagonCount) + 1;
    engineCar->runAction(Sequence::create({
        MoveBy::create(seconds, Vec2(-trainTravel(), 0)),
        DelayTime::create(kBarrierWait),
        CallFunc::create([this] { odblokujSzlaban(); }),
    }));
}

void RoadEvents::playTrainSounds() {
    Sprite* engineCar = locomotive.get();
    if (!engineCar) return;
    std::vector<FiniteTimeAction*> steps{CallFunc::create([this] { playCiuchciaSound(); }),
                                         DelayTime::create(kWhistleGap)};
    const int wagonSounds = std::max(0, wagonCount - kSilentWagons);
    if (wagonSounds > 0)
        steps.push_back(Repeat::create(
            Sequence::create({CallFunc::create([this] { playWagonSound(); }), DelayTime::create(kWagonSoundGap)}),
            static_cast<unsigned int>(wagonSounds)));
    engineCar->runAction(Sequence::create(steps));
}

void RoadEvents::odblokujSzlaban() {
    if (Sprite* arm = nearBarrierArm.get())
        arm->runAction(Sequence::create(
            {RotateBy::create(kBarrierTurn, -kBarrierOpen), CallFunc::create([this] { motion_->unblockRide(); })}));
    else if (motion_)
        motion_->unblockRide();
    if (Sprite* arm = farBarrierArm.get()) arm->runAction(RotateBy::create(kBarrierTurn, kBarrierOpen));
}

void RoadEvents::noEmittTrain() {
    if (landscape_) landscape_->trainGone();
}

void RoadEvents::playCiuchciaSound() { kit_.sound->play(kCiuchciaSound); }
void RoadEvents::playWagonSound() { kit_.sound->play(kWagonSound); }
