// The garage through real touches: one fluid's whole cycle on the clock, the order in which
// a touch reaches things, pouring and screwing only where they belong, the pulses, the
// dipstick's two readings, the bonnet, fingers in any order, the ways out, and the garage
// without any asset.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "scenes/front/MainScene.h"
#include "scenes/garage/GarageScene.h"

using namespace engine;

namespace {

// Public, so that the cases of a table can reach the garage through the fixture.
class GarageTest : public GameHarness {
public:
    void SetUp() override {
        GameHarness::SetUp();
        g = enter();
        ASSERT_NE(g, nullptr);
    }
    GarageScene* enter() {
        run(GarageScene::createScene());
        // The bay has swung in and the bottles have slid onto the shelf.
        seconds(2.0);
        return layer<GarageScene>();
    }

    Vec2 reservoir(int i) const { return g->engineLayer->convertToWorldSpace(g->reservoirPoints[i]); }
    Vec2 capAt(int i) const { return centreOf(g->caps[i]); }
    Vec2 bottleAt(int i) const { return centreOf(g->bottles[i]); }

    // A finger goes down at `from`, slides to `to` in a few steps and lifts there.
    static void drag(const Vec2& from, const Vec2& to, bool lift = true) {
        down(from);
        frames(1);
        for (int k = 1; k <= 4; ++k) {
            move(from + (to - from) * (k / 4.0f));
            frames(1);
        }
        if (lift) {
            up(to);
            frames(1);
        }
    }
    // Unscrews cap i and waits for it to land on the shelf.
    void unscrew(int i) {
        tap(capAt(i));
        seconds(2.1);
    }
    // Pours bottle i into its reservoir and waits for the whole pour.
    void pour(int i) {
        drag(bottleAt(i), reservoir(i));
        seconds(5.0);
    }
    std::vector<double> timesOf(const std::string& file) const {
        std::vector<double> out;
        for (const auto& l : events("effect.play", "\"file\":\"" + file + "\"")) out.push_back(timeOf(l));
        return out;
    }
    static bool near(const Vec2& a, const Vec2& b) { return a.distance(b) < 0.5f; }

    GarageScene* g = nullptr;
};

}  // namespace

TEST_F(GarageTest, BuildsTheBayWithEveryCapOnAndEveryBottleOnTheShelf) {
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g->caps[i]->getTag(), GarageScene::kCapOn);
        EXPECT_TRUE(near(g->caps[i]->getPosition(), g->reservoirPoints[i]));
        EXPECT_EQ(g->bottles[i]->getTag(), GarageScene::kBottleIdle);
        EXPECT_TRUE(near(g->bottles[i]->getPosition(), g->bottleSlots[i]));
        EXPECT_FALSE(g->pourStreams[i]->isVisible());
        // Every cap and bottle is a big target.
        EXPECT_GE(g->caps[i]->getContentSize().width, 64);
        EXPECT_GE(g->bottles[i]->getContentSize().width, 64);
    }
    EXPECT_TRUE(g->bonnetOpen);
    EXPECT_EQ(g->closedBonnet->getScaleY(), 0);
    EXPECT_EQ(analyticsEntries(),
              (std::vector<std::vector<std::string>>{{"GarageScene_appears", "GarageScene", "User play the Garage Scene"}}));
}

// Cap off 2 s, bottle pulses every 1 s, pour 4.8 s to the cap's pulse, cap pulses every 2 s,
// cap back on.
TEST_F(GarageTest, OneFluidGoesThroughItsWholeCycleOnTime) {
    clearEvents();
    const double off = now();
    tap(capAt(0));
    EXPECT_EQ(g->caps[0]->getTag(), GarageScene::kCapOff);
    ASSERT_EQ(events("effect.play", "car_unscrew_cap").size(), 1u);
    seconds(1.9);
    EXPECT_EQ(played("car_put_cap_to_shelf.mp3"), 0u);
    seconds(0.2);
    ASSERT_EQ(played("car_put_cap_to_shelf.mp3"), 1u);
    EXPECT_NEAR(timesOf("car_put_cap_to_shelf.mp3")[0] - off, 2.0, 0.05);
    EXPECT_TRUE(near(g->caps[0]->getPosition(), g->capShelfPoints[0]));
    EXPECT_EQ(g->pulsingBottleIndex, 0);
    seconds(3.0);
    const auto bottlePulses = timesOf("garage_bottle_pulse.mp3");
    ASSERT_GE(bottlePulses.size(), 3u);
    EXPECT_NEAR(bottlePulses[1] - bottlePulses[0], 1.0, 0.05);
    EXPECT_NEAR(bottlePulses[2] - bottlePulses[1], 1.0, 0.05);

    // The pour: a drop on the reservoir, the tilt, the stream with its sound, the return.
    drag(bottleAt(0), reservoir(0));
    const double drop = now();
    EXPECT_EQ(g->bottles[0]->getTag(), GarageScene::kBottlePouring);
    EXPECT_EQ(g->heldObject, nullptr);
    EXPECT_EQ(g->pulsingBottleIndex, -1);
    seconds(0.9);
    EXPECT_FALSE(g->pourStreams[0]->isVisible());
    seconds(0.2);
    EXPECT_TRUE(g->pourStreams[0]->isVisible());
    EXPECT_FLOAT_EQ(g->bottles[0]->getRotation(), -120);
    {
        // A stream a child sees: from the bottle's mouth, held above the filler, down into it.
        Sprite* stream = g->pourStreams[0];
        const Size cs = stream->getContentSize();
        float y0 = 1e9f, y1 = -1e9f, x0 = 1e9f, x1 = -1e9f;
        for (const Vec2 corner : {Vec2(0, 0), Vec2(cs.width, 0), Vec2(0, cs.height), Vec2(cs.width, cs.height)}) {
            const Vec2 w = stream->convertToWorldSpace(corner);
            x0 = std::min(x0, w.x), x1 = std::max(x1, w.x), y0 = std::min(y0, w.y), y1 = std::max(y1, w.y);
        }
        const Vec2 filler = reservoir(0);
        EXPECT_TRUE(filler.x > x0 && filler.x < x1 && filler.y > y0 && filler.y < y1) << "it reaches the filler";
        const Vec2 bottleAtPour = g->bottles[0]->getParent()->convertToWorldSpace(g->bottles[0]->getPosition());
        EXPECT_GT(bottleAtPour.y - filler.y, 100) << "the bottle is held above, so the stream shows";
    }
    ASSERT_EQ(played("car_core_out.mp3"), 1u);
    EXPECT_NEAR(timesOf("car_core_out.mp3")[0] - drop, 1.0, 0.05);
    seconds(2.8);
    EXPECT_FALSE(g->pourStreams[0]->isVisible());
    EXPECT_FALSE(g->oilRefilled);
    seconds(1.0);
    EXPECT_EQ(g->bottles[0]->getTag(), GarageScene::kBottleIdle);
    EXPECT_TRUE(g->oilRefilled);
    EXPECT_EQ(g->caps[0]->getTag(), GarageScene::kCapPulsing);
    EXPECT_NEAR(g->bottles[0]->getRotation(), 0, 0.01);
    EXPECT_TRUE(near(g->bottles[0]->getPosition(), g->bottleSlots[0]));
    const auto firstCapPulse = timesOf("garage_cap_pulse.mp3");
    ASSERT_EQ(firstCapPulse.size(), 1u);
    EXPECT_NEAR(firstCapPulse[0] - drop, 4.8, 0.05);
    seconds(4.1);
    const auto capPulses = timesOf("garage_cap_pulse.mp3");
    ASSERT_GE(capPulses.size(), 3u);
    EXPECT_NEAR(capPulses[1] - capPulses[0], 2.0, 0.05);

    // The cap back on: it is released on its reservoir while the finger still moves.
    const size_t unscrews = events("effect.play", "car_unscrew_cap").size();
    drag(capAt(0), reservoir(0), false);
    EXPECT_EQ(g->caps[0]->getTag(), GarageScene::kCapOn);
    EXPECT_EQ(g->heldObject, nullptr);
    EXPECT_EQ(g->heldCapIndex, -1);
    up(reservoir(0));
    seconds(1.3);
    EXPECT_EQ(events("effect.play", "car_unscrew_cap").size(), unscrews + 1);
    EXPECT_TRUE(near(g->caps[0]->getPosition(), g->reservoirPoints[0]));
    EXPECT_EQ(g->caps[0]->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(g->caps[0]->getScaleX(), 1);
}

// What a touch does depends on the bonnet and on what pours: a table of situations, each
// started from a fresh garage.
TEST_F(GarageTest, TheBonnetGatesCapsDipstickAndPouring) {
    struct Case {
        const char* name;
        std::function<void(GarageTest&)> act;
        std::function<void(GarageTest&)> check;
    };
    auto closeBonnet = [](GarageTest& t) { tap(centreOf(t.g->openBonnet)); seconds(0.3); };
    const std::vector<Case> cases = {
        {"the bonnet closes and opens",
         [&](GarageTest& t) {
             closeBonnet(t);
             EXPECT_FALSE(t.g->bonnetOpen);
             EXPECT_EQ(t.g->closedBonnet->getScaleY(), 1);
             EXPECT_EQ(t.played("car_engine_flap_close.mp3"), 1u);
             tap(centreOf(t.g->closedBonnet));
             seconds(0.3);
         },
         [](GarageTest& t) {
             EXPECT_TRUE(t.g->bonnetOpen);
             EXPECT_EQ(t.g->closedBonnet->getScaleY(), 0);
             EXPECT_EQ(t.played("car_engine_flap.mp3"), 1u);
         }},
        {"closed, a cap stays on",
         [&](GarageTest& t) {
             closeBonnet(t);
             tap(t.capAt(1));
             seconds(2.1);
         },
         [](GarageTest& t) {
             EXPECT_EQ(t.g->caps[1]->getTag(), GarageScene::kCapOn);
             EXPECT_TRUE(t.events("effect.play", "car_unscrew_cap").empty());
         }},
        {"closed, the dipstick stays in",
         [&](GarageTest& t) {
             closeBonnet(t);
             tap(centreOf(t.g->dipstick));
         },
         [](GarageTest& t) {
             EXPECT_EQ(t.g->dipstick->getNumberOfRunningActions(), 0u);
             EXPECT_EQ(t.played("car_bonet.mp3"), 0u);
         }},
        {"closed, a cap off is not taken",
         [&](GarageTest& t) {
             t.unscrew(0);
             closeBonnet(t);
             drag(t.capAt(0), t.reservoir(0));
         },
         [](GarageTest& t) {
             EXPECT_EQ(t.g->caps[0]->getTag(), GarageScene::kCapOff);
             EXPECT_TRUE(near(t.g->caps[0]->getPosition(), t.g->capShelfPoints[0]));
         }},
        {"closed, a bottle is taken but does not pour",
         [&](GarageTest& t) {
             t.unscrew(0);
             closeBonnet(t);
             drag(t.bottleAt(0), t.reservoir(0));
             seconds(1.0);
         },
         [](GarageTest& t) {
             EXPECT_EQ(t.g->bottles[0]->getTag(), GarageScene::kBottleIdle);
             EXPECT_EQ(t.played("car_core_out.mp3"), 0u);
             EXPECT_TRUE(near(t.g->bottles[0]->getPosition(), t.g->bottleSlots[0]));
         }},
        {"while a bottle pours the bonnet stays open",
         [&](GarageTest& t) {
             t.unscrew(3);
             drag(t.bottleAt(3), t.reservoir(3));
             seconds(1.5);
             tap(centreOf(t.g->openBonnet));
         },
         [](GarageTest& t) {
             EXPECT_TRUE(t.g->bonnetOpen);
             EXPECT_EQ(t.g->closedBonnet->getScaleY(), 0);
             EXPECT_EQ(t.played("car_engine_flap_close.mp3"), 0u);
             // Once the pour is over the same touch closes it.
             seconds(4.0);
             tap(centreOf(t.g->openBonnet));
             EXPECT_FALSE(t.g->bonnetOpen);
         }},
        {"while a bottle pours a touch on the bonnet falls through to the cap beneath",
         [&](GarageTest& t) {
             t.unscrew(3);
             drag(t.bottleAt(3), t.reservoir(3));
             seconds(1.0);
             // The cap of fluid 1, taken and dropped on the bonnet's edge, rests there only
             // on its way home; a touch there reaches it.
             t.unscrew(1);
             t.g->caps[1]->setPosition(t.g->engineLayer->convertToNodeSpace(centreOf(t.g->openBonnet)));
             down(centreOf(t.g->openBonnet));
             frames(1);
         },
         [](GarageTest& t) {
             EXPECT_TRUE(t.g->bonnetOpen);
             EXPECT_EQ(t.g->heldObject, t.g->caps[1]);
             up(centreOf(t.g->openBonnet));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        clearEvents();
        c.act(*this);
        c.check(*this);
    }
}

TEST_F(GarageTest, ABottlePoursOnlyIntoItsOwnOpenReservoir) {
    struct Case {
        const char* name;
        int capOff;  // the cap unscrewed first, or -1
        int bottle;
        int reservoir;
        bool pours;
    };
    const std::vector<Case> cases = {
        {"its own, cap off", 2, 2, 2, true},
        {"its own, cap on", -1, 2, 2, false},
        {"another one, cap off", 1, 2, 1, false},
        {"its own while another cap is off", 1, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.capOff >= 0) unscrew(c.capOff);
        clearEvents();
        drag(bottleAt(c.bottle), reservoir(c.reservoir), false);
        EXPECT_EQ(g->bottles[c.bottle]->getTag() == GarageScene::kBottlePouring, c.pours);
        up(reservoir(c.reservoir));
        seconds(5.0);
        EXPECT_EQ(played("car_core_out.mp3"), c.pours ? 1u : 0u);
        // Poured or not, the bottle ends at home, upright, with its stream hidden.
        EXPECT_TRUE(near(g->bottles[c.bottle]->getPosition(), g->bottleSlots[c.bottle]));
        EXPECT_NEAR(g->bottles[c.bottle]->getRotation(), 0, 0.01);
        EXPECT_FALSE(g->pourStreams[c.bottle]->isVisible());
    }
}

TEST_F(GarageTest, ACapScrewsOnlyOntoItsOwnReservoirAndNotWhileItsBottlePours) {
    unscrew(0);
    unscrew(1);
    // On another reservoir: nothing, and the lift sends it back to the shelf.
    drag(capAt(0), reservoir(1));
    seconds(0.6);
    EXPECT_EQ(g->caps[0]->getTag(), GarageScene::kCapOff);
    EXPECT_TRUE(near(g->caps[0]->getPosition(), g->capShelfPoints[0]));
    // On its own reservoir while its bottle pours: refused too.
    drag(bottleAt(1), reservoir(1));
    seconds(0.5);
    drag(capAt(1), reservoir(1));
    EXPECT_EQ(g->caps[1]->getTag(), GarageScene::kCapOff);
    seconds(0.6);
    EXPECT_TRUE(near(g->caps[1]->getPosition(), g->capShelfPoints[1]));
    // Its own reservoir once the pour is over.
    seconds(4.5);
    drag(capAt(0), reservoir(0));
    EXPECT_EQ(g->caps[0]->getTag(), GarageScene::kCapOn);
}

// Two caps off: screwing one back leaves the other's bottle pulsing with its marker (its cap
// is still off, so it is still what comes next), and every bottle takeable.
TEST_F(GarageTest, ScrewingACapBackWithAnotherBottlePulsingLeavesEveryBottleTakeable) {
    unscrew(0);
    unscrew(1);
    ASSERT_EQ(g->pulsingBottleIndex, 1);
    EXPECT_EQ(g->bottles[0]->getNumberOfRunningActions(), 0u);
    drag(capAt(0), reservoir(0));
    ASSERT_EQ(g->caps[0]->getTag(), GarageScene::kCapOn);
    EXPECT_EQ(g->pulsingBottleIndex, 1);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g->bottles[i]->getNumberOfRunningActions(), i == 1 ? 1u : 0u);
    }
    down(bottleAt(1));
    frames(1);
    EXPECT_EQ(g->heldObject, g->bottles[1]);
    up(bottleAt(1));
}

// While a cap is off, something always pulses to say what comes next, also after the child
// took the pulsing thing and put it back without using it.
TEST_F(GarageTest, WhileACapIsOffSomethingAlwaysPulsesAlsoAfterAPutBack) {
    // What guides now: a pulsing bottle (with its marker) or a pulsing cap.
    auto guide = [&]() -> std::string {
        for (int i = 0; i < 4; ++i)
            if (g->caps[i]->getTag() == GarageScene::kCapPulsing && g->caps[i]->getNumberOfRunningActions() > 0)
                return "cap" + std::to_string(i);
        const int b = g->pulsingBottleIndex;
        if (b != -1 && g->bottles[b]->getNumberOfRunningActions() > 0) return "bottle" + std::to_string(b);
        return "nothing";
    };
    const Vec2 wall = g->convertToWorldSpace(Vec2(700, 600));
    unscrew(0);
    EXPECT_EQ(guide(), "bottle0");
    drag(bottleAt(0), wall);
    seconds(0.6);
    EXPECT_EQ(guide(), "bottle0") << "the bottle put back pulses again";
    pour(0);
    EXPECT_EQ(guide(), "cap0");
    drag(capAt(0), wall);
    seconds(0.6);
    EXPECT_EQ(guide(), "cap0") << "the cap put back pulses again";
    // Two caps off: once one fluid is poured, the other bottle takes over.
    unscrew(1);
    drag(bottleAt(1), wall);
    seconds(0.6);
    EXPECT_EQ(g->pulsingBottleIndex, 1);
    drag(capAt(0), reservoir(0));
    seconds(1.3);
    EXPECT_EQ(guide(), "bottle1") << "cap 1 is still off";
    pour(1);
    EXPECT_EQ(guide(), "cap1");
    drag(capAt(1), reservoir(1));
    seconds(1.3);
    EXPECT_EQ(guide(), "nothing") << "every cap on";
}

// Four fluids topped up and their caps back on: the engine comes alive, then the bay is
// ready for another round (which again needs all four).
TEST_F(GarageTest, FourFluidsToppedUpMakeTheEngineComeAliveThenTheBayIsReadyAgain) {
    auto service = [&](int i) {
        unscrew(i);
        pour(i);
        drag(capAt(i), reservoir(i));
        seconds(1.3);
    };
    auto stars = [&] {
        size_t n = 0;
        for (Node* c : g->engineLayer->getChildren()) n += c->getName() == "garage_star" && c->isVisible();
        return n;
    };
    const Vec2 blockAt = g->engineBlock->getPosition();
    for (int i = 0; i < 3; ++i) service(i);
    EXPECT_EQ(played("car_engine_start.mp3"), 0u) << "three are not enough";
    clearEvents();
    unscrew(3);
    pour(3);
    drag(capAt(3), reservoir(3));
    seconds(1.25);
    EXPECT_EQ(played("car_engine_start.mp3"), 1u) << "the engine starts as the last cap is on";
    EXPECT_EQ(played("garage2_blink.mp3"), 1u);
    EXPECT_EQ(g->roundsDone, 1);
    seconds(0.9);
    EXPECT_NE(g->radiatorFan->getRotation(), 0) << "the fan spins";
    EXPECT_NE(g->engineBlock->getPosition(), blockAt) << "the engine shakes";
    EXPECT_GE(stars(), 5u) << "stars over the bay";
    seconds(3.0);
    EXPECT_EQ(g->radiatorFan->getRotation(), 0);
    EXPECT_EQ(g->engineBlock->getPosition(), blockAt);
    EXPECT_EQ(stars(), 0u);
    // Another round: one fluid again is not a finish.
    service(2);
    EXPECT_EQ(played("car_engine_start.mp3"), 1u);
    for (int i : {0, 1, 3}) service(i);
    EXPECT_EQ(played("car_engine_start.mp3"), 2u);
    EXPECT_EQ(g->roundsDone, 2);
}

TEST_F(GarageTest, APulsingCapIsTakenOnlyWhileItsPulseIsAllItDoes) {
    unscrew(2);
    pour(2);
    ASSERT_EQ(g->caps[2]->getTag(), GarageScene::kCapPulsing);
    // Something else running on the cap besides its pulse: the touch does not take it.
    g->caps[2]->runAction(DelayTime::create(0.5f));
    down(capAt(2));
    frames(1);
    EXPECT_EQ(g->heldObject, nullptr);
    up(capAt(2));
    seconds(0.6);
    down(capAt(2));
    frames(1);
    EXPECT_EQ(g->heldObject, g->caps[2]);
    EXPECT_EQ(g->caps[2]->getTag(), GarageScene::kCapOff);
    EXPECT_EQ(g->caps[2]->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(g->caps[2]->getScaleX(), 1);
    up(capAt(2));
}

TEST_F(GarageTest, TheDipstickReadsLowUntilTheOilIsPouredAndFullAfter) {
    auto readAt = [&](double s) {
        seconds(s);
        return g->dipstick->getImageName();
    };
    tap(centreOf(g->dipstick));
    EXPECT_EQ(played("car_bonet.mp3"), 1u);
    EXPECT_EQ(readAt(0.25), "bagnet3.png");
    EXPECT_EQ(readAt(0.3), "bagnet51.png");
    // Busy while it shows: a second touch does nothing.
    tap(centreOf(g->dipstick));
    EXPECT_EQ(played("car_bonet.mp3"), 1u);
    EXPECT_EQ(readAt(1.6), "bagnet1.png");
    EXPECT_EQ(g->dipstick->getNumberOfRunningActions(), 0u);

    // Another fluid does not fill the oil.
    unscrew(1);
    pour(1);
    tap(centreOf(g->dipstick));
    EXPECT_EQ(readAt(0.6), "bagnet51.png");
    seconds(2.0);

    unscrew(0);
    pour(0);
    ASSERT_TRUE(g->oilRefilled);
    tap(centreOf(g->dipstick));
    EXPECT_EQ(readAt(0.35), "bagnet4.png");
    EXPECT_EQ(readAt(0.2), "bagnet5.png");
    EXPECT_EQ(readAt(1.6), "bagnet1.png");
}

// A second finger neither takes anything nor strands the held bottle: its lift sends the
// bottle home, and the first finger's later moves and lift do nothing.
TEST_F(GarageTest, NothingNewIsTakenWhileSomethingIsHeld) {
    finger(InputEventType::TouchDown, 1, bottleAt(0));
    frames(1);
    ASSERT_EQ(g->heldObject, g->bottles[0]);
    finger(InputEventType::TouchDown, 2, capAt(1));
    frames(1);
    finger(InputEventType::TouchDown, 3, centreOf(g->openBonnet));
    frames(1);
    // The other fingers sliding do not carry the bottle off.
    const Vec2 held = g->bottles[0]->getPosition();
    finger(InputEventType::TouchMove, 2, reservoir(0));
    frames(1);
    EXPECT_TRUE(near(g->bottles[0]->getPosition(), held));
    EXPECT_EQ(g->heldObject, g->bottles[0]);
    EXPECT_EQ(g->caps[1]->getTag(), GarageScene::kCapOn);
    EXPECT_TRUE(g->bonnetOpen);
    EXPECT_TRUE(events("effect.play", "car_unscrew_cap").empty());
    finger(InputEventType::TouchUp, 3, centreOf(g->openBonnet));
    finger(InputEventType::TouchUp, 2, capAt(1));
    frames(1);
    // The other fingers' lifts leave the bottle in the first finger's hand.
    EXPECT_EQ(g->heldObject, g->bottles[0]);
    EXPECT_EQ(g->heldBottleIndex, 0);
    finger(InputEventType::TouchMove, 1, reservoir(0));
    frames(1);
    EXPECT_LT(g->bottles[0]->getPosition().distance(reservoir(0)), 100) << "it follows its own finger";
    finger(InputEventType::TouchUp, 1, reservoir(0));
    frames(1);
    EXPECT_EQ(g->heldObject, nullptr);
    EXPECT_EQ(g->heldBottleIndex, -1);
    seconds(0.6);
    EXPECT_TRUE(near(g->bottles[0]->getPosition(), g->bottleSlots[0]));
    EXPECT_EQ(g->caps[1]->getTag(), GarageScene::kCapOn);
}

// Leaving in the middle of a pour, by the back key or the home button, leaves nothing
// running: no pulse, pour or stream sound after the effects stop, and the menu comes.
TEST_F(GarageTest, LeavingDuringAPourLeavesNothingRunning) {
    for (bool byHome : {false, true}) {
        SCOPED_TRACE(byHome ? "home button" : "back key");
        TearDown();
        SetUp();
        unscrew(0);
        unscrew(1);
        drag(bottleAt(0), reservoir(0));
        seconds(1.5);
        ASSERT_TRUE(g->pourStreams[0]->isVisible());
        clearEvents();
        if (byHome) {
            tap(centreOf(g->homeButton));
        } else {
            keyBack();
            frames(1);
        }
        ASSERT_EQ(events("effect.stop_all").size(), 1u);
        EXPECT_FALSE(g->pourStreams[0]->isVisible());
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(g->caps[i]->getGlobalZOrder(), 0);
            EXPECT_FLOAT_EQ(g->bottles[i]->getGlobalZOrder(), 0);
            EXPECT_EQ(g->bottles[i]->getNumberOfRunningActions(), 0u);
            EXPECT_EQ(g->caps[i]->getNumberOfRunningActions(), 0u);
        }
        seconds(1.0);
        EXPECT_EQ(currentSceneName(), "MainScene");
        const auto plays = events("effect.play");
        // Only the home button's click, played after the effects stopped.
        ASSERT_EQ(plays.size(), byHome ? 1u : 0u);
        if (byHome) {
            EXPECT_NE(plays[0].find("common_menu_click.mp3"), std::string::npos);
            EXPECT_GE(timeOf(plays[0]), timeOf(events("effect.stop_all")[0]));
        }
    }
}

// Touches in any order with up to three fingers: never a held object without a finger on
// it, never a bottle pouring into a reservoir whose cap is on, and once all is quiet every
// bottle stands upright at home with its stream hidden.
TEST_F(GarageTest, FingersInAnyOrderNeverStrandAnything) {
    std::mt19937 rng(15);
    std::vector<Vec2> targets;
    for (int i = 0; i < 4; ++i) {
        targets.push_back(reservoir(i));
        targets.push_back(g->engineLayer->convertToWorldSpace(g->capShelfPoints[i]));
        targets.push_back(Vec2(g->bottleSlots[i]));
    }
    targets.push_back(centreOf(g->openBonnet));
    targets.push_back(centreOf(g->closedBonnet));
    targets.push_back(centreOf(g->dipstick));
    std::vector<bool> isDown(4, false);
    for (int step = 0; step < 3000; ++step) {
        const long long id = 1 + static_cast<long long>(rng() % 3);
        Vec2 at = targets[rng() % targets.size()] + Vec2(static_cast<float>(rng() % 30) - 15, static_cast<float>(rng() % 30) - 15);
        const int what = static_cast<int>(rng() % 4);
        if (what == 0 && !isDown[id]) {
            finger(InputEventType::TouchDown, id, at);
            isDown[id] = true;
        } else if (what == 1 && isDown[id]) {
            finger(InputEventType::TouchUp, id, at);
            isDown[id] = false;
        } else if (isDown[id]) {
            finger(InputEventType::TouchMove, id, at);
        }
        frames(static_cast<int>(rng() % 20));
        if (!isDown[1] && !isDown[2] && !isDown[3]) {
            ASSERT_EQ(g->heldObject, nullptr) << "step " << step;
        }
        for (int i = 0; i < 4; ++i) {
            if (g->bottles[i]->getTag() == GarageScene::kBottlePouring) {
                ASSERT_NE(g->caps[i]->getTag(), GarageScene::kCapOn) << "step " << step << " bottle " << i;
            }
        }
    }
    for (long long id = 1; id <= 3; ++id)
        if (isDown[id]) finger(InputEventType::TouchUp, id, Vec2(568, 320));
    seconds(6.0);
    EXPECT_EQ(g->heldObject, nullptr);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g->bottles[i]->getTag(), GarageScene::kBottleIdle);
        EXPECT_NEAR(g->bottles[i]->getRotation(), 0, 0.01);
        EXPECT_TRUE(near(g->bottles[i]->getPosition(), g->bottleSlots[i]));
        EXPECT_FALSE(g->pourStreams[i]->isVisible());
    }
}

// Entering the garage, in a fixture of its own: the garage these build must start from empty
// caches (a garage built before would leave its pictures in them).
class GarageEntryTest : public GameHarness {};

TEST_F(GarageEntryTest, TheMenusSecondPlaySignOpensTheGarage) {
    run(MainScene::createScene());
    auto* menu = layer<MainScene>();
    ASSERT_NE(menu, nullptr);
    tapNode(menu->playButtons[1]);
    seconds(1.0);
    EXPECT_EQ(currentSceneName(), "GarageScene");
}

// Without a single picture or sound the garage still builds, takes touches and leaves.
TEST_F(GarageEntryTest, WithoutAssetsNeitherCrashesNorSticks) {
    useEmptyAssets();
    run(GarageScene::createScene());
    seconds(2.0);
    auto* bare = layer<GarageScene>();
    ASSERT_NE(bare, nullptr);
    touchAllOver();
    seconds(3.0);
    EXPECT_EQ(bare->heldObject, nullptr);
    keyBack();
    seconds(1.0);
    EXPECT_EQ(currentSceneName(), "MainScene");
}
