// The cabin's toys and mess through real touches: the duck and the sponge dragged, thrown out
// of open windows only, dropped on the floor or into the open glove box; the tree freshener's
// pull-off threshold and its way back; the vent's blower and crumbs (bounded over an hour,
// stopped when closed or left); the bird dropping at most once a visit; two hands.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "QueuedRandom.h"
#include "engine/nodes/Sprite.h"
#include "scenes/drive/TestDriveScene.h"

using namespace engine;

namespace {

class DriveToysTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        start();
    }
    // A fresh drive (a thrown toy is gone for the whole visit).
    void start() {
        if (d) restartDirector();
        auto random = std::make_unique<QueuedRandom>(5);
        random_ = random.get();
        Clocks::setRandom(std::move(random));
        d = startScene<TestDriveScene>();
        ASSERT_NE(d, nullptr);
    }
    // Finger 1 slides from `from` by `by` in steps of at most 5 units, a frame each.
    static Vec2 slide(const Vec2& from, const Vec2& by) {
        const float length = std::max(std::fabs(by.x), std::fabs(by.y));
        const int steps = std::max(1, static_cast<int>(std::ceil(length / 5)));
        for (int i = 1; i <= steps; ++i) {
            fingerMove(1, from + by * (static_cast<float>(i) / steps));
            frames(1);
        }
        return from + by;
    }
    size_t crumbs() const {
        size_t n = 0;
        for (Node* c : d->gameLayer->getChildren())
            if (auto* s = dynamic_cast<Sprite*>(c); s && s->getImageName() == "okruszek.png") ++n;
        return n;
    }
    Sprite* toy(bool isDuck) const { return isDuck ? d->cockpit.duck.get() : d->cockpit.sponge.get(); }
    // The glove box opened or shut by a tap on its lid, and its animation and flash over.
    void setGloveBox(bool open) {
        if (d->mirrors.isGloveBoxOpen() == open) return;
        tapNode(d->cockpit.gloveBoxLid);
        seconds(2);
        ASSERT_EQ(d->mirrors.isGloveBoxOpen(), open);
    }
    TestDriveScene* d = nullptr;
    QueuedRandom* random_ = nullptr;
};

TEST_F(DriveToysTest, TheDuckSqueaksAndFollowsTheFinger) {
    // In the closed glove box the duck cannot be taken: the touch opens the box instead.
    const Vec2 at = centreOf(d->cockpit.duck.get());
    fingerDown(1, at);
    EXPECT_NE(d->heldObject, d->cockpit.duck.get());
    EXPECT_STREQ(d->devices.lastStarted(), "gloveBoxLid");
    fingerUp(1, at);
    seconds(1);
    ASSERT_TRUE(d->mirrors.isGloveBoxOpen());
    clearEvents();
    fingerDown(1, at);
    EXPECT_EQ(d->heldObject, d->cockpit.duck.get());
    EXPECT_EQ(played("car_duck.mp3"), 1u);
    EXPECT_GT(d->cockpit.duck->getNumberOfRunningActions(), 0u);
    const Vec2 to = slide(at, Vec2(-40, -60));
    EXPECT_EQ(d->cockpit.duck->getPosition(), d->cockpit.cockpitBase->convertToNodeSpace(to));
    EXPECT_FLOAT_EQ(d->cockpit.duck->getScale(), 1.15f);
    EXPECT_GT(d->cockpit.duck->getLocalZOrder(), d->cockpit.gloveBoxLid->getLocalZOrder());
    fingerUp(1, to);
    EXPECT_EQ(d->heldObject, nullptr);
}

TEST_F(DriveToysTest, ToysLeaveOnlyThroughAnOpenWindow) {
    struct Case {
        const char* name;
        bool duck;
        float flick;  // the one sideways move's x
        bool leftDown, rightDown;
        bool gone;
    };
    const Case cases[] = {
        {"duck left, left window down", true, -30, true, false, true},
        {"duck right, right window down", true, 30, false, true, true},
        {"sponge left, left window down", false, -30, true, false, true},
        {"sponge right, right window down", false, 30, false, true, true},
        {"duck left, left window up", true, -30, false, true, false},
        {"sponge right, right window up", false, 30, true, false, false},
        {"duck left, a slow move of 20", true, -20, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        // The glove box and the windows opened by their own buttons.
        tapNode(d->cockpit.gloveBoxLid);
        if (c.leftDown) tapNode(d->cockpit.leftWindowButton);
        if (c.rightDown) tapNode(d->cockpit.rightWindowButton);
        seconds(3);
        ASSERT_TRUE(d->mirrors.isGloveBoxOpen());
        ASSERT_EQ(d->doors.isLeftWindowOpen(), c.leftDown);
        ASSERT_EQ(d->doors.isRightWindowOpen(), c.rightDown);
        Sprite* t = toy(c.duck);
        const Vec2 at = centreOf(t);
        fingerDown(1, at);
        ASSERT_EQ(d->heldObject, t);
        const Vec2 to = at + Vec2(c.flick, 0);
        fingerMove(1, to);
        seconds(0.45);
        if (c.gone) {
            EXPECT_EQ(d->heldObject, nullptr);
            // On its way out of the view, beyond the window's side.
            const float x = t->getParent()->convertToWorldSpace(t->getPosition()).x;
            if (c.flick < 0) {
                EXPECT_LT(x, 0);
            } else {
                EXPECT_GT(x, Director::getInstance().getWinSize().width);
            }
            seconds(0.1);
            EXPECT_EQ(toy(c.duck), nullptr);
            // Its row is skipped from then on.
            fingerUp(1, to);
            fingerDown(2, at);
            EXPECT_STRNE(d->devices.lastStarted() ? d->devices.lastStarted() : "", c.duck ? "duck" : "sponge");
            fingerUp(2, at);
        } else {
            EXPECT_EQ(d->heldObject, t);
            EXPECT_EQ(t->getPosition(), d->cockpit.cockpitBase->convertToNodeSpace(to));
            fingerUp(1, to);
        }
    }
}

TEST_F(DriveToysTest, ALetGoToyGoesHomeIntoTheOpenBoxOrFallsToTheFloor) {
    struct Case {
        const char* name;
        bool duck;
        bool boxOpenAtDrop;
        bool overBox;
        bool home;
    };
    const Case cases[] = {
        {"sponge over the open box", false, true, true, true},
        {"duck over the open box", true, true, true, true},
        {"sponge mid-cabin", false, true, false, false},
        {"duck over the box once closed", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        setGloveBox(true);
        Sprite* t = toy(c.duck);
        const Vec2 home = c.duck ? d->cockpit.duckStartPosition : d->cockpit.spongeStartPosition;
        const Rect lid = d->cockpit.gloveBoxLid->getBoundingBox();
        const Vec2 target = c.overBox ? d->cockpit.cockpitBase->convertToWorldSpace(Vec2(lid.getMidX(), lid.getMaxY() + 10))
                                      : Vec2(568, 380);
        const Vec2 at = centreOf(t);
        fingerDown(1, at);
        const Vec2 to = slide(at, target - at);
        d->mirrors.setGloveBoxOpenForTest(c.boxOpenAtDrop);
        fingerUp(1, to);
        seconds(0.5);
        EXPECT_EQ(d->heldObject, nullptr);
        if (c.home) {
            EXPECT_EQ(t->getPosition(), home);
            EXPECT_FLOAT_EQ(t->getScale(), 0.9f);
        } else {
            EXPECT_FLOAT_EQ(t->getPositionY(), 2.25f * t->getContentSize().height);
            // Between the named controls: the driver's footwell or the passenger's.
            const auto& b = d->toys.landingBounds();
            const float x = t->getPositionX(), half = t->getContentSize().width / 2;
            const bool driver = x - half >= b[0] && x + half <= b[1];
            const bool passenger = x - half >= b[5] && x + half <= std::min(b[2], b[3]);
            EXPECT_TRUE(driver || passenger) << x;
            // Off its place in the box, it can be taken again with the box shut.
            // (The other toy lies on the open lid, so a tap there would take it: the flag alone.)
            d->mirrors.setGloveBoxOpenForTest(false);
            fingerDown(1, centreOf(t));
            EXPECT_EQ(d->heldObject, t);
            fingerUp(1, centreOf(t));
        }
    }
}

TEST_F(DriveToysTest, TheTreeComesOffItsHookPastTenUnits) {
    struct Case {
        const char* name;
        std::vector<Vec2> moves;
        bool off;
    };
    const Case cases[] = {
        {"10 across", {{5, 0}, {5, 0}}, false},
        {"10 down", {{0, -5}, {0, -5}}, false},
        {"11 across", {{5, 0}, {6, 0}}, true},
        {"11 down", {{0, -5}, {0, -6}}, true},
        {"slowly, 3 at a time", {{3, 0}, {3, 0}, {3, 0}, {3, 0}}, true},
        {"there and back", {{8, 0}, {-8, 0}, {-8, 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d->cockpit.treeFreshener->setPosition(d->cockpit.treeFreshenerStartPosition);
        d->cockpit.treeFreshener->setScale(1);
        d->toys.setTreeDetachedForTest(false);
        clearEvents();
        Vec2 p = centreOf(d->cockpit.treeFreshener);
        fingerDown(1, p);
        ASSERT_EQ(d->heldObject, d->cockpit.treeFreshener);
        for (const Vec2& m : c.moves) fingerMove(1, p += m);
        EXPECT_EQ(d->toys.isTreeDetached(), c.off);
        EXPECT_EQ(played("car_dorovix_baum_off.mp3"), c.off ? 1u : 0u);
        if (c.off) {
            EXPECT_FLOAT_EQ(d->cockpit.treeFreshener->getScale(), 1.15f);
            EXPECT_EQ(d->cockpit.treeFreshener->getPosition(), d->cockpit.cockpitBase->convertToNodeSpace(p));
        } else {
            EXPECT_EQ(d->cockpit.treeFreshener->getPosition(), d->cockpit.treeFreshenerStartPosition);
        }
        fingerUp(1, p);
        seconds(0.4);
    }
}

TEST_F(DriveToysTest, TheTreeGoesBackOnAnUpwardFlickAndFallsWhenLetGo) {
    Vec2 p = centreOf(d->cockpit.treeFreshener);
    fingerDown(1, p);
    p = slide(p, Vec2(-60, -120));
    ASSERT_TRUE(d->toys.isTreeDetached());
    // Following the finger, an upward move of 10 is still a drag.
    fingerMove(1, p += Vec2(0, 10));
    EXPECT_TRUE(d->toys.isTreeDetached());
    EXPECT_EQ(d->cockpit.treeFreshener->getPosition(), d->cockpit.cockpitBase->convertToNodeSpace(p));
    fingerMove(1, p += Vec2(0, 11));
    EXPECT_FALSE(d->toys.isTreeDetached());
    EXPECT_EQ(d->heldObject, nullptr);
    seconds(0.25);
    EXPECT_EQ(d->cockpit.treeFreshener->getPosition(), d->cockpit.treeFreshenerStartPosition);
    fingerUp(1, p);

    // Pulled off and let go: it falls to the floor, keeping its x.
    seconds(2);
    p = centreOf(d->cockpit.treeFreshener);
    fingerDown(1, p);
    p = slide(p, Vec2(-100, -100));
    const float x = d->cockpit.treeFreshener->getPositionX();
    fingerUp(1, p);
    seconds(0.35);
    EXPECT_FLOAT_EQ(d->cockpit.treeFreshener->getPositionX(), x);
    EXPECT_FLOAT_EQ(d->cockpit.treeFreshener->getPositionY(), 1.6f * d->cockpit.treeFreshener->getContentSize().height);
    EXPECT_FLOAT_EQ(d->cockpit.treeFreshener->getScale(), 1.0f);
    EXPECT_TRUE(d->toys.isTreeDetached());
}

TEST_F(DriveToysTest, TheVentBlowsCrumbsWhileOpen) {
    const float closedY = d->cockpit.airVentKnob->getPositionY();
    tapNode(d->cockpit.airVentKnob);
    EXPECT_TRUE(d->toys.isVentOpen());
    seconds(0.5);
    EXPECT_FLOAT_EQ(d->cockpit.airVentKnob->getPositionY(), closedY + d->cockpit.airVent->getContentSize().height);
    EXPECT_EQ(d->cockpit.airVent->getImageName(), "wentylacja_otwarta.png");
    EXPECT_EQ(played("car_air_blower.mp3"), 1u);
    seconds(1);
    EXPECT_GE(crumbs(), 5u);
    // Every crumb starts at the vent and flies down into the cabin, above the cockpit.
    for (Node* c : d->gameLayer->getChildren())
        if (auto* s = dynamic_cast<Sprite*>(c); s && s->getImageName() == "okruszek.png") {
            EXPECT_EQ(s->getLocalZOrder(), 801);
        }
    seconds(5.8);
    EXPECT_EQ(played("car_air_blower.mp3"), 2u);

    tapNode(d->cockpit.airVentKnob);
    EXPECT_FALSE(d->toys.isVentOpen());
    EXPECT_FALSE(d->isScheduled("pushCrumb"));
    EXPECT_FALSE(d->isScheduled("playAirBlowerSound"));
    EXPECT_EQ(events("effect.stop").size(), 1u);
    seconds(1.5);
    EXPECT_EQ(crumbs(), 0u);
    EXPECT_FLOAT_EQ(d->cockpit.airVentKnob->getPositionY(), closedY);
    EXPECT_EQ(d->cockpit.airVent->getImageName(), "wentylacja_zamknieta.png");
    seconds(10);
    EXPECT_EQ(played("car_air_blower.mp3"), 2u);
}

TEST_F(DriveToysTest, CrumbsStayBoundedOverAnHour) {
    tapNode(d->cockpit.airVentKnob);
    size_t most = 0;
    for (int s = 0; s < 3600; ++s) {
        frames(60);
        most = std::max(most, crumbs());
    }
    // One every 0.1 s, each gone within 1.4 s.
    EXPECT_LE(most, 15u);
    EXPECT_GE(most, 8u);
    EXPECT_EQ(currentSceneName(), "TestDriveScene");
    EXPECT_GE(now(), 3600.0);
    EXPECT_GE(crumbs(), 8u);
}

TEST_F(DriveToysTest, NothingGoesOnOnceTheDriveIsLeft) {
    tapNode(d->cockpit.airVentKnob);
    tapNode(d->cockpit.hazardButton);
    d->wipers.startWiping(0.38f, 0.05f, 8.0f);
    seconds(1);
    ASSERT_GT(crumbs(), 0u);
    keyBack();
    const size_t left = crumbs();
    clearEvents();
    seconds(5);
    for (const char* f : {"car_air_blower.mp3", "common_menu_click.mp3", "car_wipers_slow.mp3", "car_wipers_slow2.mp3"})
        EXPECT_EQ(played(f), 0u) << f;
    if (currentSceneName() == "TestDriveScene") {
        EXPECT_LE(crumbs(), left);
    }
}

TEST_F(DriveToysTest, TheBirdDropsAtMostOnceAVisit) {
    seconds(2.9);
    EXPECT_FALSE(d->cockpit.birdDropping->isVisible());
    random_->push({2, QueuedRandom::fraction(0.5), QueuedRandom::fraction(0.5)});
    seconds(0.2);
    EXPECT_TRUE(d->toys.isDroppingOnScreen());
    EXPECT_TRUE(d->cockpit.birdDropping->isVisible());
    const Size glass = d->cockpit.windscreen->getContentSize();
    EXPECT_NEAR(d->cockpit.birdDropping->getPositionX(), 0.45f * glass.width, 1);
    EXPECT_NEAR(d->cockpit.birdDropping->getPositionY(), 0.45f * glass.height, 1);
    EXPECT_EQ(played("car_shit.mp3"), 1u);
    // However lucky the draws afterwards, no second one falls.
    random_->push(std::vector<uint32_t>(400, 2));
    seconds(300);
    EXPECT_EQ(played("car_shit.mp3"), 1u);
}

TEST_F(DriveToysTest, UnluckyDrawsDropNothing) {
    random_->push(std::vector<uint32_t>(2000, 3));
    seconds(300);
    EXPECT_FALSE(d->toys.isDroppingOnScreen());
    EXPECT_EQ(played("car_shit.mp3"), 0u);
}

// A toy in one hand and the gas under the other: the pedal is taken too, the other finger's
// slide leaves the toy where it is and its lift leaves the toy held; the toy's own lift drops it.
TEST_F(DriveToysTest, AToyIsNeverLeftStuckToNoFinger) {
    setGloveBox(true);
    const Vec2 at = centreOf(d->cockpit.duck.get());
    fingerDown(1, at);
    const Vec2 to = slide(at, Vec2(-250, -100));
    const Vec2 held = d->cockpit.duck->getPosition();
    const Vec2 gas = centreOf(d->cockpit.gasPedal);
    fingerDown(2, gas);
    EXPECT_EQ(d->heldObject, d->cockpit.duck.get());
    EXPECT_EQ(d->heldObject, d->cockpit.gasPedal);
    fingerMove(2, gas + Vec2(30, 30));
    EXPECT_EQ(d->cockpit.duck->getPosition(), held);
    fingerUp(2, gas + Vec2(30, 30));
    EXPECT_EQ(d->heldObject, d->cockpit.duck.get());
    seconds(0.5);
    EXPECT_EQ(d->cockpit.duck->getPosition(), held);
    fingerMove(1, to + Vec2(5, 5));
    fingerUp(1, to + Vec2(5, 5));
    EXPECT_EQ(d->heldObject, nullptr);
    seconds(0.5);
    EXPECT_FLOAT_EQ(d->cockpit.duck->getPositionY(), 2.25f * d->cockpit.duck->getContentSize().height);
}

}  // namespace
