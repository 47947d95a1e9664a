// The drive's touch routing: which device a touch reaches (the order of the rows and their
// conditions), the steering wheel's box, the held device's moves and end, the flash, the
// spoken names with their 3 s guard and two clips, and fingers in any order.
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
        {"gas while the ride is blocked", at(S(gasPedal)), [](TestDriveScene* s) { s->motion.blockRide(); }, nullptr,
         nobody},
        {"gas while something is held", at(S(gasPedal)), [](TestDriveScene* s) { holdWithSecondFinger(s->cockpit.brakePedal); },
         nullptr, S(brakePedal)},
        {"brake", at(S(brakePedal)), none, "brakePedal", S(brakePedal)},
        {"brake while the gas is held", at(S(brakePedal)), holdingGas, nullptr, S(gasPedal)},
        {"brake while the ride is blocked", at(S(brakePedal)), [](TestDriveScene* s) { s->motion.blockRide(); },
         "brakePedal", S(brakePedal)},
        {"left visor", at(S(leftSunVisor)), none, "leftSunVisor", nobody},
        {"busy left visor", at(S(leftSunVisor)), busy(S(leftSunVisor)), nullptr, nobody},
        {"hidden visor mirror", at(S(visorMirrorCover)), none, "rightSunVisor", nobody},
        {"shown visor mirror", at(S(visorMirrorCover)), [](TestDriveScene* s) { s->cockpit.visorMirrorCover->setVisible(true); },
         "visorMirrorCover", nobody},
        {"right visor", at(S(rightSunVisor)), none, "rightSunVisor", nobody},
        {"mirror fold button", at(S(mirrorFoldButton)), none, "mirrorFoldButton", nobody},
        {"mirror fold button while the gas is held", at(S(mirrorFoldButton)), holdingGas, nullptr, S(gasPedal)},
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
        {"right window while the gas is held", at(S(rightWindowButton)), holdingGas, nullptr, S(gasPedal)},
        {"left window", at(S(leftWindowButton)), none, "leftWindowButton", nobody},
        {"left handle", at(S(leftDoorHandle)), none, "leftDoorHandle", S(leftDoorHandle)},
        {"right handle", at(S(rightDoorHandle)), none, "rightDoorHandle", S(rightDoorHandle)},
        {"right handle while the gas is held", at(S(rightDoorHandle)), holdingGas, nullptr, S(gasPedal)},
        {"lamp", at(S(cabinLamp)), none, "cabinLamp", nobody},
        {"vent knob", at(S(airVentKnob)), none, "airVentKnob", nobody},
        {"glove box", at(S(gloveBoxLid)), none, "gloveBoxLid", nobody},
        {"inner mirror", at(S(innerMirror)), none, "innerMirror", S(innerMirror)},
        {"gear lever", at(S(gearLever)), none, "gearLever", S(gearLever)},
        {"gear lever while the gas is held", at(S(gearLever)), holdingGas, nullptr, S(gasPedal)},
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

// Every row's two guards: a row that wants its device idle skips it during a flash, and a row
// that wants nothing held skips it while a pedal is held; the other rows take the touch anyway.
TEST_F(DriveTouchTest, EachRowKeepsItsIdleAndNothingHeldGuards) {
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
        bool needsIdle, needsNothingHeld;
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
        {"treeFreshener", S(treeFreshener), nullptr, none, true, false},
        {"sponge", T(sponge), nullptr, openBox, true, false},
        {"duck", T(duck), nullptr, openBox, true, false},
        {"gasPedal", S(gasPedal), nullptr, none, false, true},
        {"brakePedal", S(brakePedal), nullptr, none, true, true},
        {"leftSunVisor", S(leftSunVisor), nullptr, none, true, false},
        {"visorMirrorCover", S(visorMirrorCover), nullptr, [](TestDriveScene* s) { s->cockpit.visorMirrorCover->setVisible(true); },
         false, false},
        {"rightSunVisor", S(rightSunVisor), nullptr, none, true, false},
        {"mirrorFoldButton", S(mirrorFoldButton), nullptr, none, true, true},
        {"hornPad", S(hornPad), nullptr, none, true, false},
        {"radioKnob", S(radioKnob), nullptr, none, true, false},
        {"radioPanel", S(radioPanel), radioFace, [](TestDriveScene* s) { s->radio.radioOn = true; }, true, false},
        {"wiperStalkHandle", S(wiperStalkHandle), nullptr, none, true, false},
        {"lightStalkHandle", S(lightStalkHandle), nullptr, none, true, false},
        {"indicatorStalkHandle", S(indicatorStalkHandle), nullptr, none, true, false},
        {"steeringWheel", S(steeringWheel), wheelRim, none, true, false},
        {"hazardButton", S(hazardButton), nullptr, none, true, false},
        {"rightWindowButton", S(rightWindowButton), nullptr, none, true, true},
        {"leftWindowButton", S(leftWindowButton), nullptr, none, true, true},
        {"leftDoorHandle", S(leftDoorHandle), nullptr, none, true, true},
        {"rightDoorHandle", S(rightDoorHandle), nullptr, none, true, true},
        {"cabinLamp", S(cabinLamp), nullptr, none, true, true},
        {"airVentKnob", S(airVentKnob), nullptr, none, true, true},
        {"gloveBoxLid", S(gloveBoxLid), nullptr, none, true, true},
        {"innerMirror", S(innerMirror), nullptr, none, true, false},
        {"gearLever", S(gearLever), nullptr, none, true, true},
        {"bonnetButton", S(bonnetButton), nullptr, none, true, true},
        {"leftDoorLock", S(leftDoorLock), nullptr, none, true, true},
        {"rightDoorLock", S(rightDoorLock), nullptr, none, true, true},
        {"startButton", S(startButton), nullptr, none, true, true},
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
        EXPECT_EQ(routed() == r.name, !r.needsNothingHeld) << "while a pedal is held";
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

TEST_F(DriveTouchTest, HeldDeviceGetsTheMovesAndAnyLiftedFingerLetsGo) {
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

    // A second finger lifting anywhere lets the held device go; the first finger's later
    // moves and end then find nothing held.
    const Vec2 rim = centreOf(d->cockpit.steeringWheel) + Vec2(0, 80);
    fingerDown(1, rim);
    ASSERT_EQ(d->heldObject, d->cockpit.steeringWheel);
    fingerDown(2, Vec2(568, 420));
    EXPECT_EQ(d->heldObject, d->cockpit.steeringWheel);
    fingerUp(2, Vec2(568, 420));
    EXPECT_EQ(d->heldObject, nullptr);
    fingerMove(1, rim + Vec2(30, 0));
    fingerUp(1, rim + Vec2(30, 0));
    EXPECT_EQ(d->heldObject, nullptr);
}

// A second finger that takes hold of another device first lets the held one go through its
// own end, so no pedal or horn stays pressed without its finger.
TEST_F(DriveTouchTest, SecondFingerTakingHoldLetsTheFirstDeviceGo) {
    using Pick = std::function<Sprite*(TestDriveScene*)>;
    using Point = std::function<Vec2(TestDriveScene*)>;
    using Check = std::function<void(TestDriveScene*)>;
    struct Case {
        const char* name;
        Pick first;
        Point second;
        Pick secondHeld;
        Check released;
    };
    auto pedalUp = [](Pick p, bool braking) -> Check {
        return [p, braking](TestDriveScene* s) {
            EXPECT_FLOAT_EQ(p(s)->getScaleY(), 1.0f);
            EXPECT_FALSE(s->isScheduled("velocityUpDown"));
            if (braking) {
                EXPECT_FALSE(s->isScheduled("playCarBrakingSound"));
            }
        };
    };
    const std::vector<Case> cases = {
        {"gas, then the wheel", [](TestDriveScene* s) { return s->cockpit.gasPedal; },
         [](TestDriveScene* s) { return centreOf(s->cockpit.steeringWheel) + Vec2(0, 80); },
         [](TestDriveScene* s) -> Sprite* { return s->cockpit.steeringWheel; },
         pedalUp([](TestDriveScene* s) { return s->cockpit.gasPedal; }, false)},
        {"brake, then the tree", [](TestDriveScene* s) { return s->cockpit.brakePedal; },
         [](TestDriveScene* s) { return centreOf(s->cockpit.treeFreshener); },
         [](TestDriveScene* s) -> Sprite* { return s->cockpit.treeFreshener; },
         pedalUp([](TestDriveScene* s) { return s->cockpit.brakePedal; }, true)},
        {"horn, then the light stalk", [](TestDriveScene* s) { return s->cockpit.hornPad; },
         [](TestDriveScene* s) { return centreOf(s->cockpit.lightStalkHandle); },
         [](TestDriveScene* s) -> Sprite* { return s->cockpit.lightStalk; },
         [](TestDriveScene* s) { EXPECT_FALSE(s->isScheduled("playCarHornSound")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetCockpit();
        // A moving car, so the brake has something to slow down.
        d->motion.setSpeedForTest(40);
        fingerDown(1, centreOf(c.first(d)));
        ASSERT_EQ(d->heldObject, c.first(d));
        fingerDown(2, c.second(d));
        EXPECT_EQ(d->heldObject, c.secondHeld(d));
        c.released(d);
        fingerUp(2, c.second(d));
        fingerUp(1, centreOf(c.first(d)));
        EXPECT_EQ(d->heldObject, nullptr);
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
