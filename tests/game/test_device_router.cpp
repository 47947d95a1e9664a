// The shared held-object mechanism, on a small scene of its own: rows tried in their order with
// their guards, the held row gets the moves and the lift, a second finger cancels, and a device
// removed while held is never reached again.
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
    bool leverEnabled = true;
    HeldObject heldObject;
    DeviceRouter devices{heldObject};
    std::vector<std::string> journal;
};

class DeviceRouterTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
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

// A batch of moves in which the holding finger's is not the last: the plain handler, which takes
// the last touch, moves nothing; touchesMovedOf finds the holding finger's move wherever it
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
    EXPECT_EQ(take(), J{});
    s->devices.touchesMovedOf({&other}, 7);
    EXPECT_EQ(take(), J{});
    s->devices.touchesMovedOf({&holding, &other}, 7);
    EXPECT_EQ(take(), (J{"lever move"}));
    EXPECT_EQ(s->heldObject, s->lever);
    s->devices.touchEnded(7);
    EXPECT_EQ(take(), (J{"lever lift"}));
}

TEST_F(DeviceRouterTest, AnotherFingerCancelsWhereTheRowSaysSo) {
    const Vec2 lever = onLever(), knob = onKnob();
    struct Case {
        const char* name;
        Vec2 first;
        J journal;
    };
    // The lever has a cancel; the knob has none, so its lift runs.
    const Case cases[] = {
        {"lever", lever, {"lever start", "lever cancel"}},
        {"knob", knob, {"knob start", "knob lift"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fingerDown(1, c.first);
        fingerDown(2, Vec2(600, 600));
        fingerUp(2, Vec2(600, 600));
        EXPECT_EQ(s->heldObject, nullptr);
        fingerUp(1, c.first);
        EXPECT_EQ(take(), c.journal);
    }
    // A second finger taking hold of another device cancels the first hold.
    fingerDown(1, lever);
    fingerDown(2, knob);
    EXPECT_EQ(s->heldObject, s->knob);
    fingerUp(2, knob);
    fingerUp(1, lever);
    EXPECT_EQ(take(), (J{"lever start", "lever cancel", "knob start", "knob lift"}));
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
