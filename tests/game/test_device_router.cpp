// The shared held-object mechanism, on a small scene of its own: rows tried in their order with
// their guards, a busy row keeps its touch, each finger's hold gets that finger's moves and lift
// (a device two fingers hold stays held until the last lifts), a one-tool scene lets one hold go
// for another, and a device removed while held is never reached again.
#include <string>
#include <utility>
#include <vector>

#include "GameHarness.h"
#include "engine/nodes/Sprite.h"
#include "scenes/common/BaseScene.h"
#include "scenes/common/DeviceRouter.h"

using namespace engine;

namespace {

// Two overlapping devices and a button; each route writes what it did into a journal.
class RouterScene : public BaseScene {
public:
    bool init() override {
        if (!initWithInput()) return false;
        for (Sprite** s : {&lever, &knob, &button}) {
            *s = Sprite::create("btn_home.png");
            addChild(*s);
        }
        lever->setPosition(300, 300);
        // The knob overlaps the lever's right half and comes after it in the order.
        knob->setPosition(300 + lever->getContentSize().width / 2, 300);
        button->setPosition(800, 300);
        devices.setRows({
            {.name = "lever",
             .hit = [this](const Vec2& gl) { return leverEnabled && isTouchObject(lever, gl); },
             .busy = [this] { return leverBusy; },
             .holds = [this] { return lever; },
             .start = [this](const Vec2&) { log("lever start"); },
             .move = [this](const Vec2&, const Vec2& delta) {
                 log("lever move");
                 if (delta.x > 100) devices.letGo();
             },
             .lift = [this] { log("lever lift"); },
             .cancel = [this] { log("lever cancel"); }},
            {.name = "knob",
             .hit = [this](const Vec2& gl) { return isTouchObject(knob, gl); },
             .holds = [this] { return knob; },
             .start = [this](const Vec2&) { log("knob start"); },
             .lift = [this] { log("knob lift"); }},
            {.name = "button",
             .hit = [this](const Vec2& gl) { return isTouchObject(button, gl) && !heldObject; },
             .start = [this](const Vec2&) { log("button start"); }},
        });
        return true;
    }
    void onTouchesBegan(const std::vector<Touch*>& t, Event*) override { devices.touchesBegan(t); }
    void onTouchesMoved(const std::vector<Touch*>& t, Event*) override { devices.touchesMoved(t); }
    void onTouchesEnded(const std::vector<Touch*>& t, Event*) override { devices.touchesEnded(t); }
    void log(const std::string& s) { journal.push_back(s); }

    Sprite *lever = nullptr, *knob = nullptr, *button = nullptr;
    bool leverEnabled = true, leverBusy = false;
    HeldObject heldObject;
    // The mode the next scene's router is made with.
    static inline DeviceRouter::Holds nextMode = DeviceRouter::Holds::PerFinger;
    DeviceRouter devices{heldObject, nextMode};
    std::vector<std::string> journal;
};

class DeviceRouterTest : public GameHarness {
protected:
    void SetUp() override { start(DeviceRouter::Holds::PerFinger); }
    void start(DeviceRouter::Holds mode) {
        GameHarness::SetUp();
        RouterScene::nextMode = mode;
        run(BaseScene::createSceneWith<RouterScene>("RouterScene"));
        s = layer<RouterScene>();
        ASSERT_NE(s, nullptr);
    }
    std::vector<std::string> take() { return std::exchange(s->journal, {}); }
    using J = std::vector<std::string>;
    // Points on the lever alone, on both, and on the knob alone.
    Vec2 onLever() const { return centreOf(s->lever) - Vec2(s->lever->getContentSize().width * 0.4f, 0); }
    Vec2 onBoth() const { return centreOf(s->lever) + Vec2(s->lever->getContentSize().width * 0.25f, 0); }
    Vec2 onKnob() const { return centreOf(s->knob) + Vec2(s->knob->getContentSize().width * 0.4f, 0); }
    RouterScene* s = nullptr;
};

TEST_F(DeviceRouterTest, FirstRowWhoseHitAndGuardsHoldTakesTheTouch) {
    const Vec2 both = onBoth();
    fingerDown(1, both);
    EXPECT_EQ(s->heldObject, s->lever);
    EXPECT_STREQ(s->devices.lastStarted(), "lever");
    fingerUp(1, both);
    EXPECT_EQ(take(), (J{"lever start", "lever lift"}));

    // A guard that fails passes the touch on to the next row that the point hits.
    s->leverEnabled = false;
    fingerDown(1, both);
    EXPECT_EQ(s->heldObject, s->knob);
    fingerUp(1, both);
    EXPECT_EQ(take(), (J{"knob start", "knob lift"}));

    // A row that takes no hold leaves nothing held; a touch on nothing reaches no row.
    tap(centreOf(s->button));
    EXPECT_EQ(s->heldObject, nullptr);
    tap(Vec2(600, 600));
    EXPECT_EQ(s->devices.lastStarted(), nullptr);
    EXPECT_EQ(take(), (J{"button start"}));
}

TEST_F(DeviceRouterTest, MovesReachTheHeldRowWhichMayLetGo) {
    const Vec2 p = onLever();
    fingerDown(1, p);
    fingerMove(1, p + Vec2(10, 0));
    EXPECT_EQ(s->heldObject, s->lever);
    fingerMove(1, p + Vec2(200, 0));  // the lever lets go by itself
    EXPECT_EQ(s->heldObject, nullptr);
    fingerMove(1, p + Vec2(210, 0));
    fingerUp(1, p + Vec2(210, 0));
    EXPECT_EQ(take(), (J{"lever start", "lever move", "lever move"}));
}

// A busy device keeps the touch: the knob beneath it never hears of it, and nothing is held.
TEST_F(DeviceRouterTest, ABusyRowKeepsItsTouchFromTheRowsBeneath) {
    s->leverBusy = true;
    fingerDown(1, onBoth());
    EXPECT_EQ(s->devices.lastStarted(), nullptr);
    EXPECT_EQ(s->heldObject, nullptr);
    fingerUp(1, onBoth());
    EXPECT_EQ(take(), J{});
    s->leverBusy = false;
    tap(onBoth());
    EXPECT_EQ(take(), (J{"lever start", "lever lift"}));
}

// Another finger sliding while the lever is held moves nothing: only the holding finger does.
TEST_F(DeviceRouterTest, OnlyTheHoldingFingerMovesTheHeldRow) {
    const Vec2 p = onLever();
    fingerDown(1, p);
    fingerDown(2, Vec2(600, 600));
    fingerMove(2, Vec2(640, 600));
    fingerMove(2, Vec2(900, 600));
    EXPECT_EQ(s->heldObject, s->lever);
    fingerMove(1, p + Vec2(10, 0));
    fingerUp(1, p + Vec2(10, 0));
    fingerUp(2, Vec2(900, 600));
    EXPECT_EQ(take(), (J{"lever start", "lever move", "lever lift"}));
}

// A batch of moves in which the holding finger's is not the last: the plain handler reaches each
// finger's hold wherever it stands; touchesMovedOf finds the holding finger's move wherever it
// stands, and a batch without it moves nothing.
TEST_F(DeviceRouterTest, TheHoldingFingersMoveIsFoundAnywhereInABatch) {
    // Touches of the director's fingers 7 (on the lever) and 8, made by hand for one batch.
    const Vec2 p = onLever();
    Director& d = Director::getInstance();
    auto place = [&d](Touch& t, int id, const Vec2& gl) { t.setTouchInfo(id, d.convertToUI(gl), gl); };
    Touch holding, other;
    place(holding, 7, p);
    place(holding, 7, p + Vec2(10, 0));
    place(other, 8, Vec2(600, 600));
    place(other, 8, Vec2(640, 600));
    s->devices.touchBegan(p, 7);
    EXPECT_EQ(take(), (J{"lever start"}));
    s->devices.touchesMoved({&holding, &other});
    EXPECT_EQ(take(), (J{"lever move"}));
    s->devices.touchesMovedOf({&other}, 7);
    EXPECT_EQ(take(), J{});
    s->devices.touchesMovedOf({&holding, &other}, 7);
    EXPECT_EQ(take(), (J{"lever move"}));
    EXPECT_EQ(s->heldObject, s->lever);
    s->devices.touchEnded(7);
    EXPECT_EQ(take(), (J{"lever lift"}));
}

// Each finger holds its own device: another finger's tap, lift or hold leaves it alone, and each
// lift ends only its own finger's hold, through that row's lift.
TEST_F(DeviceRouterTest, EachFingerHoldsItsOwnDevice) {
    const Vec2 lever = onLever(), knob = onKnob();
    fingerDown(1, lever);
    fingerDown(2, Vec2(600, 600));
    fingerUp(2, Vec2(600, 600));
    EXPECT_EQ(s->heldObject, s->lever);
    fingerDown(2, knob);
    EXPECT_TRUE(s->heldObject.holds(s->lever));
    EXPECT_TRUE(s->heldObject.holds(s->knob));
    EXPECT_EQ(s->heldObject.get(), s->knob);  // the newest hold
    const int leverFinger = s->heldObject.fingerOf(s->lever);
    EXPECT_NE(leverFinger, s->heldObject.fingerOf(s->knob));
    EXPECT_EQ(s->heldObject.heldBy(leverFinger), s->lever);
    fingerMove(2, knob + Vec2(10, 0));  // the knob has no move; the lever hears nothing of it
    fingerUp(2, knob);
    EXPECT_EQ(s->heldObject, s->lever);
    fingerMove(1, lever + Vec2(10, 0));
    fingerUp(1, lever + Vec2(10, 0));
    EXPECT_EQ(s->heldObject, nullptr);
    EXPECT_EQ(take(), (J{"lever start", "knob start", "knob lift", "lever move", "lever lift"}));

    // A device that lets go by itself ends only its own finger's hold.
    fingerDown(1, knob);
    fingerDown(2, lever);
    fingerMove(2, lever + Vec2(200, 0));
    EXPECT_EQ(s->heldObject, s->knob);
    fingerUp(2, lever + Vec2(200, 0));
    fingerUp(1, knob);
    EXPECT_EQ(take(), (J{"knob start", "lever start", "lever move", "knob lift"}));
}

// Two fingers on one device: it stays held until the last lifts, and only the finger that took it
// last moves it (then the other again).
TEST_F(DeviceRouterTest, ADeviceTwoFingersHoldStaysHeldUntilTheLastLifts) {
    for (const bool firstLiftsFirst : {true, false}) {
        SCOPED_TRACE(firstLiftsFirst ? "first lifts first" : "second lifts first");
        const Vec2 p = onLever();
        fingerDown(1, p);
        fingerDown(2, p);
        fingerMove(1, p + Vec2(5, 0));
        EXPECT_EQ(take(), (J{"lever start", "lever start"}));
        const long long early = firstLiftsFirst ? 1 : 2, late = firstLiftsFirst ? 2 : 1;
        fingerUp(early, p);
        EXPECT_EQ(s->heldObject, s->lever);
        fingerMove(late, p + Vec2(5, 0));
        fingerUp(late, p);
        EXPECT_EQ(s->heldObject, nullptr);
        EXPECT_EQ(take(), (J{"lever move", "lever lift"}));
    }
}

// More fingers than holds: the touch that finds no hold is ignored (nothing started that no lift
// would end) and said in the log; every lift leaves nothing held.
TEST_F(DeviceRouterTest, MoreFingersThanHoldsIgnoresTheExtraTouch) {
    Log::clearCaptured();
    const Vec2 p = onLever();
    for (long long id = 1; id <= 11; ++id) fingerDown(id, p);
    EXPECT_TRUE(Log::contains("more fingers than holds"));
    J journal = take();
    EXPECT_EQ(journal.size(), 10u);
    for (long long id = 1; id <= 11; ++id) fingerUp(id, p);
    EXPECT_EQ(take(), (J{"lever lift"}));
    EXPECT_EQ(s->heldObject, nullptr);
}

// A scene of one tool in the hand: a hold another finger takes first ends the one before, through
// its cancel (its lift when it has none); another finger's tap or lift elsewhere leaves it.
class OneAtATimeRouterTest : public DeviceRouterTest {
protected:
    void SetUp() override { start(DeviceRouter::Holds::OneAtATime); }
};

TEST_F(OneAtATimeRouterTest, AnotherFingerCancelsWhereTheRowSaysSo) {
    const Vec2 lever = onLever(), knob = onKnob();
    struct Case {
        const char* name;
        Vec2 first, second;
        J journal;
    };
    // The lever has a cancel; the knob has none, so its lift runs.
    const Case cases[] = {
        {"lever", lever, knob, {"lever start", "lever cancel", "knob start", "knob lift"}},
        {"knob", knob, lever, {"knob start", "knob lift", "lever start", "lever lift"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fingerDown(1, c.first);
        fingerDown(2, Vec2(600, 600));
        fingerUp(2, Vec2(600, 600));
        EXPECT_NE(s->heldObject, nullptr);
        const int first = s->heldObject.fingerOf(s->heldObject.get());
        fingerDown(2, c.second);
        EXPECT_EQ(s->heldObject.heldBy(first), nullptr);
        fingerUp(2, c.second);
        fingerUp(1, c.first);
        EXPECT_EQ(s->heldObject, nullptr);
        EXPECT_EQ(take(), c.journal);
    }
}

TEST_F(DeviceRouterTest, ARowThatCannotAnswerIsLeftOutWithAnError) {
    Log::clearCaptured();
    s->devices.setRows({{.name = "broken", .hit = [](const Vec2&) { return true; }},
                        {.name = "whole", .hit = [](const Vec2&) { return true; }, .start = [this](const Vec2&) { s->log("whole"); }}});
    EXPECT_TRUE(Log::contains("device row \"broken\""));
    tap(Vec2(600, 600));
    EXPECT_STREQ(s->devices.lastStarted(), "whole");
    EXPECT_EQ(take(), (J{"whole"}));
}

// Whether the removed device is freed at once or kept alive by its owner (a toy waiting to come
// back), it reads as not held and its row gets neither the moves nor the lift.
TEST_F(DeviceRouterTest, DeviceRemovedWhileHeldIsNeverReached) {
    for (const bool keptAlive : {true, false}) {
        SCOPED_TRACE(keptAlive ? "kept alive outside the tree" : "freed");
        const Vec2 p = onLever();
        fingerDown(1, p);
        ASSERT_EQ(s->heldObject, s->lever);
        Sprite* lever = s->lever;
        if (keptAlive) lever->retain();
        lever->removeFromParent();
        EXPECT_EQ(s->heldObject, nullptr);
        frames(2);  // a lever not kept is freed
        fingerMove(1, p + Vec2(5, 0));
        EXPECT_EQ(s->heldObject, nullptr);
        fingerUp(1, p + Vec2(5, 0));
        EXPECT_EQ(take(), (J{"lever start"}));
        EXPECT_EQ(s->heldObject, nullptr);
        if (!keptAlive) continue;
        // Back in the tree it is a device like before, taken by a new touch.
        s->addChild(lever);
        lever->release();
        fingerDown(1, p);
        EXPECT_EQ(s->heldObject, lever);
        fingerUp(1, p);
        EXPECT_EQ(take(), (J{"lever start", "lever lift"}));
    }
}

}  // namespace
