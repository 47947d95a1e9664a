// The drive's touch routing: which device a touch reaches (the order of the rows and their
// conditions), the steering wheel's box, the held device's moves and end, the flash, the
// spoken names with their 3 s guard and two clips, and fingers in any order.
#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "ScriptedRandom.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "scenes/drive/TestDriveScene.h"

using namespace engine;

namespace {

class DriveTouchTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        d = startScene<TestDriveScene>();
        ASSERT_NE(d, nullptr);
    }
    // A real touch beginning at a point (finger 0); the row that took it ("" when none).
    std::string touchAt(const Vec2& p) {
        fingerDown(0, p);
        const char* row = d->devices.lastStarted();
        return row ? row : "";
    }
    // A touch that begins and lifts at once, with no frame between.
    void touchAndLift(const Vec2& p) {
        fingerDown(0, p);
        fingerUp(0, p);
    }
    // Another finger (1) holds a device, by a real touch at its centre.
    static void holdWithSecondFinger(Sprite* s) { fingerDown(1, centreOf(s)); }
    // Puts the cockpit back as it was at the start between the cases of a table: what is held
    // is let go through its row, every finger lifts.
    void resetCockpit() {
        d->devices.cancelHold();
        for (long long id : {0, 1}) fingerUp(id, Vec2(568, 420));
        d->mirrors.setGloveBoxOpenForTest(false);
        d->radio.radioOn = false;
        d->motion.unblockRide();
        d->cockpit.visorMirrorCover->setVisible(false);
        d->cockpit.sponge->setPosition(d->cockpit.spongeStartPosition);
        d->cockpit.duck->setPosition(d->cockpit.duckStartPosition);
        std::vector<Node*> stack(d->cockpit.cockpitBase->getChildren());
        while (!stack.empty()) {
            Node* n = stack.back();
            stack.pop_back();
            n->stopAllActions();
            n->setColor(Color3B::WHITE);
            for (Node* c : n->getChildren()) stack.push_back(c);
        }
    }
    std::vector<std::string> namesSpoken() {
        std::vector<std::string> out;
        for (const auto& l : events("effect.play"))
            if (l.find("Gain_") != std::string::npos) out.push_back(l);
        return out;
    }
    TestDriveScene* d = nullptr;
};

TEST_F(DriveTouchTest, TouchBeginsAtTheFirstRowWhoseConditionHolds) {
    using Point = std::function<Vec2(TestDriveScene*)>;
    using Setup = std::function<void(TestDriveScene*)>;
    using Held = std::function<Sprite*(TestDriveScene*)>;
    auto at = [](auto member) -> Point { return [member](TestDriveScene* s) { return centreOf(member(s)); }; };
    auto none = [](TestDriveScene*) {};
    auto nobody = [](TestDriveScene*) -> Sprite* { return nullptr; };
    auto busy = [](auto member) -> Setup { return [member](TestDriveScene* s) { s->feedback.TinedEffect(member(s)); }; };
    auto holdingGas = [](TestDriveScene* s) { holdWithSecondFinger(s->cockpit.gasPedal); };
    struct Case {
        const char* name;
        Point point;
        Setup setup;
        const char* row;  // null: no row takes the touch
        Held held;
    };
#define S(field) [](TestDriveScene* s) -> Sprite* { return s->cockpit.field; }
#define T(field) [](TestDriveScene* s) -> Sprite* { return s->cockpit.field.get(); }
    const std::vector<Case> cases = {
        {"tree", at(S(treeFreshener)), none, "treeFreshener", S(treeFreshener)},
        {"busy tree", at(S(treeFreshener)), busy(S(treeFreshener)), nullptr, nobody},
        {"sponge in the closed glove box", at(T(sponge)), none, "gloveBoxLid", nobody},
        {"sponge, glove box open", at(T(sponge)), [](TestDriveScene* s) { s->mirrors.setGloveBoxOpenForTest(true); }, "sponge", T(sponge)},
        {"sponge away from home",
         [](TestDriveScene* s) { return centreOf(s->cockpit.sponge.get()); },
         [](TestDriveScene* s) { s->cockpit.sponge->setPosition(s->cockpit.spongeStartPosition + Vec2(0, -120)); }, "sponge", T(sponge)},
        {"duck in the closed glove box", at(T(duck)), none, "gloveBoxLid", nobody},
        {"duck, glove box open", at(T(duck)), [](TestDriveScene* s) { s->mirrors.setGloveBoxOpenForTest(true); }, "duck", T(duck)},
        {"gas", at(S(gasPedal)), none, "gasPedal", S(gasPedal)},
        {"gas while the ride is blocked", at(S(gasPedal)), [](TestDriveScene* s) { s->motion.blockRide(); }, "gasPedal",
         S(gasPedal)},
        {"gas while the brake is held", at(S(gasPedal)), [](TestDriveScene* s) { holdWithSecondFinger(s->cockpit.brakePedal); },
         "gasPedal", S(brakePedal)},
        {"brake", at(S(brakePedal)), none, "brakePedal", S(brakePedal)},
        {"brake while the gas is held", at(S(brakePedal)), holdingGas, "brakePedal", S(gasPedal)},
        {"brake while the ride is blocked", at(S(brakePedal)), [](TestDriveScene* s) { s->motion.blockRide(); },
         "brakePedal", S(brakePedal)},
        {"left visor", at(S(leftSunVisor)), none, "leftSunVisor", nobody},
        {"busy left visor", at(S(leftSunVisor)), busy(S(leftSunVisor)), nullptr, nobody},
        {"hidden visor mirror", at(S(visorMirrorCover)), none, "rightSunVisor", nobody},
        {"shown visor mirror", at(S(visorMirrorCover)), [](TestDriveScene* s) { s->cockpit.visorMirrorCover->setVisible(true); },
         "visorMirrorCover", nobody},
        {"right visor", at(S(rightSunVisor)), none, "rightSunVisor", nobody},
        {"mirror fold button", at(S(mirrorFoldButton)), none, "mirrorFoldButton", nobody},
        {"mirror fold button while the gas is held", at(S(mirrorFoldButton)), holdingGas, "mirrorFoldButton", S(gasPedal)},
        {"horn", at(S(hornPad)), none, "hornPad", S(hornPad)},
        {"horn during its flash reaches the wheel", at(S(hornPad)), busy(S(hornPad)), "steeringWheel",
         S(steeringWheel)},
        {"radio knob", at(S(radioKnob)), none, "radioKnob", nobody},
        {"radio panel, radio off",
         [](TestDriveScene* s) { return s->cockpit.radioPanel->convertToWorldSpace(Vec2(0.8f * s->cockpit.radioPanel->getContentSize().width, 0.5f * s->cockpit.radioPanel->getContentSize().height)); },
         none, nullptr, nobody},
        {"radio panel, radio on",
         [](TestDriveScene* s) { return s->cockpit.radioPanel->convertToWorldSpace(Vec2(0.8f * s->cockpit.radioPanel->getContentSize().width, 0.5f * s->cockpit.radioPanel->getContentSize().height)); },
         [](TestDriveScene* s) { s->radio.radioOn = true; }, "radioPanel", nobody},
        {"wiper stalk", at(S(wiperStalkHandle)), none, "wiperStalkHandle", S(wiperStalk)},
        {"light stalk", at(S(lightStalkHandle)), none, "lightStalkHandle", S(lightStalk)},
        {"indicator stalk", at(S(indicatorStalkHandle)), none, "indicatorStalkHandle", S(indicatorStalk)},
        {"wheel rim", [](TestDriveScene* s) { return centreOf(s->cockpit.steeringWheel) + Vec2(0, 80); }, none, "steeringWheel",
         S(steeringWheel)},
        {"wheel rim while the gas is held", [](TestDriveScene* s) { return centreOf(s->cockpit.steeringWheel) + Vec2(0, -70); },
         holdingGas, "steeringWheel", S(steeringWheel)},
        {"hazard", at(S(hazardButton)), none, "hazardButton", nobody},
        {"right window", at(S(rightWindowButton)), none, "rightWindowButton", nobody},
        {"right window while the gas is held", at(S(rightWindowButton)), holdingGas, "rightWindowButton", S(gasPedal)},
        {"left window", at(S(leftWindowButton)), none, "leftWindowButton", nobody},
        {"left handle", at(S(leftDoorHandle)), none, "leftDoorHandle", S(leftDoorHandle)},
        {"right handle", at(S(rightDoorHandle)), none, "rightDoorHandle", S(rightDoorHandle)},
        {"right handle while the gas is held", at(S(rightDoorHandle)), holdingGas, "rightDoorHandle", S(rightDoorHandle)},
        {"lamp", at(S(cabinLamp)), none, "cabinLamp", nobody},
        {"vent knob", at(S(airVentKnob)), none, "airVentKnob", nobody},
        {"glove box", at(S(gloveBoxLid)), none, "gloveBoxLid", nobody},
        {"inner mirror", at(S(innerMirror)), none, "innerMirror", S(innerMirror)},
        {"gear lever", at(S(gearLever)), none, "gearLever", S(gearLever)},
        {"gear lever while the gas is held", at(S(gearLever)), holdingGas, "gearLever", S(gearLever)},
        {"hidden bonnet button", at(S(bonnetButton)), none, "bonnetButton", nobody},
        {"hidden left lock", at(S(leftDoorLock)), none, "leftDoorLock", S(leftDoorLock)},
        {"hidden right lock", at(S(rightDoorLock)), none, "rightDoorLock", S(rightDoorLock)},
        {"start", at(S(startButton)), none, "startButton", S(startButton)},
        {"start while the ride is blocked", at(S(startButton)), [](TestDriveScene* s) { s->motion.blockRide(); },
         nullptr, nobody},
        {"busy start", at(S(startButton)), busy(S(startButton)), nullptr, nobody},
        {"the road through the windscreen", [](TestDriveScene*) { return Vec2(568, 420); }, none, nullptr, nobody},
    };
#undef S
#undef T
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetCockpit();
        c.setup(d);
        EXPECT_EQ(touchAt(c.point(d)), c.row ? c.row : "");
        EXPECT_EQ(d->heldObject, c.held(d));
    }
    EXPECT_EQ(currentSceneName(), "TestDriveScene");
}

// Every row's idle guard: a row that wants its device idle keeps the touch during a flash and does
// nothing with it (the others take it anyway); and every row takes its touch while the other hand
// holds a pedal.
TEST_F(DriveTouchTest, EachRowKeepsItsIdleGuardAndAnswersWhileAPedalIsHeld) {
    using Pick = std::function<Sprite*(TestDriveScene*)>;
    using Point = std::function<Vec2(TestDriveScene*)>;
    using Setup = std::function<void(TestDriveScene*)>;
    auto none = [](TestDriveScene*) {};
    auto openBox = [](TestDriveScene* s) { s->mirrors.setGloveBoxOpenForTest(true); };
    struct Row {
        const char* name;
        Pick device;  // the sprite whose box is hit and that a flash makes busy
        Point point;  // null: the device's centre
        Setup setup;  // makes the row eligible
        bool needsIdle;
    };
#define S(field) [](TestDriveScene* s) -> Sprite* { return s->cockpit.field; }
#define T(field) [](TestDriveScene* s) -> Sprite* { return s->cockpit.field.get(); }
    const Point radioFace = [](TestDriveScene* s) {
        return s->cockpit.radioPanel->convertToWorldSpace(
            Vec2(0.8f * s->cockpit.radioPanel->getContentSize().width, 0.5f * s->cockpit.radioPanel->getContentSize().height));
    };
    const Point wheelRim = [](TestDriveScene* s) { return centreOf(s->cockpit.steeringWheel) + Vec2(0, 80); };
    // The home button leaves the scene, so only its idle guard is tried (first row below).
    const std::vector<Row> rows = {
        {"treeFreshener", S(treeFreshener), nullptr, none, true},
        {"sponge", T(sponge), nullptr, openBox, true},
        {"duck", T(duck), nullptr, openBox, true},
        {"gasPedal", S(gasPedal), nullptr, none, false},
        {"brakePedal", S(brakePedal), nullptr, none, true},
        {"leftSunVisor", S(leftSunVisor), nullptr, none, true},
        {"visorMirrorCover", S(visorMirrorCover), nullptr, [](TestDriveScene* s) { s->cockpit.visorMirrorCover->setVisible(true); },
         false},
        {"rightSunVisor", S(rightSunVisor), nullptr, none, true},
        {"mirrorFoldButton", S(mirrorFoldButton), nullptr, none, true},
        {"hornPad", S(hornPad), nullptr, none, true},
        {"radioKnob", S(radioKnob), nullptr, none, true},
        {"radioPanel", S(radioPanel), radioFace, [](TestDriveScene* s) { s->radio.radioOn = true; }, true},
        {"wiperStalkHandle", S(wiperStalkHandle), nullptr, none, true},
        {"lightStalkHandle", S(lightStalkHandle), nullptr, none, true},
        {"indicatorStalkHandle", S(indicatorStalkHandle), nullptr, none, true},
        {"steeringWheel", S(steeringWheel), wheelRim, none, true},
        {"hazardButton", S(hazardButton), nullptr, none, true},
        {"rightWindowButton", S(rightWindowButton), nullptr, none, true},
        {"leftWindowButton", S(leftWindowButton), nullptr, none, true},
        {"leftDoorHandle", S(leftDoorHandle), nullptr, none, true},
        {"rightDoorHandle", S(rightDoorHandle), nullptr, none, true},
        {"cabinLamp", S(cabinLamp), nullptr, none, true},
        {"airVentKnob", S(airVentKnob), nullptr, none, true},
        {"gloveBoxLid", S(gloveBoxLid), nullptr, none, true},
        {"innerMirror", S(innerMirror), nullptr, none, true},
        {"gearLever", S(gearLever), nullptr, none, true},
        {"bonnetButton", S(bonnetButton), nullptr, none, true},
        {"leftDoorLock", S(leftDoorLock), nullptr, none, true},
        {"rightDoorLock", S(rightDoorLock), nullptr, none, true},
        {"startButton", S(startButton), nullptr, none, true},
    };
#undef S
#undef T
    {
        SCOPED_TRACE("busy homeButton");
        resetCockpit();
        d->feedback.TinedEffect(d->homeButton);
        EXPECT_NE(touchAt(centreOf(d->homeButton)), "homeButton");
        d->homeButton->stopAllActions();
        EXPECT_EQ(currentSceneName(), "TestDriveScene");
    }
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto point = [&] { return r.point ? r.point(d) : centreOf(r.device(d)); };
        auto routed = [&] { return touchAt(point()); };
        resetCockpit();
        r.setup(d);
        EXPECT_EQ(routed(), r.name) << "eligible";

        resetCockpit();
        r.setup(d);
        d->feedback.TinedEffect(r.device(d));
        EXPECT_EQ(routed() == r.name, !r.needsIdle) << "during a flash";

        resetCockpit();
        r.setup(d);
        holdWithSecondFinger(r.device(d) == d->cockpit.gasPedal ? d->cockpit.brakePedal : d->cockpit.gasPedal);
        EXPECT_EQ(routed(), r.name) << "while a pedal is held";
    }
    EXPECT_EQ(currentSceneName(), "TestDriveScene");
}

TEST_F(DriveTouchTest, RealTouchesReachTheRoutesAndTheEndLetsGo) {
    for (Size size : {Size(1136, 640), Size(1280, 640), Size(1136, 852)}) {
        SCOPED_TRACE(size.width * 10000 + size.height);
        Director::destroyInstance();
        AutoreleasePool::drain();
        adapt(size.width, size.height);
        d = startScene<TestDriveScene>();
        ASSERT_NE(d, nullptr);
        down(centreOf(d->cockpit.treeFreshener));
        frames(1);
        EXPECT_EQ(d->heldObject, d->cockpit.treeFreshener);
        up(centreOf(d->cockpit.treeFreshener));
        frames(1);
        EXPECT_EQ(d->heldObject, nullptr);
        // An end while nothing is held changes nothing.
        tap(Vec2(568, 420) + Vec2(GameLayerPositionX, GameLayerPositionY));
        EXPECT_EQ(d->heldObject, nullptr);
        EXPECT_EQ(currentSceneName(), "TestDriveScene");
    }
}

// The wheel's box runs upward from its centre by its unscaled height, and covers the wheel as
// drawn (the cockpit is drawn at 0.9) as well: its lower half turns it too, and nothing below the
// drawn rim does.
TEST_F(DriveTouchTest, WheelBoxCoversTheDrawnWheel) {
    Sprite* w = d->cockpit.steeringWheel;
    const Vec2 c = w->getParent()->convertToWorldSpace(w->getPosition());
    const float H = w->getContentSize().height;
    const Vec2 corner = w->getParent()->convertToWorldSpace(w->getBoundingBox().origin);
    const float Wd = 2 * (c.x - corner.x), Hd = 2 * (c.y - corner.y);  // drawn size
    ASSERT_LT(Hd, H);
    struct Case {
        const char* name;
        Vec2 offset;
        float margin;
        bool inside;
    };
    const Case cases[] = {
        {"top rim", {0, 0.45f * Hd}, 0, true},          {"bottom rim", {0, -0.45f * Hd}, 0, true},
        {"left rim", {-0.45f * Wd, 0}, 0, true},        {"right rim", {0.45f * Wd, 0}, 0, true},
        {"just above the wheel", {0, 0.55f * Hd}, 0, true}, {"above the box", {0, 1.05f * H}, 0, false},
        {"just below the drawn rim", {0, -0.5f * Hd - 3}, 0, false},
        {"below the wheel", {0, -0.55f * Hd}, 0, false},
        {"beside the wheel", {0.55f * Wd, 0}, 0, false}, {"beside, with a margin", {0.55f * Wd, 0}, 0.1f, true},
        {"below, with a margin", {0, -0.55f * Hd}, 0.1f, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(TestDriveScene::spriteContainsPointWithAP_S(w, c + k.offset, k.margin), k.inside);
    }
    // A sprite anchored at its bottom centre: the box runs from its position upward.
    Sprite* lever = d->cockpit.gearLever;
    const Vec2 foot = lever->getParent()->convertToWorldSpace(lever->getPosition());
    const float lh = lever->getContentSize().height;
    EXPECT_TRUE(TestDriveScene::spriteContainsPointWithAP_S(lever, foot + Vec2(0, 0.9f * lh), 0));
    EXPECT_FALSE(TestDriveScene::spriteContainsPointWithAP_S(lever, foot + Vec2(0, -0.1f * lh), 0));
    // Through the routing: the bottom rim holds the wheel.
    EXPECT_EQ(touchAt(c + Vec2(0, -0.4f * Hd)), "steeringWheel");
    fingerUp(0, c);
}

// A second tap on the top of the brake while it flashes finds the brake busy; where the brake
// shows below the drawn wheel, that tap reaches nothing, not the wheel.
TEST_F(DriveTouchTest, TapOnAFlashingBrakeBelowTheWheelLeavesTheWheelAlone) {
    Sprite* w = d->cockpit.steeringWheel;
    const float wheelBottom = w->getParent()->convertToWorldSpace(w->getBoundingBox().origin).y;
    const Vec2 brakeTop = d->cockpit.brakePedal->getParent()->convertToWorldSpace(
        Vec2(d->cockpit.brakePedal->getBoundingBox().getMidX(), d->cockpit.brakePedal->getBoundingBox().getMaxY()));
    ASSERT_GT(brakeTop.y, wheelBottom + 4) << "the brake no longer reaches under the wheel";
    const Vec2 p(brakeTop.x, wheelBottom - 4);
    EXPECT_EQ(touchAt(p), "brakePedal");
    fingerUp(0, p);
    EXPECT_EQ(touchAt(p), "");
    EXPECT_EQ(d->heldObject, nullptr);
    fingerUp(0, p);
}

TEST_F(DriveTouchTest, HeldDeviceGetsTheMovesAndOnlyItsFingersLiftLetsGo) {
    // Horn: held while the finger stays on the pad, let go as soon as it slides off.
    const Vec2 horn = centreOf(d->cockpit.hornPad);
    fingerDown(1, horn);
    EXPECT_EQ(d->heldObject, d->cockpit.hornPad);
    fingerMove(1, horn + Vec2(5, 5));
    EXPECT_EQ(d->heldObject, d->cockpit.hornPad);
    fingerMove(1, horn + Vec2(200, 0));
    EXPECT_EQ(d->heldObject, nullptr);
    fingerUp(1, horn + Vec2(200, 0));

    // Door locks: the left one opens only by a slide of more than 5 to the right per move,
    // the right one by more than 5 either way.
    struct Lock {
        const char* name;
        Sprite* Cockpit::*lock;
        std::vector<float> moves;
        bool stillHeld;
    };
    const Lock locks[] = {
        {"left, 5 right", &Cockpit::leftDoorLock, {5, 5, 5}, true},
        {"left, to the left", &Cockpit::leftDoorLock, {-6, -30}, true},
        {"left, 6 right", &Cockpit::leftDoorLock, {6}, false},
        {"right, 5 either way", &Cockpit::rightDoorLock, {5, -5}, true},
        {"right, 6 left", &Cockpit::rightDoorLock, {-6}, false},
        {"right, 6 right", &Cockpit::rightDoorLock, {6}, false},
    };
    for (const Lock& l : locks) {
        SCOPED_TRACE(l.name);
        Sprite* lock = d->cockpit.*l.lock;
        Vec2 p = centreOf(lock);
        fingerDown(2, p);
        ASSERT_EQ(d->heldObject, lock);
        for (float dx : l.moves) {
            p.x += dx;
            fingerMove(2, p);
        }
        EXPECT_EQ(d->heldObject == lock, l.stillHeld);
        fingerUp(2, p);
        EXPECT_EQ(d->heldObject, nullptr);
    }

    // A second finger touching and lifting elsewhere leaves the wheel held: its own finger
    // still turns it, and only that finger's lift lets it go.
    const Vec2 rim = centreOf(d->cockpit.steeringWheel) + Vec2(0, 80);
    fingerDown(1, rim);
    ASSERT_EQ(d->heldObject, d->cockpit.steeringWheel);
    fingerDown(2, Vec2(568, 420));
    EXPECT_EQ(d->heldObject, d->cockpit.steeringWheel);
    fingerUp(2, Vec2(568, 420));
    EXPECT_EQ(d->heldObject, d->cockpit.steeringWheel);
    for (int i = 1; i <= 6; ++i) fingerMove(1, rim + Vec2(10.0f * i, -2.0f * i));
    EXPECT_NE(d->controls.steering(), 0);
    fingerUp(1, rim + Vec2(60, -12));
    EXPECT_EQ(d->heldObject, nullptr);
}

// A second finger that takes hold of another device leaves the first one held (a pedal stays
// down, the horn sounds on); each lift then ends its own device, through its own end, so no pedal
// or horn stays pressed without its finger.
TEST_F(DriveTouchTest, SecondFingerTakingHoldKeepsTheFirstDevice) {
    using Pick = std::function<Sprite*(TestDriveScene*)>;
    using Point = std::function<Vec2(TestDriveScene*)>;
    using Check = std::function<void(TestDriveScene*)>;
    struct Case {
        const char* name;
        Pick first;
        Point second;
        Pick secondHeld;
        Check pressed, released;
    };
    auto pedal = [](Pick p, bool down) -> Check {
        return [p, down](TestDriveScene* s) {
            if (down) EXPECT_LT(p(s)->getScaleY(), 1.0f);
            else EXPECT_FLOAT_EQ(p(s)->getScaleY(), 1.0f);
            EXPECT_EQ(s->isScheduled("velocityUpDown"), down);
        };
    };
    auto horn = [](bool on) -> Check { return [on](TestDriveScene* s) { EXPECT_EQ(s->isScheduled("playCarHornSound"), on); }; };
    const Pick gas = [](TestDriveScene* s) { return s->cockpit.gasPedal; };
    const Pick brake = [](TestDriveScene* s) { return s->cockpit.brakePedal; };
    const std::vector<Case> cases = {
        {"gas, then the wheel", gas, [](TestDriveScene* s) { return centreOf(s->cockpit.steeringWheel) + Vec2(0, 80); },
         [](TestDriveScene* s) -> Sprite* { return s->cockpit.steeringWheel; }, pedal(gas, true), pedal(gas, false)},
        {"brake, then the tree", brake, [](TestDriveScene* s) { return centreOf(s->cockpit.treeFreshener); },
         [](TestDriveScene* s) -> Sprite* { return s->cockpit.treeFreshener; }, pedal(brake, true),
         [&](TestDriveScene* s) {
             pedal(brake, false)(s);
             EXPECT_FALSE(s->isScheduled("playCarBrakingSound"));
         }},
        {"horn, then the light stalk", [](TestDriveScene* s) { return s->cockpit.hornPad; },
         [](TestDriveScene* s) { return centreOf(s->cockpit.lightStalkHandle); },
         [](TestDriveScene* s) -> Sprite* { return s->cockpit.lightStalk; }, horn(true), horn(false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetCockpit();
        d->motion.setEngineOn(true);
        // A moving car, so the brake has something to slow down.
        d->motion.setSpeedForTest(40);
        fingerDown(1, centreOf(c.first(d)));
        ASSERT_EQ(d->heldObject, c.first(d));
        fingerDown(2, c.second(d));
        EXPECT_EQ(d->heldObject, c.secondHeld(d));
        EXPECT_EQ(d->heldObject, c.first(d));
        c.pressed(d);
        fingerUp(2, c.second(d));
        EXPECT_EQ(d->heldObject, c.first(d));
        c.pressed(d);
        fingerUp(1, centreOf(c.first(d)));
        EXPECT_EQ(d->heldObject, nullptr);
        c.released(d);
        d->motion.setSpeedForTest(0);
    }
}

// The radio's ring of clips runs on its own node, so the panel stays free for the busy test and
// a tap while a clip plays tunes the radio.
TEST_F(DriveTouchTest, TheRadioPanelTakesTapsWhileTheRingRuns) {
    ASSERT_NE(d->radio.ringNode, nullptr);
    d->radio.radioOn = true;
    d->radio.ringNode->runAction(DelayTime::create(10.0f));
    const Size s = d->cockpit.radioPanel->getContentSize();
    const Vec2 face = d->cockpit.radioPanel->convertToWorldSpace(Vec2(0.8f * s.width, 0.5f * s.height));
    EXPECT_EQ(touchAt(face), "radioPanel");
    fingerUp(0, face);
}

TEST_F(DriveTouchTest, FlashGreysTheDeviceThreeTimesAndKeepsItBusy) {
    Sprite* s = d->cockpit.hazardButton;
    d->feedback.TinedEffect(s);
    struct Probe {
        double at;
        uint8_t grey;
        bool busy;
    };
    // Tints of 0.3 s each way, three rounds: grey at 0.3, 0.9, 1.5 s; white again at 1.8 s.
    const Probe probes[] = {{0.3, 170, true}, {0.6, 255, true}, {0.9, 170, true}, {1.5, 170, true}, {1.8, 255, false}};
    double t = 0;
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.at);
        seconds(p.at - t);
        t = p.at;
        EXPECT_NEAR(s->getColor().r, p.grey, 3);
        EXPECT_EQ(s->getColor().r, s->getColor().b);
        EXPECT_EQ(!TestDriveScene::isFree(s), p.busy);
    }
}

TEST_F(DriveTouchTest, NamesAreSpokenAtMostOnceEveryThreeSeconds) {
    clearEvents();
    touchAndLift(centreOf(d->cockpit.leftSunVisor));
    ASSERT_EQ(namesSpoken().size(), 1u);
    EXPECT_NE(namesSpoken()[0].find("sunvisor-Gain_211-04.mp3"), std::string::npos);
    EXPECT_TRUE(d->feedback.nameBusy());
    seconds(1.0);
    touchAndLift(centreOf(d->cockpit.hazardButton));
    seconds(1.9);
    touchAndLift(centreOf(d->cockpit.rightSunVisor));
    EXPECT_EQ(namesSpoken().size(), 1u);
    seconds(0.15);
    EXPECT_FALSE(d->feedback.nameBusy());
    touchAndLift(centreOf(d->cockpit.hazardButton));
    ASSERT_EQ(namesSpoken().size(), 2u);
    EXPECT_NE(namesSpoken()[1].find("hazard lights-Gain_195-02.mp3"), std::string::npos);
    // Devices without a name stay silent and leave the guard alone.
    seconds(3.1);
    clearEvents();
    for (Sprite* quiet : {d->cockpit.leftWindowButton, d->cockpit.cabinLamp, d->cockpit.mirrorFoldButton}) touchAndLift(centreOf(quiet));
    EXPECT_TRUE(namesSpoken().empty());
    EXPECT_FALSE(d->feedback.nameBusy());
}

TEST_F(DriveTouchTest, TwoClipDevicesTakeTheSecondWhenTheDrawModThreeIsTwo) {
    struct Case {
        uint32_t draw;
        bool second;
    };
    const Case cases[] = {{0, false}, {1, false}, {2, true}, {3, false}, {5, true}, {4294967295u, false}, {4294967294u, true}};
    struct Device {
        const char* first;
        const char* second;
        std::function<Vec2(TestDriveScene*)> point;
    };
    const Device devices[] = {
        {"glovebox-Gain_160-03.mp3", "glovebox-Gain_159-04.mp3", [](TestDriveScene* s) { return centreOf(s->cockpit.gloveBoxLid); }},
        {"air vent-Gain_125-04.mp3", "air vent-Gain_124-05.mp3", [](TestDriveScene* s) { return centreOf(s->cockpit.airVentKnob); }},
        {"rear view mirror-Gain_204-04.mp3", "rear view mirror-Gain_203-04.mp3",
         [](TestDriveScene* s) { return centreOf(s->cockpit.innerMirror); }},
    };
    for (const Device& dev : devices) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(dev.first) + " draw " + std::to_string(c.draw));
            seconds(3.1);
            resetCockpit();
            clearEvents();
            Clocks::setRandom(std::make_unique<ScriptedRandom>(std::vector<uint32_t>{c.draw}));
            touchAndLift(dev.point(d));
            Clocks::setRandom(std::make_unique<SeededRandom>(7));
            const auto spoken = namesSpoken();
            ASSERT_EQ(spoken.size(), 1u);
            EXPECT_NE(spoken[0].find(c.second ? dev.second : dev.first), std::string::npos) << spoken[0];
        }
    }
}

// Fingers landing, sliding and lifting in any order over every device never crash, and once
// every finger is up nothing is held.
TEST_F(DriveTouchTest, FingersInAnyOrderLeaveNothingHeld) {
    // Weak handles: a toy thrown out of an open window is gone for good.
    std::vector<WeakHandle<Node>> targets;
    std::vector<Node*> stack(d->cockpit.cockpitBase->getChildren());
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        targets.emplace_back(n);
        for (Node* c : n->getChildren()) stack.push_back(c);
    }
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        std::vector<bool> isDown(4, false);
        std::vector<Vec2> where(4);
        d->mirrors.setGloveBoxOpenForTest(seed % 2 == 0);
        for (int step = 0; step < 400; ++step) {
            const long long id = rng() % 4;
            Node* target = targets[rng() % targets.size()].get();
            const Vec2 p = (target ? centreOf(target) : Vec2(568, 420)) + Vec2(static_cast<float>(rng() % 41) - 20, static_cast<float>(rng() % 41) - 20);
            switch (rng() % 4) {
                case 0: fingerDown(id, p); isDown[id] = true; where[id] = p; break;
                case 1: case 2: fingerMove(id, p); where[id] = p; break;
                default: fingerUp(id, p); isDown[id] = false; break;
            }
            if (rng() % 5 == 0) frames(1 + rng() % 20);
        }
        for (long long id = 0; id < 4; ++id)
            if (isDown[id]) fingerUp(id, where[id]);
        frames(2);
        ASSERT_EQ(currentSceneName(), "TestDriveScene");
        EXPECT_EQ(d->heldObject, nullptr);
        EXPECT_EQ(Director::getInstance().activeTouchCount(), 0u);
    }
}

}  // namespace

namespace {
// The open glove box at 1024 x 768: across the whole lid, every column of screen pixels holds a
// run at least 48 px tall whose touches close the box (rather than reach a toy in it, or nothing).
class GloveBoxLidTest : public GameHarness {};

TEST_F(GloveBoxLidTest, TheOpenLidClosesAtAnyTouchOutsideTheToys) {
    Director::destroyInstance();
    AutoreleasePool::drain();
    adapt(1024, 768);
    auto* d = startScene<TestDriveScene>();
    ASSERT_NE(d, nullptr);
    tapNode(d->cockpit.gloveBoxLid);
    seconds(2.0);
    ASSERT_TRUE(d->mirrors.isGloveBoxOpen());
    const std::string openFrame = d->cockpit.gloveBoxLid->getImageName();
    const int toyZ = d->cockpit.duck->getLocalZOrder();
    Director& dir = Director::getInstance();
    const float px = dir.getFrameSize().width / dir.getWinSize().width;  // screen pixels a design unit
    const Rect box = d->cockpit.gloveBoxLid->getBoundingBox();
    Node* parent = d->cockpit.gloveBoxLid->getParent();
    const Vec2 lo = parent->convertToWorldSpace(Vec2(box.getMinX(), box.getMinY()));
    const Vec2 hi = parent->convertToWorldSpace(Vec2(box.getMaxX(), box.getMaxY()));
    const float step = 2.0f / px;  // every second screen pixel
    int shortest = 1 << 20, toyTouches = 0;
    for (float x = lo.x + step; x < hi.x - step; x += step) {
        int run = 0, tallest = 0;
        for (float y = lo.y - 80 / px; y < hi.y; y += step) {
            const Vec2 p(x, y);
            fingerDown(0, p);
            const char* row = d->devices.lastStarted();
            fingerUp(0, p);
            const bool lid = row && std::string(row) == "gloveBoxLid";
            toyTouches += row && (std::string(row) == "duck" || std::string(row) == "sponge");
            // Put the box back open, and a toy taken back in it, for the next point.
            d->cockpit.gloveBoxLid->stopAllActions();
            d->cockpit.gloveBoxLid->setTexture(openFrame);
            d->cockpit.gloveBoxLid->setColor(Color3B::WHITE);
            d->mirrors.setGloveBoxOpenForTest(true);
            for (auto [toy, home] : {std::pair{d->cockpit.duck.get(), d->cockpit.duckStartPosition},
                                     std::pair{d->cockpit.sponge.get(), d->cockpit.spongeStartPosition}}) {
                toy->stopAllActions();
                toy->setColor(Color3B::WHITE);
                toy->setPosition(home);
                toy->setScale(1);
                toy->setLocalZOrder(toyZ);
            }
            run = lid ? run + 2 : 0;
            tallest = std::max(tallest, run);
        }
        shortest = std::min(shortest, tallest);
    }
    EXPECT_GT(toyTouches, 0) << "the toys are still taken on their pictures";
    EXPECT_GE(shortest, 48) << "screen pixels of the shortest closing run across the lid";
}

// The shown visor mirror's cover takes a fingertip each way at 1024 x 768: a touch 24 screen
// pixels from its centre, across or up and down, still reaches it.
TEST_F(GloveBoxLidTest, TheVisorMirrorCoverTakesAFingertipEachWay) {
    Director::destroyInstance();
    AutoreleasePool::drain();
    adapt(1024, 768);
    auto* d = startScene<TestDriveScene>();
    ASSERT_NE(d, nullptr);
    tapNode(d->cockpit.rightSunVisor);
    seconds(2.0);
    ASSERT_TRUE(d->cockpit.visorMirrorCover->isVisible());
    Director& dir = Director::getInstance();
    const float px = dir.getFrameSize().width / dir.getWinSize().width;
    for (const Vec2 off : {Vec2(-23, 0), Vec2(23, 0), Vec2(0, -23), Vec2(0, 23)}) {
        SCOPED_TRACE(off.x * 100 + off.y);
        const Vec2 p = centreOf(d->cockpit.visorMirrorCover) + off * (1 / px);
        fingerDown(0, p);
        EXPECT_STREQ(d->devices.lastStarted(), "visorMirrorCover");
        fingerUp(0, p);
        seconds(2.0);
    }
}
}  // namespace

namespace {
// Two hands in the cockpit, through real fingers: one holds the gas while the other taps every
// other device, two fingers share the gas, the wheel turns while each stalk is grabbed, and a
// quick second tap on a busy device never reaches the one beneath it.
class TwoHandsTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        installManualWall();
        d = startScene<TestDriveScene>();
        ASSERT_NE(d, nullptr);
        tapNode(d->cockpit.startButton);
        ASSERT_TRUE(d->motion.isEngineOn());
        secondsWithWall(2.1);  // the start button is busy for 2 s
    }
    TestDriveScene* d = nullptr;
};

TEST_F(TwoHandsTest, TheGasHeldByOneHandKeepsDrivingWhileTheOtherTapsEveryDevice) {
    const Vec2 gas = centreOf(d->cockpit.gasPedal);
    fingerDown(0, gas);
    secondsWithWall(0.5);
    // Every device but the home button (it leaves), the start button (it would stop the engine)
    // and the door handles and locks (an open door stops the engine).
    const std::vector<Sprite*> others = {
        d->cockpit.treeFreshener, d->cockpit.brakePedal, d->cockpit.leftSunVisor,     d->cockpit.rightSunVisor,
        d->cockpit.mirrorFoldButton, d->cockpit.hornPad, d->cockpit.radioKnob,        d->cockpit.wiperStalkHandle,
        d->cockpit.lightStalkHandle, d->cockpit.indicatorStalkHandle, d->cockpit.hazardButton,
        d->cockpit.rightWindowButton, d->cockpit.leftWindowButton, d->cockpit.cabinLamp, d->cockpit.airVentKnob,
        d->cockpit.gloveBoxLid, d->cockpit.innerMirror, d->cockpit.gearLever};
    for (Sprite* other : others) {
        SCOPED_TRACE(other->getImageName());
        const int before = d->motion.speed();
        const Vec2 p = centreOf(other);
        fingerDown(1, p);
        EXPECT_NE(d->devices.lastStarted(), nullptr) << "the other hand is answered";
        fingerUp(1, p);
        EXPECT_EQ(d->heldObject, d->cockpit.gasPedal) << "the gas is still held";
        secondsWithWall(0.6);
        // The brake under the other foot slows the car meanwhile: only the other devices count.
        if (other == d->cockpit.brakePedal) continue;
        if (before < drive::kTopSpeed) {
            EXPECT_GT(d->motion.speed(), before) << "the speed keeps rising";
        }
        EXPECT_TRUE(d->isScheduled("velocityUpDown"));
    }
    fingerUp(0, gas);
    EXPECT_EQ(d->heldObject, nullptr);
    EXPECT_FLOAT_EQ(d->cockpit.gasPedal->getScaleY(), 1.0f);
}

TEST_F(TwoHandsTest, TwoFingersOnTheGasKeepItDownUntilTheLastLifts) {
    const Vec2 gas = centreOf(d->cockpit.gasPedal);
    fingerDown(0, gas);
    secondsWithWall(0.5);
    fingerDown(1, gas + Vec2(3, 3));
    secondsWithWall(0.5);
    fingerUp(0, gas);
    const int speed = d->motion.speed();
    EXPECT_EQ(d->heldObject, d->cockpit.gasPedal);
    EXPECT_LT(d->cockpit.gasPedal->getScaleY(), 1.0f);
    secondsWithWall(0.6);
    EXPECT_GT(d->motion.speed(), speed) << "the other finger still presses";
    fingerUp(1, gas + Vec2(3, 3));
    EXPECT_EQ(d->heldObject, nullptr);
    EXPECT_FLOAT_EQ(d->cockpit.gasPedal->getScaleY(), 1.0f);
    EXPECT_FALSE(d->isScheduled("velocityUpDown"));
}

TEST_F(TwoHandsTest, TheWheelTurnsWhileTheOtherHandGrabsEachStalk) {
    for (Sprite* handle : {d->cockpit.wiperStalkHandle, d->cockpit.lightStalkHandle, d->cockpit.indicatorStalkHandle}) {
        SCOPED_TRACE(handle->getImageName());
        const Vec2 rim = centreOf(d->cockpit.steeringWheel) + Vec2(0, 80);
        fingerDown(0, rim);
        ASSERT_EQ(d->heldObject, d->cockpit.steeringWheel);
        const int before = d->controls.steering();
        const Vec2 h = centreOf(handle);
        fingerDown(1, h);
        EXPECT_NE(d->devices.lastStarted(), nullptr) << "the other hand is answered";
        EXPECT_EQ(d->heldObject, d->cockpit.steeringWheel) << "the wheel is still held";
        for (int i = 1; i <= 6; ++i) {
            fingerMove(0, rim + Vec2(10.0f * i, -2.0f * i));
            fingerMove(1, h + Vec2(0, 4.0f * i));
        }
        EXPECT_NE(d->controls.steering(), before) << "the wheel still turns";
        fingerUp(1, h + Vec2(0, 24));
        fingerUp(0, rim + Vec2(60, -12));
        EXPECT_EQ(d->heldObject, nullptr);
        // The wheel turns back and its flash ends before the next round.
        for (int i = 0; i < 600 && d->cockpit.steeringWheel->getNumberOfRunningActions() > 0; ++i) secondsWithWall(kFrame);
    }
}

// A second tap on a busy device stays with it: the squeezing duck keeps the glove box open, a
// flashing brake keeps the wheel free.
TEST_F(TwoHandsTest, AQuickSecondTapOnABusyDeviceStaysWithIt) {
    tapNode(d->cockpit.gloveBoxLid);
    secondsWithWall(2.0);
    ASSERT_TRUE(d->mirrors.isGloveBoxOpen());
    const Vec2 duck = centreOf(d->cockpit.duck.get());
    tap(duck);
    ASSERT_GT(d->cockpit.duck->getNumberOfRunningActions(), 0u);
    tap(duck);
    EXPECT_EQ(d->devices.lastStarted(), nullptr);
    secondsWithWall(2.0);
    EXPECT_TRUE(d->mirrors.isGloveBoxOpen()) << "the lid was not closed on the toys";

    const Rect box = d->cockpit.brakePedal->getBoundingBox();
    const Vec2 brakeTop = d->cockpit.brakePedal->getParent()->convertToWorldSpace(Vec2(box.getMidX(), box.getMaxY() - 3));
    tap(brakeTop);
    ASSERT_STREQ(d->devices.lastStarted(), "brakePedal");
    tap(brakeTop);
    EXPECT_EQ(d->devices.lastStarted(), nullptr);
    EXPECT_EQ(d->heldObject, nullptr) << "the wheel was not grabbed";
}
}  // namespace

namespace {
// Touches that answered nothing before answer at once: the freshener swings with a swish at a
// tap (and still comes off at a pull), the sponge squishes as it is taken, and the hazard's
// own tick sounds switching it off even right after a spoken name.
class DriveAnswersTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        d = startScene<TestDriveScene>();
        ASSERT_NE(d, nullptr);
    }
    size_t plays(const std::string& file) const { return events("effect.play", file).size(); }
    TestDriveScene* d = nullptr;
};

TEST_F(DriveAnswersTest, TheFreshenerTheSpongeAndTheHazardAnswerAtOnce) {
    Sprite* tree = d->cockpit.treeFreshener;
    tapNode(tree);
    EXPECT_EQ(plays("car_tree_swing.mp3"), 1u);
    frames(6);
    EXPECT_NE(tree->getRotation(), 0.0f) << "it swings";
    tapNode(tree);
    EXPECT_EQ(plays("car_tree_swing.mp3"), 2u) << "a tap during the swing swings it again";
    seconds(1.5);
    EXPECT_FLOAT_EQ(tree->getRotation(), 0.0f);
    // A pull during a swing takes it off its hook, upright.
    const Vec2 at = centreOf(tree);
    fingerDown(0, at);
    frames(3);
    fingerMove(0, at + Vec2(0, -30));
    EXPECT_TRUE(d->toys.isTreeDetached());
    EXPECT_FLOAT_EQ(tree->getRotation(), 0.0f);
    fingerUp(0, at + Vec2(0, -30));
    seconds(1);

    tapNode(d->cockpit.gloveBoxLid);
    seconds(2);
    const size_t squishes = plays("garage2_sponge_bubble.mp3");
    fingerDown(0, centreOf(d->cockpit.sponge.get()));
    EXPECT_EQ(d->heldObject, d->cockpit.sponge.get());
    EXPECT_EQ(plays("garage2_sponge_bubble.mp3"), squishes + 1) << "taken with a squish";
    fingerUp(0, centreOf(d->cockpit.sponge.get()));
    seconds(2);

    const size_t ticks = plays("common_menu_click.mp3");
    tapNode(d->cockpit.hazardButton);  // on: its name is spoken, the guard runs for 3 s
    seconds(2);
    const size_t onTicks = plays("common_menu_click.mp3");
    EXPECT_GT(onTicks, ticks);
    tapNode(d->cockpit.hazardButton);  // off, inside the name's guard
    EXPECT_EQ(plays("common_menu_click.mp3"), onTicks + 1) << "its own tick never waits for the guard";
}
}  // namespace
