// The weather on the drive: the rain and snow curtains and windscreen patches coming and going,
// the rain's sound and puddles, the storm's shade, lightning and thunder and its end 3 s after
// the rain, and the wipers' wiping of the inner patches.
#include <string>

#include "LandscapeHarness.h"
#include "engine/actions/Actions.h"

using namespace engine;

namespace {

// Each test starts a fresh drive, acts on the scene's weather directly, lets time pass with
// drive() and then reads nodes, opacities, schedules and recorded sound events. Checks mostly sit
// just before and just after a deadline, so a changed duration in the weather code shows up here.
// Weak handles tell a removed node from one that is merely transparent.
class WeatherTest : public LandscapeHarness {
protected:
    void SetUp() override {
        LandscapeHarness::SetUp();
        startDrive();
        // A fatal failure in SetUp keeps the test body from running, so no test gets to use w
        // unset.
        ASSERT_NE(scene_, nullptr);
        w = &scene_->weather;
    }
    // Counts the layer's direct children by picture, whatever their opacity: a tile faded to 0
    // still counts until it is removed.
    int tilesShowing(const char* image) const {
        int n = 0;
        for (Node* c : scene_->gameLayer->getChildren())
            if (c->getImageName() == image) ++n;
        return n;
    }
    // The tests also pass a part of a name: "car_thunder" counts all three thunder files together.
    int plays(const std::string& file) const { return static_cast<int>(events("effect.play", file).size()); }
    // The bolts in the storm's shade (the flash lies there too).
    std::vector<Node*> boltNodes() const {
        std::vector<Node*> out;
        for (Node* c : w->stormShadeLayer->getChildren())
            if (c != w->flashLayer) out.push_back(c);
        return out;
    }
    int bolts() const { return static_cast<int>(boltNodes().size()); }
    // The weather as the landscape starts it.
    void rain() {
        w->beginRain();
    }
    void storm() {
        w->beginStorm();
    }

    Weather* w = nullptr;
};

TEST_F(WeatherTest, RainAndSnowFadeInOverFourSecondsAndOutOverThree) {
    struct Case {
        const char* tile;
        bool isRain;
    } cases[] = {{"deszcz.png", true}, {"snieg.png", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile);
        if (c.isRain)
            rain();
        else
            w->startSnow();
        EXPECT_EQ(tilesShowing(c.tile), 8);
        // References to the handles themselves, so the checks after the fade see them turn null
        // once the patches are removed.
        const WeakHandle<Sprite>& outer = c.isRain ? w->rainStreak : w->snowStreak;
        const WeakHandle<Sprite>& inner = c.isRain ? w->rainStreakSmall : w->snowStreakSmall;
        ASSERT_NE(outer.get(), nullptr);
        ASSERT_NE(inner.get(), nullptr);
        EXPECT_EQ(outer->getParent(), scene_->cockpit.windscreen);
        EXPECT_EQ(outer->getOpacity(), 0);
        // Halfway through the 4 s fade the opacity is about 255 / 2 = 127; the tolerance of 3
        // allows for frame steps.
        drive(2);
        EXPECT_NEAR(inner->getOpacity(), 127, 3);
        drive(2.05);
        EXPECT_EQ(inner->getOpacity(), 255);
        // Relies on rain coming first in cases: by the snow round the rain tiles are gone, their
        // handle is empty, and the snow tile is read instead.
        EXPECT_EQ(w->rainTiles[0] ? w->rainTiles[0]->getOpacity() : w->snowTiles[0]->getOpacity(), 255);
        if (c.isRain) {
            w->stopRain();
        } else {
            w->stopSnow();
        }
        drive(2.9);
        EXPECT_EQ(tilesShowing(c.tile), 8) << "still fading";
        EXPECT_NE(outer.get(), nullptr);
        drive(0.2);
        EXPECT_EQ(tilesShowing(c.tile), 0);
        EXPECT_EQ(outer.get(), nullptr);
        EXPECT_EQ(inner.get(), nullptr);
        EXPECT_FALSE(scene_->isScheduled(c.isRain ? "rainRain" : "snowSnow"));
    }
}

TEST_F(WeatherTest, RainPlaysItsSoundEveryThreeSecondsAndPuddlesOnlyWhileTheCarMoves) {
    clearEvents();
    rain();
    EXPECT_EQ(plays("car_rain.mp3"), 1);
    // One play at the start and one each at 3, 6 and 9 s make four.
    drive(9.05);
    EXPECT_EQ(plays("car_rain.mp3"), 4);
    // The one child was there without any puddle, so the count would rise if a standing car got
    // one.
    EXPECT_EQ(scene_->motion.roadSprite()->getChildrenCount(), 1u) << "no puddle on the road of a standing car";
    scene_->motion.setSpeedForTest(40);
    drive(0.85);
    int puddles = 0;
    for (Node* n : scene_->motion.roadSprite()->getChildren()) puddles += n->getTag() == 10;
    EXPECT_EQ(puddles, 1);
    w->stopRain();
    clearEvents();
    // Over three sound periods, so a sound timer left running would be heard.
    drive(10);
    EXPECT_EQ(plays("car_rain.mp3"), 0);
    EXPECT_FALSE(scene_->isScheduled("emittPuddle"));
}

TEST_F(WeatherTest, TheCurtainShiversTwoUnitsAndComesBack) {
    rain();
    Sprite* tile = w->rainTiles[0].get();
    // Copied before any time passes, since the tile itself is about to move.
    const Vec2 rest = tile->getPosition();
    drive(0.04);
    EXPECT_FLOAT_EQ(tile->getPositionX(), rest.x + 2);
    drive(0.08);
    EXPECT_FLOAT_EQ(tile->getPositionX(), rest.x);
    // Runs overlap every 0.8 s but always come back to where they began.
    scene_->unschedule("rainRain");
    drive(3.3);
    EXPECT_FLOAT_EQ(tile->getPositionX(), rest.x);
    EXPECT_FLOAT_EQ(tile->getPositionY(), rest.y);
}

TEST_F(WeatherTest, TheStormDarkensThrowsLightningWithOneThunderEachAndEndsThreeSecondsAfterTheRain) {
    rain();
    storm();
    drive(3.05);
    EXPECT_EQ(w->stormShadeLayer->getOpacity(), 100);
    clearEvents();
    int ticks = 0, flashes = 0;
    for (int i = 0; i < 40; ++i) {
        // One storm tick, with the bolt counted right after it.
        const int before = plays("car_thunder");
        drive(1.3);
        ++ticks;
        flashes += plays("car_thunder") - before;
    }
    // With 40 ticks the bounds are 10 and 30, so 11 to 29 strikes pass: wide enough for random
    // draws, yet failing if nearly every tick or hardly any strikes.
    EXPECT_GT(flashes, ticks / 4);
    EXPECT_LT(flashes, 3 * ticks / 4);
    EXPECT_EQ(plays("car_thunder1.mp3") + plays("car_thunder2.mp3") + plays("car_thunder3.mp3"), flashes);
    // Every bolt alive now removes itself within its longest flash (1.25 s), whatever the
    // draws; new ticks may strike meanwhile.
    std::vector<WeakHandle<Node>> alive;
    // Weak handles are needed because the bolts are removed during the next drive; plain pointers
    // would dangle.
    for (Node* b : boltNodes()) alive.emplace_back(b);
    drive(1.3);
    for (const auto& b : alive) EXPECT_EQ(b.get(), nullptr) << "every bolt removes itself";
    w->stopRain();
    drive(2.9);
    EXPECT_TRUE(w->stormy()) << "the storm outlasts its rain by 3 s";
    drive(0.2);
    EXPECT_FALSE(w->stormy());
    EXPECT_FALSE(scene_->isScheduled("stormStorm"));
    drive(3.05);
    EXPECT_EQ(w->stormShadeLayer->getOpacity(), 0);
    clearEvents();
    drive(5);
    EXPECT_EQ(plays("car_thunder"), 0);
}

TEST_F(WeatherTest, EachKindOfBoltFlashesItsWayAndIsGoneAfterIt) {
    w->presetForTest(w->raining(), w->snowing(), true);
    struct Case {
        // The last number drawn for a strike. It does not match the number in the thunder's file
        // name: kind 1 plays car_thunder2.mp3.
        uint32_t kind;
        const char* thunder;
        float lasts;
    } cases[] = {{1, "car_thunder2.mp3", 0.4f}, {2, "car_thunder1.mp3", 1.25f}, {0, "car_thunder3.mp3", 0.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thunder);
        clearEvents();
        // The draws are used in this order: an even number to strike at all, 0.5 giving the scale
        // 0.75, 0.25 for the place across the span, then the kind. A draw added or moved in
        // stormStorm breaks this list.
        random_->push({0, fraction(0.5), fraction(0.25), c.kind});
        w->stormStorm(0);
        EXPECT_EQ(plays(c.thunder), 1);
        // Must stop the test on failure, because front() of an empty list is undefined.
        ASSERT_EQ(bolts(), 1);
        Node* bolt = boltNodes().front();
        EXPECT_FLOAT_EQ(bolt->getScale(), 0.75f);
        // A quarter of the way across the bolts' span, the middle 55 % of the windscreen.
        Sprite* glass = scene_->cockpit.windscreen;
        const Vec2 at = glass->convertToNodeSpace(w->stormShadeLayer->convertToWorldSpace(bolt->getPosition()));
        // The span runs from 0.225 to 0.775 of the width; a quarter along it is 0.225 + 0.1375 =
        // 0.3625, the same as 0.5 - 0.1375.
        EXPECT_NEAR(at.x / glass->getContentSize().width, 0.5f - 0.55f * 0.25f, 1e-3);
        EXPECT_GT(w->flashLayer->getOpacity(), 0) << "each strike lights the view";
        drive(c.lasts - 0.05);
        EXPECT_EQ(bolts(), 1);
        drive(0.1);
        EXPECT_EQ(bolts(), 0);
    }
    clearEvents();
    random_->push({1});
    w->stormStorm(0);
    EXPECT_EQ(bolts(), 0) << "an odd draw: no lightning";
    EXPECT_EQ(plays("car_thunder"), 0);
}

TEST_F(WeatherTest, WipingClearsOnlyTheInnerPatchesSevenStrokesForAFreshOne) {
    rain();
    drive(4.1);
    ASSERT_EQ(w->rainStreakSmall->getOpacity(), 255);
    for (int i = 0; i < 6; ++i) w->wipeInnerStreaks();
    // Each stroke takes 40, so six leave 15; the seventh must stop at 0 and not wrap round in the
    // 8-bit opacity.
    EXPECT_EQ(w->rainStreakSmall->getOpacity(), 255 - 6 * 40);
    w->wipeInnerStreaks();
    EXPECT_EQ(w->rainStreakSmall->getOpacity(), 0);
    EXPECT_EQ(w->rainStreak->getOpacity(), 255) << "the outer patch stays";
    // A patch still fading in is wiped from where it stands.
    w->stopRain();
    drive(3.1);
    w->startSnow();
    // A quarter of the fade-in, about 64, so one stroke leaves the patch faint but still above 0.
    drive(1);
    w->wipeInnerStreaks();
    const uint8_t wiped = w->snowStreakSmall->getOpacity();
    drive(1);
    EXPECT_EQ(w->snowStreakSmall->getOpacity(), wiped) << "the fade-in does not undo the wipe";
    // Nothing to wipe: no harm.
    w->stopSnow();
    drive(3.1);
    w->wipeInnerStreaks();
    EXPECT_EQ(w->snowStreakSmall.get(), nullptr);
}

TEST_F(WeatherTest, AWipedPatchComesBackSlowlyWhileTheWeatherLasts) {
    rain();
    drive(4.1);
    for (int i = 0; i < 7; ++i) w->wipeInnerStreaks();
    // Long enough for the return to have begun but not ended; the rain is never stopped here, as
    // the patch returns only while it lasts.
    drive(6.1);
    EXPECT_GT(w->rainStreakSmall->getOpacity(), 0);
    EXPECT_LT(w->rainStreakSmall->getOpacity(), 255);
    drive(30);
    EXPECT_EQ(w->rainStreakSmall->getOpacity(), 255);
}

TEST_F(WeatherTest, ErasingAbsentOrTransparentPatchesDoesNothing) {
    // No patch has been put up yet, so both calls meet empty handles.
    w->eraseRainStreak();
    w->eraseSnowStreak();
    w->putRainStreak();
    drive(1);
    // The fade-in is still running after 1 s and would raise the opacity again if it were not
    // stopped first.
    w->rainStreak->stopAllActions();
    w->rainStreak->setOpacity(0);
    w->eraseRainStreak();
    // Longer than the 3 s fade-out, so the inner patch, still visible when erased, has had time to
    // go.
    drive(3.5);
    EXPECT_NE(w->rainStreak.get(), nullptr) << "a transparent patch is left as it is";
    EXPECT_EQ(w->rainStreakSmall.get(), nullptr) << "the visible one faded out and went";
}

}  // namespace
